// SPDX-License-Identifier: LGPL-2.1-or-later
#include "calcolorprovider.h"

#include <Accounts/Manager>

#include <QSet>

// Offers a colour for a new calendar by collecting the colours stored in the accounts and taking
// the first palette entry not among them. The order of the palette is therefore the order in which
// colours are handed out. Nothing is reserved: until the caller stores the colour, another call
// can return the same one.
QList<QColor> CalColorProvider::palette()
{
    return {QColor(146, 209, 94), QColor(104, 191, 222), QColor(187, 127, 222), QColor(255, 135, 149),
            QColor(255, 227, 89),  QColor(192, 189, 171), QColor(95, 194, 29),   QColor(49, 156, 222),
            QColor(149, 111, 207), QColor(237, 76, 76),   QColor(255, 201, 26),  QColor(138, 135, 128),
            QColor(88, 173, 45),   QColor(41, 125, 209),  QColor(174, 78, 222),  QColor(201, 60, 50),
            QColor(255, 177, 20),  QColor(77, 77, 77),    QColor(35, 140, 23),   QColor(26, 102, 201),
            QColor(134, 51, 175),  QColor(179, 39, 30),   QColor(255, 136, 0),   QColor(51, 51, 51),
            QColor(36, 115, 46),   QColor(18, 61, 130),   QColor(106, 42, 120),  QColor(148, 17, 0),
            QColor(255, 111, 0),   QColor(26, 26, 26)};
}

QColor CalColorProvider::getNextAvailableColor(Accounts::Manager *manager)
{
    const QString key = QStringLiteral("calendar/color");
    QSet<QRgb> used;
    // Without a manager the list is empty, no colour counts as used and the first palette colour
    // is returned.
    for (Accounts::AccountId id : manager ? manager->accountList() : Accounts::AccountIdList()) {
        Accounts::Account *account = manager->account(id);
        if (!account)
            continue;
        // Any scope may hold it. The account objects are shared with their
        // other users: the selection is put back.
        const Accounts::Service selected = account->selectedService();
        // The default-constructed service stands for the account's global settings, which are
        // searched along with those of each service.
        QList<Accounts::Service> scopes {Accounts::Service()};
        scopes += account->services();
        for (const Accounts::Service &scope : qAsConst(scopes)) {
            account->selectService(scope);
            // A missing value or text that is not a colour gives an invalid QColor and is skipped.
            // Comparing by rgb() leaves alpha out.
            const QColor color(account->valueAsString(key));
            if (color.isValid())
                used << color.rgb();
        }
        account->selectService(selected);
    }
    const QList<QColor> colors = palette();
    for (const QColor &color : colors) {
        if (!used.contains(color.rgb()))
            return color;
    }
    return colors.first();
}
