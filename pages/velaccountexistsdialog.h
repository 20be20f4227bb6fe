// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELACCOUNTEXISTSDIALOG_H
#define VELACCOUNTEXISTSDIALOG_H

#include <mdialog.h>

// Tells the user that the account being created already exists.
class VelAccountExistsDialog : public MDialog
{
    Q_OBJECT
public:
    explicit VelAccountExistsDialog(const QString &email);
};

#endif
