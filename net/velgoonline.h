// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELGOONLINE_H
#define VELGOONLINE_H

#include <QObject>

// The first step of a page that goes to the network: the handset is online
// already, or a connection is brought up and its answer awaited.
//
// start() returns true when already online (nothing follows); otherwise
// exactly one onlineStateChanged(online) follows, unless cancel() came
// first.
class VelGoOnline : public QObject
{
    Q_OBJECT
public:
    explicit VelGoOnline(QObject *parent = nullptr);

    bool start();
    void cancel();

Q_SIGNALS:
    void onlineStateChanged(bool online);

private:
    void onNetworkAnswer(bool online);
};

#endif
