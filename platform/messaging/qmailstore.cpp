// SPDX-License-Identifier: LGPL-2.1-or-later
#include "qmailstore.h"

QMailStore *QMailStore::instance()
{
    static QMailStore *store = new QMailStore; // lives until the process ends
    return store;
}
