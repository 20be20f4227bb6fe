// SPDX-License-Identifier: LGPL-2.1-or-later
// An Autodiscover answer's body, from bytes to what the run does with it:
// the server stored into a record, or the address redirected to and the
// candidates for it.
#include <autodiscoverprotocol.h>

#include <QLoggingCategory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    const AutodiscoverProtocol::Answer answer = AutodiscoverProtocol::readAnswer(body);
    if (answer.kind == AutodiscoverProtocol::Answer::Kind::Server) {
        VelUtils::Settings settings;
        AutodiscoverProtocol::storeServer(&settings, answer.email, answer.server);
        const int port = settings.value(VelUtils::Key::Port).toInt();
        if (port < 1 || port > 65535 || settings.value(VelUtils::Key::ExchangeServer).toString().isEmpty())
            __builtin_trap(); // a server without a host or a usable port was stored
    } else if (answer.kind == AutodiscoverProtocol::Answer::Kind::Redirect) {
        const QString domain = AutodiscoverProtocol::addressDomain(answer.redirect);
        if (!domain.isEmpty()) {
            // The domain is in its ASCII form; host() would show an IDN in Unicode.
            for (const QUrl &url : AutodiscoverProtocol::candidates(domain)) {
                const QString host = url.host(QUrl::EncodeUnicode);
                if (!url.isValid() || (host != domain && host != QStringLiteral("autodiscover.") + domain))
                    __builtin_trap(); // the address reached the authority
            }
        }
    }
    return 0;
}
