// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velidentityjob.h"

#include "vellogging.h"

#include <SignOn/Identity>

#include <QTimer>

// Drives one SignOn identity through a small state machine: querying, storing and, when tokens
// were set, seeding them through an auth session. Each answer handler first checks the state, so
// an answer that comes after a timeout or a finished step is ignored. A single-shot timer bounds
// the waiting, and end() is the one place that reports finished(). abandon() detaches the identity
// from the job and lets callbacks owned by the identity do the removal, so that it can complete
// even when the job is already destroyed.
VelIdentityJob::VelIdentityJob(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(DefaultTimeoutMs);
    connect(m_timer, &QTimer::timeout, this, &VelIdentityJob::onTimeout);
}

VelIdentityJob::~VelIdentityJob()
{
    // An identity given up by abandon() is no longer in m_identity, so a removal still waiting for
    // its answer is not cut short here.
    if (m_identity)
        m_identity->deleteLater();
}

void VelIdentityJob::setTimeoutMs(int ms)
{
    m_timer->setInterval(ms);
}

void VelIdentityJob::storeNew(const SignOn::IdentityInfo &info)
{
    setIdentity(SignOn::Identity::newIdentity(info));
    m_new = true;
    m_state = State::Storing;
    m_timer->start();
    m_identity->storeCredentials(info);
}

void VelIdentityJob::update(quint32 id)
{
    setIdentity(SignOn::Identity::existingIdentity(id));
    m_new = false;
    connect(m_identity, &SignOn::Identity::info, this, &VelIdentityJob::onInfo);
    m_state = State::Querying;
    m_timer->start();
    m_identity->queryInfo();
}

void VelIdentityJob::store(const SignOn::IdentityInfo &info)
{
    // There is no identity before update() or storeNew(), nor after abandon(); the call then does
    // nothing and no finished() follows.
    if (!m_identity)
        return;
    m_state = State::Storing;
    m_timer->start();
    m_identity->storeCredentials(info);
}

void VelIdentityJob::onInfo(const SignOn::IdentityInfo &info)
{
    if (m_state != State::Querying)
        return;
    // The caller may take as long as it likes before store(), so no timer runs meanwhile. The
    // state goes to Idle before the signal because a slot may call store() directly, and its
    // Storing must not be overwritten.
    m_timer->stop();
    m_state = State::Idle;
    Q_EMIT infoReceived(info);
}

void VelIdentityJob::setTokens(const QString &method, const QString &mechanism, const QVariantMap &parameters)
{
    // Only kept here: onStored() looks at them once the credentials are stored, so they have to be
    // set before that answer arrives.
    m_method = method;
    m_mechanism = mechanism;
    m_tokens = parameters;
}

void VelIdentityJob::onStored(quint32 id)
{
    if (m_state != State::Storing)
        return;
    Q_EMIT identityStored(id);
    if (m_tokens.isEmpty()) {
        end(Outcome::Stored, id);
        return;
    }
    seedTokens(id);
}

// signond's plugin keeps the tokens in the identity's own store; a sync
// engine later asks it for them.
void VelIdentityJob::seedTokens(quint32 id)
{
    // The timer is not restarted, so storing and seeding share one interval: if storing took 12 s
    // of 30 s, 18 s are left for the tokens.
    m_state = State::Seeding;
    m_session = m_identity->createSession(m_method);
    if (!m_session) {
        end(Outcome::Failed, 0, SignOn::Error(SignOn::Error::MethodNotKnown, QStringLiteral("no session")));
        return;
    }
    connect(m_session, &SignOn::AuthSession::response, this, [this, id] {
        if (m_state != State::Seeding)
            return;
        m_tokens.clear();
        end(Outcome::Stored, id);
    });
    connect(m_session, &SignOn::AuthSession::error, this, [this](const SignOn::Error &error) {
        if (m_state == State::Seeding)
            end(Outcome::Failed, 0, error);
    });
    m_session->process(SignOn::SessionData(m_tokens), m_mechanism);
}

void VelIdentityJob::onError(const SignOn::Error &error)
{
    if (m_state == State::Querying) {
        // signond answers a query for an unknown id with an error, not with
        // an empty answer: the identity is gone.
        qCWarning(velConfig) << Q_FUNC_INFO << "no identity" << (m_identity ? m_identity->id() : 0) << error.type()
                             << error.message();
        end(Outcome::Gone, 0, error);
    } else if (m_state == State::Storing || m_state == State::Seeding) {
        end(Outcome::Failed, 0, error);
    }
}

void VelIdentityJob::onTimeout()
{
    if (m_state == State::Idle)
        return;
    // abandon() must come before end(): it reads the state to learn which answer is still due, and
    // end() resets that to Idle. An identity that was looked up is kept.
    qCWarning(velConfig) << Q_FUNC_INFO << "the SSO store did not answer";
    // It may still answer: an identity made here is then removed.
    if ((m_state == State::Storing || m_state == State::Seeding) && m_new)
        abandon();
    end(Outcome::TimedOut, 0, SignOn::Error(SignOn::Error::Unknown, QStringLiteral("no answer from the SSO store")));
}

void VelIdentityJob::end(Outcome outcome, quint32 id, const SignOn::Error &error)
{
    // Timer, state and session are settled before the signal, so that a slot can start the next
    // step from a clean Idle.
    m_timer->stop();
    m_state = State::Idle;
    if (m_session && m_identity)
        m_identity->destroySession(m_session);
    m_session = nullptr;
    Q_EMIT finished(outcome, id, error);
}

void VelIdentityJob::abandon()
{
    m_timer->stop();
    // Both flags are taken before the state is reset, since they decide below whether the removal
    // can start now or has to wait for an answer.
    const bool seeding = m_state == State::Seeding;
    const bool answerDue = m_state == State::Storing;
    m_state = State::Idle;
    m_tokens.clear();
    SignOn::Identity *identity = m_identity;
    const QPointer<SignOn::AuthSession> session = m_session;
    m_identity = nullptr;
    m_session = nullptr;
    if (!identity)
        return;
    // The job's own handlers go first; the connections made below use the identity as context and
    // reach the job only through a guarded pointer.
    identity->disconnect(this);
    if (session)
        session->disconnect(this);
    if (!m_new) {
        if (session)
            identity->destroySession(session);
        identity->deleteLater();
        return;
    }
    if (!seeding && !answerDue && identity->id() == SSO_NEW_IDENTITY) {
        identity->deleteLater(); // signond refused it: it holds nothing
        return;
    }
    m_releasing = true;
    const QPointer<VelIdentityJob> self(this);
    auto remove = [identity, session] {
        if (session)
            identity->destroySession(session);
        qCWarning(velConfig) << "VelIdentityJob: removing identity" << identity->id() << ", which no account refers to";
        identity->remove();
    };
    connect(identity, &SignOn::Identity::removed, identity, [self, identity] {
        identity->deleteLater();
        if (self) {
            self->m_releasing = false;
            Q_EMIT self->released(true);
        }
    });
    connect(identity, &SignOn::Identity::error, identity, [self, identity] {
        identity->deleteLater();
        if (self) {
            self->m_releasing = false;
            Q_EMIT self->released(false);
        }
    });
    if (session && seeding) {
        // signond's plugin may still be storing the tokens: the identity goes
        // once it has answered, so that nothing of them is written after.
        connect(session, &SignOn::AuthSession::response, identity, remove);
        connect(session, &SignOn::AuthSession::error, identity, remove);
        session->cancel();
    } else if (identity->id() != SSO_NEW_IDENTITY) {
        remove();
    } else {
        // The store request is still unanswered, so there is no id to remove yet. A late
        // credentialsStored starts the removal; an error instead ends in released(false).
        connect(identity, &SignOn::Identity::credentialsStored, identity, remove);
    }
}

void VelIdentityJob::setIdentity(SignOn::Identity *identity)
{
    if (m_identity)
        m_identity->deleteLater();
    m_identity = identity;
    connect(identity, &SignOn::Identity::credentialsStored, this, &VelIdentityJob::onStored);
    connect(identity, &SignOn::Identity::error, this, &VelIdentityJob::onError);
}
