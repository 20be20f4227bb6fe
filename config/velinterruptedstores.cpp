// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velinterruptedstores.h"

#include "serviceselectionguard.h"
#include "storedvalues.h"
#include "accountservices.h"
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
#include <cstring>
#include <unistd.h>

namespace {

QString storingFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/velplugin/storing");
}

bool madeByThisPlugin(const SignOn::IdentityInfo &info)
{
    const QStringList methods = info.methods();
    return info.caption() == VelUtils::ProviderName
        && (methods.contains(VelUtils::SsoMethod) || methods.contains(VelUtils::OAuthMethod))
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

// The account of this plug-in whose mail service names `identity`; 0 when none.
Accounts::AccountId accountOf(Accounts::Manager *manager, quint32 identity)
{
    for (Accounts::AccountId id : manager->accountList()) {
        Accounts::Account *account = manager->account(id);
        if (account && account->providerName() == VelUtils::ProviderName
            && VelUtils::StoredValues::read(account, VelUtils::Scope::Mail, VelUtils::Key::CredentialsId).toUInt() == identity)
            return id;
    }
    return 0;
}

// When process `pid` started (clock ticks since boot, /proc/PID/stat's
// 22nd field); 0 when it does not run.
quint64 startTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces and parentheses: count after its end.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(19).toULongLong();
}

// The mark's lines, "WHAT VALUE..." each; written whole each time (a new file
// renamed over the old one), so that a kill leaves the old or the new.
struct Mark
{
    qint64 pid = 0;
    quint64 started = 0;
    bool takesDefaultCalendar = false;
    quint32 identity = 0;
    QString method;
    Accounts::AccountId account = 0;
    bool undoing = false; // the store failed and was taking back its steps

    static Mark read(const QString &path)
    {
        Mark mark;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return mark;
        for (const QByteArray &line : file.read(4096).split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            const QByteArray &what = fields.first();
            if (what == "owner") {
                mark.pid = fields.value(1).toLongLong();
                mark.started = fields.value(2).toULongLong();
            } else if (what == "calendar") {
                mark.takesDefaultCalendar = fields.value(1) == "1";
            } else if (what == "identity") {
                mark.identity = fields.value(1).toUInt();
                mark.method = QString::fromLatin1(fields.value(2));
            } else if (what == "account") {
                mark.account = fields.value(1).toUInt();
            } else if (what == "undo") {
                mark.undoing = true;
            }
        }
        return mark;
    }

    bool write(const QString &path, QString *problem) const
    {
        QByteArray text = "owner " + QByteArray::number(pid) + ' ' + QByteArray::number(started) + '\n'
            + "calendar " + (takesDefaultCalendar ? '1' : '0') + '\n';
        if (identity != 0)
            text += "identity " + QByteArray::number(identity) + ' ' + method.toLatin1() + '\n';
        if (account != 0)
            text += "account " + QByteArray::number(account) + '\n';
        if (undoing)
            text += "undo\n";
        // Not synced to disk (a sync costs a tenth of the whole store): the
        // marks guard against a killed process, not against a lost power.
        const QString next = path + QStringLiteral(".new");
        QFile file(next);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
            *problem = QStringLiteral("%1: %2").arg(next, file.errorString());
            return false;
        }
        file.close();
        if (::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) != 0) {
            *problem = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        return true;
    }
};

// This process's mark as it was last written.
Mark &ownMark()
{
    static Mark mark;
    return mark;
}

void rewriteOwnMark()
{
    QString problem;
    if (!ownMark().write(VelInterruptedStores::markPath(), &problem))
        qCWarning(velConfig) << "VelInterruptedStores: cannot mark the store under way:" << problem;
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
        StoredValues::write(account, Scope::Global, Key::SyncTarget, AccountServices::syncTarget(id));
        if (!account->syncAndBlock())
            qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database refused account" << id;
    }
    if (takesDefaultCalendar)
        AccountServices::clearOtherDefaultCalendars(manager, id);
}

// Takes back an account whose store failed: its own store was undoing it.
void removeAccount(Accounts::Manager *manager, Accounts::AccountId id)
{
    Accounts::Account *account = manager->account(id);
    if (!account || account->providerName() != VelUtils::ProviderName)
        return;
    qCWarning(velConfig) << Q_FUNC_INFO << "removing account" << id << ", whose store failed";
    account->remove();
    if (!account->syncAndBlock())
        qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database refused account" << id;
}

} // namespace

QString VelInterruptedStores::markPath()
{
    return storingFolder() + QLatin1Char('/') + QString::number(getpid());
}

bool VelInterruptedStores::beginStoring(bool takesDefaultCalendar, QString *problem)
{
    if (!QDir().mkpath(storingFolder())) {
        *problem = QStringLiteral("%1: cannot make the folder").arg(storingFolder());
        return false;
    }
    Mark &mark = ownMark();
    mark = Mark();
    mark.pid = getpid();
    mark.started = startTime(mark.pid);
    mark.takesDefaultCalendar = takesDefaultCalendar;
    return mark.write(markPath(), problem);
}

void VelInterruptedStores::identityMade(quint32 id, const QString &method)
{
    ownMark().identity = id;
    ownMark().method = method;
    rewriteOwnMark();
}

void VelInterruptedStores::accountSaved(Accounts::AccountId id)
{
    ownMark().account = id;
    rewriteOwnMark();
}

void VelInterruptedStores::undoing()
{
    ownMark().undoing = true;
    rewriteOwnMark();
}

void VelInterruptedStores::endStoring()
{
    ownMark() = Mark();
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

bool VelInterruptedStores::settleMarks()
{
    QDir folder(storingFolder());
    bool underWay = false;
    QStringList settled;
    for (const QString &name : folder.entryList(QDir::Files)) {
        const QString path = folder.filePath(name);
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number) {
            // A rewrite a kill interrupted; one under way belongs to its
            // live owner (named before the dot).
            const qint64 owner = name.section(QLatin1Char('.'), 0, 0).toLongLong();
            if (owner == 0 || (::kill(pid_t(owner), 0) != 0 && errno != EPERM))
                folder.remove(name);
            continue;
        }
        if (pid == qint64(getpid()))
            continue;
        const Mark mark = Mark::read(path);
        // A mark without its owner line was being made: judged by its name.
        const bool alive = mark.started != 0 ? startTime(pid) == mark.started
                                             : (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
        if (alive) {
            underWay = true;
            continue;
        }
        // The account a kill left saved: named by the mark, or, killed before
        // the mark said so, found by the identity it refers to.
        const Accounts::AccountId saved = mark.account != 0 ? mark.account
            : mark.identity != 0                             ? accountOf(m_manager, mark.identity)
                                                             : 0;
        if (saved != 0 && mark.undoing)
            removeAccount(m_manager, saved);
        else if (saved != 0)
            finishStore(m_manager, saved, mark.takesDefaultCalendar);
        if (mark.identity != 0)
            m_named.insert(mark.identity);
        settled << name;
    }
    // Kept while another store is under way: what they name is removed by a
    // later start (finishing an account again is harmless).
    if (!underWay) {
        for (const QString &name : qAsConst(settled))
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
    // Ours by their description, and those a killed store named (seeding
    // may have left one without its description).
    QSet<quint32> candidates = m_named;
    for (quint32 id : ours)
        candidates.insert(id);
    for (quint32 id : qAsConst(candidates)) {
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
