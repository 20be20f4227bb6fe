#ifndef AUTHCREDENTIALS_H
#define AUTHCREDENTIALS_H

#include "velsettings.h"

#include <QByteArray>

namespace VelUtils {

// The Basic-authentication token of the record's user: Base64 of
// "DOMAIN\user:password" (or "user:password" without a domain), in Latin-1
// when it fits, else in UTF-8. A secret: never log it.
QByteArray authCredentials(const VelUtils::Settings &settings);

} // namespace VelUtils

#endif
