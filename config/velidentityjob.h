// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELIDENTITYJOB_H
#define VELIDENTITYJOB_H

#include <QObject>
#include <QPointer>

#include <SignOn/AuthSession>
#include <SignOn/Error>
#include <SignOn/Identity>
#include <SignOn/IdentityInfo>

class QTimer;

// Stores an account's identity in the single-sign-on store: a new one, or
// an existing one looked up first (infoReceived() hands its description
// over; store() then writes it back). Each step is bounded in time. No
// widgets: the caller says what went wrong.
//
// Every storeNew() and update() ends with exactly one finished(), unless
// abandon() lets go of it first.
class VelIdentityJob : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;

    enum class Outcome {
        Stored,   // id: the identity's
        Gone,     // update(): signond knows no identity of that id
        Failed,   // signond refused (error says why)
        TimedOut, // signond did not answer; a new identity is abandoned
    };
    Q_ENUM(Outcome)

    explicit VelIdentityJob(QObject *parent = nullptr);
    ~VelIdentityJob() override;

    void setTimeoutMs(int ms);
    // Makes and stores a new identity. Until the account refers to it, the
    // identity looks like one left behind: the caller marks the store.
    void storeNew(const SignOn::IdentityInfo &info);
    // Looks the identity `id` up; infoReceived() follows, or finished(Gone).
    void update(quint32 id);
    // Writes `info` into the identity looked up by update().
    void store(const SignOn::IdentityInfo &info);
    // After the identity is stored, hands `parameters` (with
    // "ProvidedTokens") to its OAuth method `method`, mechanism
    // `mechanism`, so that signond keeps the tokens; finished(Stored) only
    // once it has them. Empty: nothing to hand over (a password identity).
    void setTokens(const QString &method, const QString &mechanism, const QVariantMap &parameters);
    // Lets go of the identity; one made by storeNew() is removed from the
    // store once signond has it (now, or when a late answer comes), and,
    // while its tokens were being handed over, only after signond's plugin
    // answered, so that it stores nothing after the removal. released()
    // follows when signond answered the removal.
    void abandon();

    SignOn::Identity *identity() const { return m_identity; }
    bool isNew() const { return m_new; }
    // An abandoned new identity waits for signond's answer: released() follows.
    bool isReleasing() const { return m_releasing; }

Q_SIGNALS:
    void infoReceived(const SignOn::IdentityInfo &info);
    // signond holds the identity `id` (its tokens may still be on their way).
    void identityStored(quint32 id);
    void finished(VelIdentityJob::Outcome outcome, quint32 id, const SignOn::Error &error);
    // An abandoned new identity is gone (`removed`), or signond refused to
    // remove it.
    void released(bool removed);

private:
    void setIdentity(SignOn::Identity *identity);
    void onStored(quint32 id);
    void seedTokens(quint32 id);
    void onInfo(const SignOn::IdentityInfo &info);
    void onError(const SignOn::Error &error);
    void onTimeout();
    void end(Outcome outcome, quint32 id, const SignOn::Error &error = SignOn::Error());

    enum class State { Idle, Querying, Storing, Seeding };
    State m_state = State::Idle;
    QPointer<SignOn::Identity> m_identity;
    bool m_new = false;
    bool m_releasing = false;
    QTimer *m_timer;
    QString m_method;
    QString m_mechanism;
    QVariantMap m_tokens; // secrets: never logged
    QPointer<SignOn::AuthSession> m_session;
};

#endif
