// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velinterruptedstores.h"

#include "serviceselectionguard.h"
#include "storedvalues.h"
#include "velaccountsetupcontext.h"
#include "velsettings.h"
#include "vellogging.h"

#include <Accounts/Account>
#include <Accounts/Manager>
#include <SignOn/AuthService>
#include <SignOn/Identity>
#include <SignOn/IdentityInfo>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

QString storingFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/velplugin/storing");
}

bool madeByThisPlugin(const SignOn::IdentityInfo &info)
{
    return info.caption() == VelUtils::ProviderName && info.methods().contains(VelUtils::SsoMethod)
        && info.accessControlList().contains(VelUtils::SsoAccessToken);
}

// Every identity id an account of the database refers to, in any scope.
QSet<quint32> referenced(Accounts::Manager *manager)
{
    QSet<quint32> ids;
    for (Accounts::AccountId id : manager->accountList()) {
        Accounts::Account *account = manager->account(id);
        if (!account)
            continue;
        const ServiceSelectionGuard keep(account);
        account->selectService();
        ids << quint32(account->valueAsUInt64(VelUtils::Key::CredentialsId));
        for (const Accounts::Service &service : account->services()) {
            account->selectService(service);
            ids << quint32(account->valueAsUInt64(VelUtils::Key::CredentialsId));
        }
    }
    ids.remove(0);
    return ids;
}

QString markPath()
{
    return storingFolder() + QLatin1Char('/') + QString::number(getpid());
}

// Does for a saved account what its killed store had still to do; both
// steps repeat what the store does, so doing one twice is harmless.
void finishStore(Accounts::Manager *manager, Accounts::AccountId id, bool takesDefaultCalendar)
{
    using namespace VelUtils;
    Accounts::Account *account = manager->account(id);
    if (!account || account->providerName() != ProviderName)
        return;
    qCWarning(velConfig) << Q_FUNC_INFO << "finishing the interrupted store of account" << id;
    const StoredValues values(nullptr, account);
    if (values.flag(Key::SyncContacts) && values.text(Key::SyncTarget).isEmpty()) {
        StoredValues::write(account, Scope::Global, Key::SyncTarget, VelAccountSetupContext::syncTarget(id));
        if (!account->syncAndBlock())
            qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database refused account" << id;
    }
    if (takesDefaultCalendar)
        VelAccountSetupContext::clearOtherDefaultCalendars(manager, id);
}

} // namespace

void VelInterruptedStores::beginStoring()
{
    QDir().mkpath(storingFolder());
    QFile mark(markPath());
    mark.open(QIODevice::WriteOnly);
}

void VelInterruptedStores::accountSaved(Accounts::AccountId id, bool takesDefaultCalendar)
{
    // Written once per store into the mark beginStoring() left empty, with a
    // single write: a kill leaves it empty or whole, never half. Not synced to
    // disk (a sync costs a tenth of the whole store): the marks guard against
    // a killed process, not against a lost power.
    QFile mark(markPath());
    const QByteArray line = QByteArray::number(id) + ' ' + (takesDefaultCalendar ? '1' : '0') + '\n';
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || mark.write(line) != line.size())
        qCWarning(velConfig) << Q_FUNC_INFO << "cannot mark account" << id << "as being stored:" << mark.errorString();
}

void VelInterruptedStores::endStoring()
{
    QFile::remove(markPath());
}

VelInterruptedStores *VelInterruptedStores::repair(Accounts::Manager *manager, QObject *parent)
{
    return new VelInterruptedStores(manager, parent);
}

VelInterruptedStores::VelInterruptedStores(Accounts::Manager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_service(new SignOn::AuthService(this))
{
    connect(m_service, &SignOn::AuthService::identities, this, [this](const QList<SignOn::IdentityInfo> &list) {
        QList<quint32> ours;
        for (const SignOn::IdentityInfo &info : list) {
            if (madeByThisPlugin(info))
                ours << info.id();
        }
        onIdentities(ours);
    });
    connect(m_service, &SignOn::AuthService::error, this, [this](const SignOn::Error &error) {
        qCWarning(velConfig) << Q_FUNC_INFO << "cannot list the SSO identities:" << error.message();
        if (m_manager)
            settleMarks();
        finish(0);
    });
    // Answered from the event loop: the caller connects done() first.
    m_service->queryIdentities();
}

// Finishes the stores of dead processes and clears their marks; true when
// another live process of this plug-in is storing.
bool VelInterruptedStores::settleMarks()
{
    QDir folder(storingFolder());
    bool underWay = false;
    for (const QString &name : folder.entryList(QDir::Files)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number || pid == qint64(getpid()))
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) {
            underWay = true;
            continue;
        }
        QFile mark(folder.filePath(name));
        if (mark.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> fields = mark.readAll().simplified().split(' ');
            const Accounts::AccountId id = fields.value(0).toUInt();
            if (id != 0)
                finishStore(m_manager, id, fields.value(1) == "1");
        }
        folder.remove(name);
    }
    return underWay;
}

void VelInterruptedStores::onIdentities(const QList<quint32> &ours)
{
    // Looked at only now, with the list in hand: a store that began
    // meanwhile has marked itself by then.
    if (!m_manager) {
        finish(0);
        return;
    }
    if (settleMarks()) {
        qCDebug(velConfig) << Q_FUNC_INFO << "another process is storing: nothing removed";
        finish(0);
        return;
    }
    const QSet<quint32> inUse = referenced(m_manager);
    for (quint32 id : ours) {
        if (inUse.contains(id))
            continue;
        qCWarning(velConfig) << Q_FUNC_INFO << "removing identity" << id << ", which no account refers to";
        SignOn::Identity *identity = SignOn::Identity::existingIdentity(id, this);
        ++m_pending;
        auto settle = [this, identity](bool removed) {
            identity->disconnect(this); // one answer counts
            identity->deleteLater();
            m_removed += removed;
            if (--m_pending == 0)
                finish(m_removed);
        };
        connect(identity, &SignOn::Identity::removed, this, [settle] { settle(true); });
        connect(identity, &SignOn::Identity::error, this, [settle] { settle(false); });
        identity->remove();
    }
    if (m_pending == 0)
        finish(0);
}

void VelInterruptedStores::finish(int removed)
{
    Q_EMIT done(removed);
    deleteLater();
}
