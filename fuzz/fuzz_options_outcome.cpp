// The judgement of an OPTIONS answer: error code, HTTP status, redirect and
// the protocol-versions header. Only a 2xx success naming versions confirms,
// whether or not the connection failed after the headers.
#include <velcredentialscheck.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    const int error = data[0] % 8 == 0 ? 0 : data[0]; // mostly answers without error
    int status = 0;
    std::memcpy(&status, data + 1, 2);
    const bool redirected = data[3] & 1;
    const QByteArray versions(reinterpret_cast<const char *>(data + 4), int(size - 4));
    using Outcome = VelCredentialsCheck::Outcome;
    const Outcome outcome = VelCredentialsCheck::judge(error, status, redirected, versions);
    const bool connectionFailedLater = error > 0 && error < 100 && error != 5; // 5: cancelled
    if (outcome == Outcome::Confirmed
        && ((error != 0 && !connectionFailedLater) || status < 200 || status > 299 || versions.trimmed().isEmpty()))
        __builtin_trap();
    if ((outcome == Outcome::Confirmed) != (VelCredentialsCheck::errorCode(outcome, error) == 0))
        __builtin_trap();
    return 0;
}
