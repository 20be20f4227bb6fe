// SPDX-License-Identifier: LGPL-2.1-or-later
#include "accountstatus.h"

#include <qmailaccount.h>

namespace VelUtils {

namespace {

// Applies optional switches to a QMailAccount status word: an unset one leaves its bits alone,
// true sets them, false clears them.
quint64 withBits(quint64 status, quint64 bits, std::optional<bool> on)
{
    if (!on)
        return status;
    return *on ? status | bits : status & ~bits;
}

} // namespace

quint64 accountStatus(quint64 start, const StatusChange &change)
{
    // Sink and source change together. Each result feeds the next call, so the other bits of
    // `start` are kept.
    quint64 status = withBits(start, QMailAccount::MessageSink | QMailAccount::MessageSource, change.syncMail);
    status = withBits(status, QMailAccount::AppendSignature, change.appendSignature);
    return withBits(status, QMailAccount::PreferredSender, change.preferredSender);
}

} // namespace VelUtils
