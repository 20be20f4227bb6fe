// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELUNTRUSTEDREQUESTS_H
#define VELUNTRUSTEDREQUESTS_H

#include "veldiscoversession.h"

#include <QList>
#include <QObject>
#include <QSslError>

class VelTrust;

// The requests of a discovery run that failed on a certificate no one has
// answered for yet. The run asks about one of them only when it has nothing
// better: the one it sent first, once per end of the run, and sends it
// again if the user accepts (a retry that fails again is added anew).
class VelUntrustedRequests : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        int order = 0; // the request's place among those sent: lower is preferred
        QString email;
        QByteArray credentials;
        QUrl url;
        VelDiscoverSession::Kind kind = VelDiscoverSession::Kind::Candidate;
        QList<QSslError> errors;
    };

    explicit VelUntrustedRequests(VelTrust *trust, QObject *parent = nullptr);

    void setTrust(VelTrust *trust) { m_trust = trust; }
    void add(const Request &request) { m_requests.append(request); }
    // Forgets them all; an answer to a question already open is dropped.
    void clear();
    // Asks about the preferred request, from the event loop (never inside a
    // reply's handling); false when there is none. answered() follows.
    bool askAboutBest();
    bool isAsking() const { return m_asking; }

Q_SIGNALS:
    void answered(const VelUntrustedRequests::Request &request, bool accepted);

private:
    void ask();

    VelTrust *m_trust;
    QList<Request> m_requests;
    Request m_question; // while it waits for its turn or the user
    bool m_asking = false;
    int m_generation = 0; // counts clear(): an answer for an older one is dropped
};

#endif
