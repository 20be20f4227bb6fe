// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELSETUPFEEDBACK_H
#define VELSETUPFEEDBACK_H

#include <QString>

#include <functional>

class VelAccountSetupContext;

// What storing shows the user. The page side supplies it, so that the
// account configuration holds no widget code.
class VelSetupFeedback
{
public:
    virtual ~VelSetupFeedback() = default;

    // A problem the user can correct on the spot.
    virtual void showError(const QString &message) = 0;

    // Another set-up stored the account with this address while this one
    // was under way.
    virtual void showAccountExists(const QString &address) = 0;

    // Asks whether the `count` contacts already on the device go into the
    // account. The answer lands in the record's "contacts/import_local"
    // (nothing when the question is closed unanswered); `answered` is called
    // once, after the call has returned.
    virtual void askImportLocalContacts(VelAccountSetupContext *context, int count,
                                        std::function<void()> answered) = 0;
};

#endif
