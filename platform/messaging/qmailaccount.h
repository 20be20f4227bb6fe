// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef QMAILACCOUNT_H
#define QMAILACCOUNT_H

#include <QtGlobal>

// Status flags of a messaging account. Stored in account databases: the bit
// values must never change.
class QMailAccount
{
public:
    // Each flag is a single bit of its own, so flags combine with | and are tested with &: Enabled
    // | Synchronized is 1024 + 2 = 1026. Bits 0 to 14 are taken, so a new flag needs bit 15 or
    // higher. Q_UINT64_C makes the shifted 1 a 64-bit value, which keeps positions from 32 up
    // valid as well.
    static constexpr quint64 SynchronizationEnabled = Q_UINT64_C(1) << 0;
    static constexpr quint64 Synchronized = Q_UINT64_C(1) << 1;
    static constexpr quint64 AppendSignature = Q_UINT64_C(1) << 2;
    static constexpr quint64 UserEditable = Q_UINT64_C(1) << 3;
    static constexpr quint64 UserRemovable = Q_UINT64_C(1) << 4;
    static constexpr quint64 PreferredSender = Q_UINT64_C(1) << 5;
    static constexpr quint64 MessageSource = Q_UINT64_C(1) << 6;
    static constexpr quint64 CanRetrieve = Q_UINT64_C(1) << 7;
    static constexpr quint64 MessageSink = Q_UINT64_C(1) << 8;
    static constexpr quint64 CanTransmit = Q_UINT64_C(1) << 9;
    static constexpr quint64 Enabled = Q_UINT64_C(1) << 10;
    static constexpr quint64 CanReferenceExternalData = Q_UINT64_C(1) << 11;
    static constexpr quint64 CanTransmitViaReference = Q_UINT64_C(1) << 12;
    static constexpr quint64 CanCreateFolders = Q_UINT64_C(1) << 13;
    static constexpr quint64 UseSmartReply = Q_UINT64_C(1) << 14;
};

#endif
