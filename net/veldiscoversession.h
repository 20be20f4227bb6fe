// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELDISCOVERSESSION_H
#define VELDISCOVERSESSION_H

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;
class QTimer;
class VelTrust;

// One outstanding Autodiscover request. timeout(reply) comes once when the
// request has had no answer for its time-out.
class VelDiscoverSession : public QObject
{
    Q_OBJECT
public:
    VelDiscoverSession(const QString &email, const QByteArray &credentials, const QUrl &url, QNetworkReply *reply,
                       int timeoutMs, QObject *parent = nullptr);
    ~VelDiscoverSession() override;

    // Stops the timer and aborts the reply; finished() of the reply follows.
    void abort();
    void stopTimer();
    // Past `maxBytes` of answer the reply is aborted, and tooLarge set.
    void limitBody(qint64 maxBytes);
    // Ends the session of a run that is over: aborted once `trust` asks
    // nothing (the reply may be the one a certificate question is about),
    // then deleted.
    void abandon(VelTrust *trust);

    // A candidate URL (or where one led), a target named by a DNS SRV
    // record, or a likely host asked without credentials.
    enum class Kind { Candidate, Srv, Probe, V2 }; // V2: Autodiscover v2 (JSON, no credentials)

    Kind kind = Kind::Candidate;
    QByteArray method; // as sent: POST, HEAD or OPTIONS
    QString email;
    QByteArray credentials; // the Basic token: never logged
    QUrl url;
    QPointer<QNetworkReply> reply; // not owned
    QTimer *timer;
    bool aborted = false;
    int order = 0; // among the run's requests, in the order sent
    bool tooLarge = false; // the answer outgrew the body limit and was cut off

Q_SIGNALS:
    void timeout(QNetworkReply *reply);

private Q_SLOTS:
    void onTimeout();
};

#endif
