/*
 * Lists the identities in the SSO store, picks out those that carry this plug-in's marks, and
 * removes the ones whose id no account holds. Control runs through signals: the constructor sends
 * the query, the answer reaches onIdentities(), each removal settles by itself, and the last to
 * settle calls finish(). Files named after process ids let separate processes see each other's
 * stores, and nothing is removed while another live one has its file there. A listing error or a
 * vanished manager ends the run with a count of 0.
 */
#include "velorphanidentities.h"

#include "serviceselectionguard.h"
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

// Another process of this plug-in is storing an identity now (its file is
// there and the process lives); files of dead processes are cleared.
bool anotherStoreUnderWay()
{
    QDir folder(storingFolder());
    bool underWay = false;
    // The loop goes on after a live process is found, so that stale files later in the list are
    // still cleared.
    for (const QString &name : folder.entryList(QDir::Files)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number || pid == qint64(getpid()))
            continue;
        // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it
        // exists but may not be signalled, so it counts as alive.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
            underWay = true;
        else
            folder.remove(name);
    }
    return underWay;
}

bool madeByThisPlugin(const SignOn::IdentityInfo &info)
{
    // All three marks must match; an identity that lacks one never becomes a candidate for
    // removal.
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
    // A scope without the key reads as 0, which is no identity's id.
    ids.remove(0);
    return ids;
}

} // namespace

void VelOrphanIdentities::beginStoring()
{
    QDir().mkpath(storingFolder());
    // Opening for writing creates the file; it stays empty, since only its name is read.
    QFile mark(storingFolder() + QLatin1Char('/') + QString::number(getpid()));
    mark.open(QIODevice::WriteOnly);
}

void VelOrphanIdentities::endStoring()
{
    QFile::remove(storingFolder() + QLatin1Char('/') + QString::number(getpid()));
}

VelOrphanIdentities *VelOrphanIdentities::removeAll(Accounts::Manager *manager, QObject *parent)
{
    return new VelOrphanIdentities(manager, parent);
}

VelOrphanIdentities::VelOrphanIdentities(Accounts::Manager *manager, QObject *parent)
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
        finish(0);
    });
    // Answered from the event loop: the caller connects done() first.
    m_service->queryIdentities();
}

void VelOrphanIdentities::onIdentities(const QList<quint32> &ours)
{
    // Looked at only now, with the list in hand: a store that began
    // meanwhile has marked itself by then.
    if (!m_manager) {
        finish(0);
        return;
    }
    if (anotherStoreUnderWay()) {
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
        // m_pending counts down on success and failure alike, m_removed counts successes only.
        // With ours 5, 7 and 9 and 7 in use, two removals start; if 9 fails, done() reports 1.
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
    // No removal was started, so no answer will come to end the run.
    if (m_pending == 0)
        finish(0);
}

void VelOrphanIdentities::finish(int removed)
{
    // Deletion is deferred because this can run inside a signal of a child object, which would be
    // destroyed with this one.
    Q_EMIT done(removed);
    deleteLater();
}
