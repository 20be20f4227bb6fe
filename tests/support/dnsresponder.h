// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef DNSRESPONDER_H
#define DNSRESPONDER_H

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QUdpSocket;

// A DNS server over UDP for the tests' network namespace, where
// tests/data/resolv.conf names its address: answers SRV queries from its
// table and "no such name" to everything else. With holdSrv() it keeps SRV
// queries unanswered (a server that does not answer) until release().
class DnsResponder : public QObject
{
    Q_OBJECT
public:
    static const QHostAddress DefaultAddress; // 127.0.0.53, as the namespace's resolv.conf says

    struct Srv
    {
        QString target;
        quint16 port = 443;
        quint16 priority = 0;
        quint16 weight = 0;
    };

    explicit DnsResponder(const QHostAddress &address = DefaultAddress, quint16 port = 53, QObject *parent = nullptr);

    bool isListening() const;
    void addSrv(const QString &name, const Srv &record) { m_srv[name.toLower()] << record; }
    void holdSrv(bool hold) { m_hold = hold; }
    // Answers the SRV queries held so far.
    void release();

    // Names asked for, in lower case, with their type ("SRV", "A", ...).
    QStringList queries;

private:
    void onReadyRead();
    QByteArray answer(const QByteArray &query) const;

    QUdpSocket *m_socket;
    QMap<QString, QList<Srv>> m_srv;
    bool m_hold = false;
    struct Held
    {
        QByteArray query;
        QHostAddress sender;
        quint16 port;
    };
    QList<Held> m_held;
};

#endif
