// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELACCOUNTSETUPCONTEXT_H
#define VELACCOUNTSETUPCONTEXT_H

#include "velsignin.h"
#include "velaccountwrite.h"
#include "velidentityjob.h"
#include "velreadback.h"
#include "veloauthclient.h"
#include "accountservices.h"
#include "settingsrecord.h"
#include "velsettings.h"

#include <abstractaccountsetupcontext.h>

#include <Accounts/Account>
#include <Accounts/Service>
#include <SignOn/Error>
#include <SignOn/IdentityInfo>

#include <QPointer>
#include <QScopedPointer>
#include <QStringList>

#include <functional>

namespace Accounts {
class Manager;
}
class QTimer;
class VelSetupFeedback;
class VelStoreLock;
namespace VelUtils {
struct StatusChange;
}
namespace SignOn {
class Identity;
class IdentityInfo;
} // namespace SignOn

// The provider's setup context: owns the settings record that every page
// fills, and alone writes the account (global scope, "velmail" and
// "velcalendar") and its password (the SSO store, never the accounts
// database).
//
// store() and settingStore() end with stored() on success, or with error()
// after the problem was shown to the user (a record that fails its check, an
// SSO failure or an SSO store that does not answer); the record stays as it
// was, so that the user can store again. A store() while one is under way
// is ignored. validate() ends with validated() or error().
//
// What it shows goes through the VelSetupFeedback the page side supplies;
// without one, problems are only logged and the contacts question is not asked.
class VelAccountSetupContext : public AccountsUI::AbstractAccountSetupContext
{
    Q_OBJECT
public:
    // How long the SSO store may take to answer before storing fails.
    static constexpr int SsoTimeoutMs = 30000;

    VelAccountSetupContext(Accounts::Account *account, AccountsUI::SetupType type, QObject *parent = nullptr);
    ~VelAccountSetupContext() override;

    // Not owned; must outlive the context or be reset.
    void setFeedback(VelSetupFeedback *feedback) { m_feedback = feedback; }
    // The account signs in with OAuth: storing makes its identity one of
    // signond's OAuth plugin, hands it `grant`'s tokens, and writes how a
    // sync engine signs in. No password is stored.
    void setOAuthGrant(const VelOAuthGrant &grant);
    bool signsInWithOAuth() const { return m_oauth.isValid(); }
    const VelOAuthGrant &oauthGrant() const { return m_oauth; }
    // How the account signs in once stored: with the grant's tokens, else
    // with its password.
    VelSignIn signIn() const { return m_oauth.isValid() ? VelSignIn::oauth(m_oauth) : VelSignIn::password(); }
    void setSsoTimeoutMs(int ms);
    // How long a new account's store waits for the store lock, each database
    // write and the read-back.
    void setStoreBoundsMs(int lockMs, int writeMs, int readBackMs);

    // The account's service of `type` named `name`; invalid when it has none.
    Accounts::Service getVelService(const QString &type, const QString &name) const;
    static Accounts::Service findVelService(Accounts::Account *account, const QString &type, const QString &name)
    {
        return AccountServices::find(account, type, name);
    }
    // "Vel#ID": the contacts sync target of account `id`.
    static QString syncTarget(Accounts::AccountId id) { return AccountServices::syncTarget(id); }
    // Takes the default calendar from every account of this provider but `keep`.
    static void clearOtherDefaultCalendars(Accounts::Manager *manager, Accounts::AccountId keep)
    {
        AccountServices::clearOtherDefaultCalendars(manager, keep);
    }

    // Contacts in the device's own address book ("tracker" back-end).
    int localContactsCount() const;

    // The SSO data of the account: the description is owned; the identity is
    // set when storing and released with deleteLater().
    struct Credentials
    {
        Credentials();
        ~Credentials();
        SignOn::IdentityInfo *info;
        QPointer<SignOn::Identity> identity;
    };

    QScopedPointer<Credentials> credentials;
    VelUtils::SettingsRecord settings;
    // Keys the generic copy never writes into the mail service.
    const QStringList excludedKeys;

public Q_SLOTS:
    void store() override;
    void validate() override;
    // Writes only the listed keys of the record (and "domain" and "status").
    void settingStore(QStringList saveSettings);

private Q_SLOTS:
    void credentialsStored(quint32 id);
    void storeCredentialError(SignOn::Error code);
    void onCredentialsInfo(SignOn::IdentityInfo info);

private:
    enum class State {
        Idle,
        Locking,
        AskingContacts,
        QueryingIdentity,
        StoringIdentity,
        Writing,
        ReadingBack,
        Undoing, // a new account's failed store takes its steps back
    };
    enum class WriteStep { ForId, WithSyncTarget };

    bool checkRecord(const char *caller);
    void showError(const QString &message);
    void onImportContactsAnswered();
    void storeExistingCredentials();
    Accounts::Service selectMailService();
    void storeNewCredentials();
    // Puts the contacts sync target into the account when it synchronises
    // contacts (true), not yet into the database.
    bool storeSyncTarget();
    void onIdentityFinished(VelIdentityJob::Outcome outcome, quint32 id, const SignOn::Error &error);
    // A new account, once the store lock is held: checked again for a
    // duplicate, then written.
    void onLocked();
    void writeNew();
    void onWritten(bool written);
    void watchWrites();
    void onReadBack(VelReadBack::Result result, const QString &provider, const QMap<QString, QString> &values);
    // A new account's store failed: `message` is shown at once, and every
    // step made is taken back (account, identity with its tokens, mark).
    void failNewAccount(const char *why, const QString &message);
    void takeFreshAccount();
    void undoIdentity();
    void onIdentityReleased(bool removed);
    // `complete`: nothing is left for the next start to remove.
    void undoDone(bool complete);
    void fail(const QString &message);

    VelSetupFeedback *m_feedback = nullptr;
    State m_state = State::Idle;
    VelOAuthGrant m_oauth;
    bool m_clearOtherDefaults = false;
    VelIdentityJob *m_identity; // the SSO side of a store
    VelStoreLock *m_lock;
    VelAccountWrite *m_write;
    VelReadBack *m_readBack;
    QTimer *m_undoBound; // how long the undo waits for signond
    int m_writeBoundMs = VelAccountWrite::DefaultBoundMs;
    bool m_storeAfterUndo = false;
    bool m_accountLeft = false; // the undo could not remove the account
    WriteStep m_writeStep = WriteStep::ForId;
    quint32 m_identityId = 0;
};

#endif
