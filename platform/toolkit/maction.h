// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MACTION_H
#define MACTION_H

#include <QAction>

// An action offered by a page, a sheet header or a toolbar.
class MAction : public QAction
{
    Q_OBJECT
public:
    explicit MAction(QObject *parent = nullptr);
    MAction(const QString &text, QObject *parent = nullptr);
};

#endif
