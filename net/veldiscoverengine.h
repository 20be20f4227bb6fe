#ifndef VELDISCOVERENGINE_H
#define VELDISCOVERENGINE_H

#include <velsettings.h>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QUrl>

#include <functional>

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
class VelDiscoverEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 20000;
    // HTTP and address redirects followed in one run.
    static constexpr int MaxRedirects = 10;
    static constexpr qint64 MaxBodyBytes = 1024 * 1024;

    // Asked before a redirect learned over plain HTTP sends the password to
    // a host outside the address's domain; true to go on.
    using RedirectConfirmation = std::function<bool(const QString &host)>;

    VelDiscoverEngine(VelUtils::Settings *settings, QObject *parent = nullptr);
    ~VelDiscoverEngine() override;

    QNetworkAccessManager *network() const { return m_network; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    void setRedirectConfirmation(RedirectConfirmation confirm) { m_confirm = std::move(confirm); }

    // Starts a run for the record's "emailaddress"; false when the address
    // has no domain.
    bool start();
    void abortAll();
    bool isRunning() const { return !m_sessions.isEmpty(); }

    // The four candidate URLs for `domain`, in sending order.
    static QList<QUrl> candidates(const QString &domain, int port = 0);
    // The request body for `email`.
    static QByteArray requestBody(const QString &email);

Q_SIGNALS:
    void finished(int result);
    // Progress, for whoever shows it: each request as it is sent, each reply as it ends.
    void requestSent(const QByteArray &method, const QUrl &url);
    void replyDone(const QUrl &url, int httpStatus, int networkError, const QUrl &redirect);

private Q_SLOTS:
    void onReply(QNetworkReply *reply);
    void onTimeout(QNetworkReply *reply);

private:
    bool discover(const QString &email, const QByteArray &credentials);
    void send(const QString &email, const QByteArray &credentials, const QUrl &url);
    void followRedirect(VelDiscoverSession *session, const QUrl &target);
    bool handleAnswer(VelDiscoverSession *session, QNetworkReply *reply);
    void store(const QString &email, const QUrl &server);
    void finish(int result);
    bool countRedirect();

    VelUtils::Settings *m_settings;
    QNetworkAccessManager *m_network;
    QMap<QNetworkReply *, VelDiscoverSession *> m_sessions;
    QHash<QUrl, int> m_attempts;
    RedirectConfirmation m_confirm;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_redirects = 0;
};

#endif
