// SPDX-License-Identifier: LGPL-2.1-or-later
// An e-mail address: its domain, and the candidate URLs made from it, which
// must name that domain and nothing else of the address.
#include <autodiscoverprotocol.h>

#include <QLoggingCategory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString domain = AutodiscoverProtocol::addressDomain(address);
    if (domain.isEmpty())
        return 0;
    for (const QChar c : domain) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.')) || c.unicode() > 127)
            __builtin_trap();
    }
    for (const QUrl &url : AutodiscoverProtocol::candidates(domain)) {
        if (!url.isValid() || !url.userInfo().isEmpty() || url.port() != -1 || url.hasQuery() || url.hasFragment()
            || url.path() != QStringLiteral("/autodiscover/autodiscover.xml"))
            __builtin_trap();
    }
    return 0;
}
