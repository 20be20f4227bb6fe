#ifndef VELDISCOVERENGINE_H
#define VELDISCOVERENGINE_H

#include <velsettings.h>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QUrl>

class QDomElement;
class QNetworkAccessManager;
class QNetworkReply;
class VelDiscoverSession;

// Finds the ActiveSync server of an e-mail address with the Autodiscover
// protocol for mobile devices: four candidate URLs at once, HTTP redirects,
// address redirects, one retry after a time-out; the first MobileSync
// server found wins and goes into the settings record.
//
// A run ends with exactly one finished(): 0 when the record holds the server
// found, -1 when no candidate gave one. start() refusing the address ends
// nothing (no request was sent); abortAll() ends a run without finished().
//
// Before a redirect learned over plain HTTP sends the password to a host
// outside the address's domain, redirectConfirmationNeeded() asks; the
// answer comes back through answerRedirect(). An open question keeps the run
// going; an answer after the run ended does nothing. With no one connected
// to the signal such redirects are declined.
class VelDiscoverEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 20000;
    // HTTP and address redirects followed in one run.
    static constexpr int MaxRedirects = 10;
    static constexpr qint64 MaxBodyBytes = 1024 * 1024;

    VelDiscoverEngine(VelUtils::Settings *settings, QObject *parent = nullptr);
    ~VelDiscoverEngine() override;

    QNetworkAccessManager *network() const { return m_network; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Starts a run for the record's "emailaddress"; false when the address
    // has no domain.
    bool start();
    void abortAll();
    bool isRunning() const { return m_state == State::Running; }
    // The user's answer to redirectConfirmationNeeded(`question`): true to send there.
    void answerRedirect(int question, bool send);

    // The domain of an address: what follows its only "@", which must be a
    // DNS host name (after IDNA conversion, labels of letters, digits and
    // hyphens joined by dots; a trailing dot dropped; no IP literal, port,
    // path or query). Empty when the address has none: it is refused.
    static QString addressDomain(const QString &email);
    // The four candidate URLs for `domain`, in sending order.
    static QList<QUrl> candidates(const QString &domain, int port = 0);
    // The request body for `email`.
    static QByteArray requestBody(const QString &email);

    // What an answer's body says: the MobileSync server (and the address to
    // use, empty when the answer names none), an address to discover
    // instead, or nothing usable (logged as a warning).
    struct Answer
    {
        enum class Kind { Unusable, Server, Redirect };
        Kind kind = Kind::Unusable;
        QUrl server;
        QString email;
        QString redirect;
    };
    static Answer readAnswer(const QByteArray &body);
    // Writes a server found into `settings`: the address (when not empty),
    // TLS, host, port (443 or 80 when the URL names none) and path.
    static void store(VelUtils::Settings *settings, const QString &email, const QUrl &server);

Q_SIGNALS:
    void finished(int result);
    // Progress, for whoever shows it: each request as it is sent, each reply as it ends.
    void requestSent(const QByteArray &method, const QUrl &url);
    void replyDone(const QUrl &url, int httpStatus, int networkError, const QUrl &redirect);
    void redirectConfirmationNeeded(int question, const QString &host);

private Q_SLOTS:
    void onReply(QNetworkReply *reply);
    void onTimeout(QNetworkReply *reply);

private:
    void handleReply(QNetworkReply *reply);
    void handleTimeout(QNetworkReply *reply);
    bool discover(const QString &email, const QByteArray &credentials);
    void send(const QString &email, const QByteArray &credentials, const QUrl &url);
    void followRedirect(VelDiscoverSession *session, const QUrl &target);
    bool handleAnswer(VelDiscoverSession *session, QNetworkReply *reply);

    void finish(int result);
    void finishIfIdle();
    void resolveRedirect(int question, bool send);
    bool countRedirect();

    enum class State { Idle, Running };
    struct PendingRedirect
    {
        QString email;
        QByteArray credentials;
        QUrl target;
    };

    VelUtils::Settings *m_settings;
    QNetworkAccessManager *m_network;
    QMap<QNetworkReply *, VelDiscoverSession *> m_sessions;
    QHash<QUrl, int> m_attempts;
    QHash<int, PendingRedirect> m_questions; // asked, not yet answered
    int m_lastQuestion = 0;
    State m_state = State::Idle;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_redirects = 0;
};

#endif
