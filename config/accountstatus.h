// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef ACCOUNTSTATUS_H
#define ACCOUNTSTATUS_H

#include <QtGlobal>

#include <optional>

namespace VelUtils {

// What a store changes in the messaging framework's "status" flags; an
// empty field leaves its bits as they were.
struct StatusChange
{
    std::optional<bool> syncMail; // MessageSource and MessageSink
    std::optional<bool> appendSignature;
    std::optional<bool> preferredSender;
};

// `start` with `change` applied.
quint64 accountStatus(quint64 start, const StatusChange &change);

} // namespace VelUtils

#endif
