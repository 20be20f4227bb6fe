#ifndef VELMESSAGES_H
#define VELMESSAGES_H

#include <QString>

namespace VelUtils {

// Modal system dialog for a failure that ends the process; returns when the
// user has closed it.
void showErrorDialog(const QString &message);

} // namespace VelUtils

#endif
