// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef QMAILSTORE_H
#define QMAILSTORE_H

#include <QObject>

// Handle to the messaging store. One per process: every client shares the
// store's connection.
class QMailStore : public QObject
{
    Q_OBJECT
public:
    static QMailStore *instance();
    bool initialized() const { return true; }

private:
    QMailStore() = default;
};

#endif
