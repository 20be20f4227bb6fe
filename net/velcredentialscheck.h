#ifndef VELCREDENTIALSCHECK_H
#define VELCREDENTIALSCHECK_H

#include <velsettings.h>

#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Confirms the record's server and credentials with one ActiveSync OPTIONS
// request (Basic authentication), retried once after a time-out.
//
// start() and resend() end with exactly one finished(error): 0 when the
// server answered with "MS-ASProtocolVersions", else a QNetworkReply error
// code (3 for an answer without that header, 4 after the second time-out,
// 204 for refused credentials). cancel() ends an attempt without finished().
class VelCredentialsCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static const QByteArray UserAgent;

    VelCredentialsCheck(VelUtils::Settings *settings, QObject *parent = nullptr);

    QNetworkAccessManager *network() const { return m_network; }
    void setTimeoutMs(int ms);
    int error() const { return m_error; }

    // What the last answer said, for whoever reports it.
    QUrl url() const { return m_url; }
    int httpStatus() const { return m_httpStatus; }
    QByteArray protocolVersions() const { return m_versions; }
    QByteArray protocolCommands() const { return m_commands; }

    // A new check: one retry after a time-out.
    void start();
    // The same check with the record as it is now (after the user corrected
    // the credentials); the retry allowance is not renewed.
    void resend();
    void cancel();
    // Ends the check as the caller decided (going online failed, say).
    void fail(int error);

Q_SIGNALS:
    void finished(int error);
    void requestSent(const QUrl &url);

private Q_SLOTS:
    void onSendFinished(QNetworkReply *reply);
    void onTimeout();

private:
    void sendRequest();
    void handleReply(QNetworkReply *reply);
    void handleTimeout();
    void abandonReply();

    VelUtils::Settings *m_settings;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_timer;
    bool m_sending = false; // an attempt is in flight
    int m_retriesLeft = 1;
    int m_error = 0;
    QUrl m_url;
    int m_httpStatus = 0;
    QByteArray m_versions;
    QByteArray m_commands;
};

#endif
