// SPDX-License-Identifier: LGPL-2.1-or-later
// The judgement of an OPTIONS answer: error code, HTTP status, redirect, the
// protocol-versions header and, after a newline, the WWW-Authenticate value.
// Only a 2xx success naming versions confirms, whether or not the connection
// failed after the headers; only a refusal can be a sign-in we cannot do,
// and never one that offers Basic from a host other than Microsoft 365's.
#include <velcredentialscheck.h>
#include <velsigninmethod.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    const int error = data[0] % 8 == 0 ? 0 : data[0]; // mostly answers without error
    int status = 0;
    std::memcpy(&status, data + 1, 2);
    const bool redirected = data[3] & 1;
    const QByteArray rest(reinterpret_cast<const char *>(data + 4), int(size - 4));
    const int newline = rest.indexOf('\n');
    const QByteArray versions = newline < 0 ? rest : rest.left(newline);
    const QByteArray challenge = newline < 0 ? QByteArray() : rest.mid(newline + 1);
    const QString host = data[3] & 2 ? QStringLiteral("outlook.office365.com") : QStringLiteral("mail.example.test");
    using Outcome = VelCredentialsCheck::Outcome;
    const Outcome outcome = VelCredentialsCheck::judge(error, status, redirected, versions, challenge, host);
    if ((outcome == Outcome::UnsupportedSignIn || outcome == Outcome::OAuthRequired)
        && ((status != 401 && status != 403 && (status < 300 || status > 399))
            || (VelSignInMethod::offersBasic(challenge) && !(data[3] & 2))))
        __builtin_trap();
    const bool connectionFailedLater = error > 0 && error < 100 && error != 5; // 5: cancelled
    if (outcome == Outcome::Confirmed
        && ((error != 0 && !connectionFailedLater) || status < 200 || status > 299 || versions.trimmed().isEmpty()))
        __builtin_trap();
    if ((outcome == Outcome::Confirmed) != (VelCredentialsCheck::errorCode(outcome, error) == 0))
        __builtin_trap();
    return 0;
}
