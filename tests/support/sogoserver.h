// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SOGOSERVER_H
#define SOGOSERVER_H

#include "backendserver.h"

// Debian's SOGo with its ActiveSync module behind nginx on
// https://mail.example.test, with PostgreSQL, memcached and Dovecot: the
// users of tests/data/sogo/users.sql ("frank" may use ActiveSync, "gina"
// may not).
class SogoServer : public BackendServer
{
public:
    // Whether SOGo is installed here; `why` says what is missing.
    static bool available(QString *why);
    bool start(QString *error);
    QByteArray log() const { return runFile(QStringLiteral("sogo/sogo.log")); }
};

#endif
