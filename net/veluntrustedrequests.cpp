// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veluntrustedrequests.h"

#include "veltrust.h"

#include <algorithm>

// Collects requests until askAboutBest() picks the one with the lowest order, drops the rest and
// queues ask() on the event loop. ask() puts the question to VelTrust and emits answered(), unless
// clear() ran in the meantime.
VelUntrustedRequests::VelUntrustedRequests(VelTrust *trust, QObject *parent)
    : QObject(parent)
    , m_trust(trust)
{
}

void VelUntrustedRequests::clear()
{
    m_requests.clear();
    m_asking = false;
    ++m_generation;
}

bool VelUntrustedRequests::askAboutBest()
{
    if (m_asking)
        return true;
    if (m_requests.isEmpty())
        return false;
    // Copied out before the list is emptied. Orders 4, 2 and 7 pick 2; on a tie the one added
    // first wins.
    m_question = *std::min_element(m_requests.cbegin(), m_requests.cend(),
                                   [](const Request &a, const Request &b) { return a.order < b.order; });
    m_requests.clear();
    m_asking = true;
    QMetaObject::invokeMethod(this, &VelUntrustedRequests::ask, Qt::QueuedConnection);
    return true;
}

void VelUntrustedRequests::ask()
{
    if (!m_asking)
        return;
    // m_asking alone is not enough: clear() and a new askAboutBest() during confirm() would leave
    // it true again.
    const int generation = m_generation;
    const bool accepted = m_trust->confirm(m_question.errors);
    if (generation != m_generation)
        return; // the run ended (or another began) while the user read the question
    m_asking = false;
    Q_EMIT answered(m_question, accepted);
}
