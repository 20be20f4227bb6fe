// SPDX-License-Identifier: LGPL-2.1-or-later
// `--check --server VALUE`: a value that is taken names a host and a port,
// nothing else.
#include <checkoptions.h>

#include <QHostAddress>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString value = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QString host;
    int port = 0;
    QString error;
    if (!VelCheckCommand::parseServer(value, 443, &host, &port, &error)) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (host.isEmpty() || port < 1 || port > 65535)
        __builtin_trap();
    for (const QChar c : {QLatin1Char('@'), QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#'), QLatin1Char(' ')}) {
        if (host.contains(c))
            __builtin_trap();
    }
    return 0;
}
