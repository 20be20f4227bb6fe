// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELNETWORK_H
#define VELNETWORK_H

#include <QObject>
#include <QPointer>

class QNetworkConfigurationManager;
class QNetworkSession;

namespace VelUtils {

// Whether the handset is online, and the request to bring a connection up.
// goOnline() answers with onlineStateChanged(bool): connect before calling it.
//
// One per process: it holds the platform's network session, which every page
// of the process shares.
class Network : public QObject
{
    Q_OBJECT
public:
    static Network *instance();
    explicit Network(QObject *parent = nullptr);

    bool isOnline() const;
    // Answers with onlineStateChanged() (at once when already online), except
    // while an earlier request is still connecting: then nothing.
    void goOnline();

Q_SIGNALS:
    void onlineStateChanged(bool online);

private Q_SLOTS:
    void onOnlineStateChanged(bool online);
    void onNetworkSessionOpened();
    void onNetworkSessionClosed();

private:
    QNetworkConfigurationManager *manager;
    QPointer<QNetworkSession> session;
};

} // namespace VelUtils

#endif
