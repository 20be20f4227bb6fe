// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velaccountsetupcontext.h"

#include "accountservices.h"
#include "serviceselectionguard.h"
#include "checksettings.h"
#include "identitydescription.h"
#include "storedvalues.h"
#include "synccontacts.h"
#include "velaccountchecks.h"
#include "velaccountwrite.h"
#include "velidentityjob.h"
#include "velreadback.h"
#include "velscopewriter.h"
#include "velstorelock.h"
#include "vellogging.h"
#include "velinterruptedstores.h"
#include "velsetupfeedback.h"

#include <Accounts/Account>
#include <Accounts/Manager>
#include <SignOn/Identity>
#include <SignOn/IdentityInfo>


#include <QTimer>

using namespace VelUtils;

VelAccountSetupContext::Credentials::Credentials()
    : info(new SignOn::IdentityInfo)
{
}

VelAccountSetupContext::Credentials::~Credentials()
{
    delete info; // the identity is its job's
}

VelAccountSetupContext::VelAccountSetupContext(Accounts::Account *account, AccountsUI::SetupType type,
                                               QObject *parent)
    : AccountsUI::AbstractAccountSetupContext(account, type, parent)
    , credentials(new Credentials)
    , settings(account)
    , excludedKeys({Key::Password, Key::GalEnabled})
    , m_identity(new VelIdentityJob(this))
    , m_lock(new VelStoreLock(this))
    , m_write(new VelAccountWrite(account, this))
    , m_readBack(new VelReadBack(this))
    , m_undoBound(new QTimer(this))
{
    m_identity->setTimeoutMs(SsoTimeoutMs);
    connect(m_identity, &VelIdentityJob::infoReceived, this, &VelAccountSetupContext::onCredentialsInfo);
    connect(m_identity, &VelIdentityJob::finished, this, &VelAccountSetupContext::onIdentityFinished);
    connect(m_identity, &VelIdentityJob::released, this, &VelAccountSetupContext::onIdentityReleased);
    // Marked as soon as signond has it: a kill while its tokens are handed
    // over leaves an identity the next start must know of.
    connect(m_identity, &VelIdentityJob::identityStored, this, [this](quint32 id) {
        if (m_identity->isNew())
            VelInterruptedStores::identityMade(id, signIn().identityMethod());
    });
    connect(m_lock, &VelStoreLock::acquired, this, &VelAccountSetupContext::onLocked);
    connect(m_lock, &VelStoreLock::unavailable, this, [this](const QString &problem) {
        if (m_state == State::Locking)
            //% "Accounts cannot be saved on this device: %1"
            fail(qtTrId("qtn_asnc::store_folder_error").arg(problem));
    });
    connect(m_lock, &VelStoreLock::timedOut, this, [this] {
        if (m_state == State::Locking)
            //% "Another account set-up is still saving. Wait for it to finish, then try again."
            fail(qtTrId("qtn_asnc::store_lock_busy"));
    });
    connect(m_readBack, &VelReadBack::finished, this, &VelAccountSetupContext::onReadBack);
    m_undoBound->setSingleShot(true);
    m_undoBound->setInterval(SsoTimeoutMs);
    connect(m_undoBound, &QTimer::timeout, this, [this] {
        if (m_state != State::Undoing)
            return;
        qCWarning(velConfig) << "VelAccountSetupContext: the SSO store did not confirm the removal; the next start "
                                "removes what is left";
        undoDone(false);
    });
    watchWrites();
}

void VelAccountSetupContext::watchWrites()
{
    connect(m_write, &VelAccountWrite::finished, this, &VelAccountSetupContext::onWritten);
}

VelAccountSetupContext::~VelAccountSetupContext() = default;

void VelAccountSetupContext::setSsoTimeoutMs(int ms)
{
    m_identity->setTimeoutMs(ms);
    m_undoBound->setInterval(ms);
}

void VelAccountSetupContext::setStoreBoundsMs(int lockMs, int writeMs, int readBackMs)
{
    m_lock->setBoundMs(lockMs);
    m_writeBoundMs = writeMs;
    m_write->setBoundMs(writeMs);
    m_readBack->setBoundMs(readBackMs);
}

Accounts::Service VelAccountSetupContext::getVelService(const QString &type, const QString &name) const
{
    return AccountServices::find(account(), type, name);
}

int VelAccountSetupContext::localContactsCount() const
{
    return SyncContacts::localContactsCount();
}

bool VelAccountSetupContext::checkRecord(const char *caller)
{
    const QString message = checkSettings(settings.m_values);
    if (message.isNull())
        return true;
    qCDebug(velConfig) << caller << "Missing or wrong settings:" << message;
    showError(message);
    Q_EMIT error(AccountsUI::ValidationError, message);
    return false;
}

void VelAccountSetupContext::showError(const QString &message)
{
    if (m_feedback)
        m_feedback->showError(message);
    else
        qCWarning(velConfig) << Q_FUNC_INFO << "nowhere to show:" << message;
}

void VelAccountSetupContext::validate()
{
    qCDebug(velConfig) << Q_FUNC_INFO;
    if (checkRecord(Q_FUNC_INFO))
        Q_EMIT validated();
}

Accounts::Service VelAccountSetupContext::selectMailService()
{
    const Accounts::Service mail = getVelService(MailServiceType, MailServiceName);
    VEL_ASSERT_X(mail.isValid(), Q_FUNC_INFO, "VEL service is not supported!!!");
    account()->selectService(mail);
    return mail;
}

void VelAccountSetupContext::store()
{
    qCDebug(velConfig) << Q_FUNC_INFO;
    if (m_state == State::Undoing) {
        // The failed store is still taking itself back: this one follows.
        m_storeAfterUndo = true;
        return;
    }
    if (m_state != State::Idle) {
        qCWarning(velConfig) << Q_FUNC_INFO << "already storing";
        return;
    }
    if (!checkRecord(Q_FUNC_INFO))
        return;
    Accounts::Account *velAccount = account();
    VEL_ASSERT_X(velAccount, Q_FUNC_INFO, "velAccount");
    const bool isNew = setupType() == AccountsUI::CreateNew;
    // For an existing account, a key the record lacks stays as it is stored.
    if (isNew && !settings.m_values.contains(Key::UriPath))
        settings.m_values[Key::UriPath] = DefaultUriPath;

    if (isNew) {
        // One set-up at a time from the duplicate check to the end of the
        // write: two at once would make the account twice.
        m_state = State::Locking;
        m_lock->acquire();
        return;
    }
    m_clearOtherDefaults = VelScopeWriter(velAccount, settings.m_values, excludedKeys).writeAll(isNew);

    // Asked only when the account did not synchronise contacts before this
    // store: read before storeSyncTarget() writes the sync target.
    const QString syncTargetBefore = StoredValues::read(velAccount, Scope::Global, Key::SyncTarget).toString();
    storeSyncTarget(); // an existing account is saved by the settings page
    const bool available = SyncContacts::checkContactsSyncAvailable(velAccount->manager(), velAccount->id());
    const bool syncContacts = settings.m_values.value(Key::SyncContacts, false).toBool();
    if (available && syncContacts && syncTargetBefore.isEmpty() && m_feedback) {
        const int count = localContactsCount();
        if (count > 0) {
            m_state = State::AskingContacts;
            const QPointer<VelAccountSetupContext> self(this);
            m_feedback->askImportLocalContacts(this, count, [self] {
                if (self)
                    self->onImportContactsAnswered();
            });
            return;
        }
    }
    storeExistingCredentials();
}

void VelAccountSetupContext::onImportContactsAnswered()
{
    if (m_state != State::AskingContacts)
        return;
    m_state = State::Idle;
    Accounts::Account *velAccount = account();
    const QVariant answer = settings.m_values.value(Key::ImportLocalContacts);
    if (answer.isValid())
        StoredValues::write(velAccount, Scope::Global, Key::ImportLocalContacts, answer);
    storeExistingCredentials();
}

void VelAccountSetupContext::storeExistingCredentials()
{
    Accounts::Account *velAccount = account();
    AccountServices::upgradeCredentialsId(velAccount);
    if (!settings.m_values.contains(Key::Password) && !m_oauth.isValid()) {
        Q_EMIT stored();
        return;
    }
    quint32 id = 0;
    {
        const ServiceSelectionGuard keep(velAccount);
        selectMailService();
        id = velAccount->credentialsId();
    }
    qCDebug(velConfig) << Q_FUNC_INFO << "Credential id =" << id;
    if (id == 0) {
        qCWarning(velConfig) << Q_FUNC_INFO << "there is no identity with id" << id;
        storeNewCredentials();
        return;
    }
    m_state = State::QueryingIdentity;
    m_identity->update(id);
    credentials->identity = m_identity->identity();
}

void VelAccountSetupContext::settingStore(QStringList saveSettings)
{
    qCDebug(velConfig) << Q_FUNC_INFO;
    if (!checkRecord(Q_FUNC_INFO))
        return;
    Accounts::Account *velAccount = account();
    VEL_ASSERT_X(velAccount, Q_FUNC_INFO, "velAccount");

    VelScopeWriter(velAccount, settings.m_values, excludedKeys).writeListed(saveSettings);
    Q_EMIT stored();
}

void VelAccountSetupContext::setOAuthGrant(const VelOAuthGrant &grant)
{
    m_oauth = grant;
    const QVariantMap keys = VelSignIn::oauth(grant).accountKeys();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        settings.m_values[it.key()] = it.value();
    settings.m_values.remove(Key::Password);
}

void VelAccountSetupContext::storeNewCredentials()
{
    const VelSignIn kind = signIn();
    // An existing account whose identity is gone has its user name and domain
    // in the database rather than in the record.
    const StoredValues values(&settings.m_values, setupType() == AccountsUI::CreateNew ? nullptr : account());
    SignOn::IdentityInfo &info = *credentials->info;
    info = IdentityDescription::forNew(kind, values, account()->providerName());
    if (kind.kind() == VelSignIn::Kind::OAuthBearer)
        m_identity->setTokens(kind.identityMethod(), kind.identityMechanisms().value(0), kind.identityParameters());

    // Until the account refers to it, the identity looks like one left
    // behind: say that it is being stored (a new account's store said so
    // when it began).
    QString problem;
    if (setupType() != AccountsUI::CreateNew && !VelInterruptedStores::beginStoring(false, &problem)) {
        fail(qtTrId("qtn_asnc::store_folder_error").arg(problem));
        return;
    }
    m_state = State::StoringIdentity;
    m_identity->storeNew(info);
    credentials->identity = m_identity->identity();
}

void VelAccountSetupContext::onCredentialsInfo(SignOn::IdentityInfo info)
{
    if (m_state != State::QueryingIdentity)
        return;
    qCDebug(velConfig) << Q_FUNC_INFO << "credential id =" << info.id();
    const VelSignIn kind = signIn();
    // Signed in again, the same identity takes the new tokens.
    const SignOn::IdentityInfo copy = IdentityDescription::renewed(info, kind, settings.m_values.value(Key::Password).toString());
    if (kind.kind() == VelSignIn::Kind::OAuthBearer)
        m_identity->setTokens(kind.identityMethod(), kind.identityMechanisms().value(0), kind.identityParameters());
    m_state = State::StoringIdentity;
    m_identity->store(copy);
}

void VelAccountSetupContext::onLocked()
{
    if (m_state != State::Locking) {
        m_lock->release();
        return;
    }
    // Checked again now that no other set-up can store: one may have stored
    // the same account since the page asked.
    if (VelAccountChecks::sameAccountExists(this, Q_FUNC_INFO)) {
        m_state = State::Idle;
        m_lock->release();
        const QString address = settings.m_values.value(Key::EmailAddress).toString();
        qCWarning(velConfig) << Q_FUNC_INFO << "another set-up stored this account meanwhile";
        if (m_feedback)
            m_feedback->showAccountExists(address);
        Q_EMIT error(AccountsUI::StoringError, qtTrId("qtn_asnc::account_exists_error").arg(address));
        return;
    }
    m_clearOtherDefaults = VelScopeWriter(account(), settings.m_values, excludedKeys).writeAll(true);
    // Marked before the first step that leaves anything behind.
    QString problem;
    if (!VelInterruptedStores::beginStoring(m_clearOtherDefaults, &problem)) {
        fail(qtTrId("qtn_asnc::store_folder_error").arg(problem));
        return;
    }
    storeNewCredentials();
}

void VelAccountSetupContext::fail(const QString &message)
{
    m_state = State::Idle;
    m_lock->release();
    showError(message);
    Q_EMIT error(AccountsUI::StoringError, message);
}

void VelAccountSetupContext::credentialsStored(quint32 id)
{
    if (m_state != State::StoringIdentity)
        return;
    m_state = State::Idle;
    qCDebug(velConfig) << Q_FUNC_INFO << "SSO stored id: " << id;
    m_identityId = id;
    AccountServices::writeSignIn(account(), id, signIn());
    if (setupType() != AccountsUI::CreateNew) {
        storeSyncTarget(); // an existing account is written by the settings page
        if (m_identity->isNew())
            VelInterruptedStores::endStoring();
        Q_EMIT stored();
        return;
    }
    // A new account is written now, first for its id, then with the sync
    // target that holds the id; then it is read back.
    m_state = State::Writing;
    m_writeStep = WriteStep::ForId;
    m_write->start();
}

void VelAccountSetupContext::onWritten(bool written)
{
    if (m_state == State::Undoing) {
        // Not removed: the mark stays, and the next start removes it.
        m_accountLeft = !written;
        if (!written)
            qCWarning(velConfig) << Q_FUNC_INFO << "the accounts database did not remove account" << account()->id();
        takeFreshAccount();
        undoIdentity();
        return;
    }
    if (m_state != State::Writing)
        return;
    if (!written) {
        failNewAccount("the accounts database refused account", qtTrId("qtn_mail::generic_error"));
        return;
    }
    Accounts::Account *velAccount = account();
    if (m_writeStep == WriteStep::ForId) {
        // A kill from here on leaves a saved account whose store the next
        // start finishes (before, the identity the mark names finds it).
        VelInterruptedStores::accountSaved(velAccount->id());
        if (storeSyncTarget()) {
            m_writeStep = WriteStep::WithSyncTarget;
            m_write->start();
            return;
        }
    }
    m_state = State::ReadingBack;
    m_readBack->start(velAccount->id());
}

void VelAccountSetupContext::onReadBack(VelReadBack::Result result, const QString &provider,
                                        const QMap<QString, QString> &values)
{
    if (m_state != State::ReadingBack)
        return;
    if (result == VelReadBack::Result::Failed) {
        //% "Your account was saved but could not be checked afterwards, so it was not kept. Try again."
        failNewAccount(qPrintable(m_readBack->problem()), qtTrId("qtn_asnc::store_check_failed"));
        return;
    }
    const Accounts::AccountId id = account()->id();
    const bool syncContacts = settings.m_values.value(Key::SyncContacts).toBool();
    const bool found = result == VelReadBack::Result::Found;
    const QString differs = found ? m_write->written().firstDifference(values) : QStringLiteral("the account");
    const bool whole = found && provider == ProviderName && differs.isEmpty()
        && values.value(MailServiceName + QLatin1Char('\t') + Key::CredentialsId) == QString::number(m_identityId)
        && (!syncContacts || values.value(QLatin1Char('\t') + Key::SyncTarget) == syncTarget(id));
    if (!whole) {
        qCWarning(velConfig) << Q_FUNC_INFO << "not in the database as written:" << differs;
        failNewAccount("the database does not hold what it took of account", qtTrId("qtn_mail::generic_error"));
        return;
    }
    m_state = State::Idle;
    // Only once this account is saved may the others lose the default calendar.
    if (m_clearOtherDefaults)
        AccountServices::clearOtherDefaultCalendars(account()->manager(), id);
    VelInterruptedStores::endStoring();
    m_lock->release();
    Q_EMIT stored();
}

// Every step the store made is taken back, the account first (a kill
// meanwhile: the mark says to remove it), then the identity with its
// tokens; the user is told at once, and a store asked meanwhile follows.
void VelAccountSetupContext::failNewAccount(const char *why, const QString &message)
{
    Accounts::Account *velAccount = account();
    qCWarning(velConfig) << Q_FUNC_INFO << why << velAccount->id() << velAccount->manager()->lastError().message();
    m_state = State::Undoing;
    VelInterruptedStores::undoing();
    showError(message);
    Q_EMIT error(AccountsUI::StoringError, message);
    if (velAccount->id() != 0 || m_write->isBusy()) {
        velAccount->remove();
        m_write->start(); // after the write under way, if one is
        return;
    }
    undoIdentity();
}

// The accounts library never stores a removed account object again: the
// next store writes a new one.
void VelAccountSetupContext::takeFreshAccount()
{
    Accounts::Account *removed = account();
    Accounts::Account *fresh = removed->manager()->createAccount(removed->providerName());
    if (!fresh)
        return;
    m_write->deleteLater();
    m_write = new VelAccountWrite(fresh, this);
    m_write->setBoundMs(m_writeBoundMs);
    watchWrites();
    setAccount(fresh);
}

void VelAccountSetupContext::undoIdentity()
{
    m_identity->abandon(); // nothing refers to it
    credentials->identity = nullptr;
    m_identityId = 0;
    if (m_identity->isReleasing())
        m_undoBound->start();
    else
        undoDone(true);
}

void VelAccountSetupContext::onIdentityReleased(bool removed)
{
    if (m_state == State::Undoing) {
        m_undoBound->stop();
        undoDone(removed);
    }
}

void VelAccountSetupContext::undoDone(bool complete)
{
    // Left in place, the mark has the next start remove what is left.
    if (complete && !m_accountLeft)
        VelInterruptedStores::endStoring();
    m_accountLeft = false;
    m_state = State::Idle;
    m_lock->release();
    if (m_storeAfterUndo) {
        m_storeAfterUndo = false;
        store();
    }
}

void VelAccountSetupContext::storeCredentialError(SignOn::Error code)
{
    qCWarning(velConfig) << Q_FUNC_INFO << code.type() << code.message();
    if (setupType() == AccountsUI::CreateNew) {
        failNewAccount("the SSO store did not store the identity of account", qtTrId("qtn_mail::generic_error"));
        return;
    }
    if (m_identity->isNew())
        VelInterruptedStores::endStoring();
    m_state = State::Idle;
    const QString message = qtTrId("qtn_mail::generic_error");
    showError(message);
    // The framework's sync handler waits for the outcome.
    Q_EMIT error(AccountsUI::StoringError, message);
}

void VelAccountSetupContext::onIdentityFinished(VelIdentityJob::Outcome outcome, quint32 id,
                                                const SignOn::Error &error)
{
    switch (outcome) {
    case VelIdentityJob::Outcome::Stored:
        credentialsStored(id);
        return;
    case VelIdentityJob::Outcome::Gone:
        if (m_state != State::QueryingIdentity)
            return;
        qCWarning(velConfig) << Q_FUNC_INFO << "there is no identity with id" << account()->credentialsId();
        storeNewCredentials(); // make a new one
        return;
    case VelIdentityJob::Outcome::Failed:
    case VelIdentityJob::Outcome::TimedOut:
        if (m_state == State::QueryingIdentity || m_state == State::StoringIdentity)
            storeCredentialError(error);
        return;
    }
}

bool VelAccountSetupContext::storeSyncTarget()
{
    if (!settings.m_values.value(Key::SyncContacts).toBool())
        return false;
    StoredValues::write(account(), Scope::Global, Key::SyncTarget, syncTarget(account()->id()));
    return true;
}

