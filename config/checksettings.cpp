// SPDX-License-Identifier: LGPL-2.1-or-later
#include "checksettings.h"

#include "vellogging.h"

QString VelUtils::checkSettings(const VelUtils::Settings &settings)
{
    qCDebug(velConfig) << Q_FUNC_INFO;

    // In this order; an absent key passes, a present one must not be empty
    // (an invalid value reads as empty).
    struct Check
    {
        const QString &key;
        const char *messageId;
    };
    static const Check checks[] = {
        {Key::EmailBoxName, "qtn_mail::fill_in_mailbox_name"},
        {Key::EmailAddress, "qtn_mail::fill_in_email_infobanner"},
        {Key::Password, "qtn_acc::fill_in_password_infobanner"},
        {Key::Username, "qtn_acc::fill_in_username_infobanner"},
    };
    for (const Check &check : checks) {
        const auto it = settings.constFind(check.key);
        if (it != settings.constEnd() && it.value().toString().isEmpty())
            return qtTrId(check.messageId);
    }
    return QString();
}
