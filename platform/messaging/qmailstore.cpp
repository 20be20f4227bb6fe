#include "qmailstore.h"

QMailStore *QMailStore::instance()
{
    static QMailStore *store = new QMailStore; // lives until the process ends
    return store;
}
