// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MNAMESPACE_H
#define MNAMESPACE_H

#include <QtGlobal>

namespace M {

// Standard dialog buttons; a dialog's result is the code of the button that
// closed it, 0x400 for accepted and 0x400000 for rejected.
enum StandardButton {
    NoStandardButton = 0x00000000,
    OkButton = 0x00000400,
    SaveButton = 0x00000800,
    YesButton = 0x00004000,
    NoButton = 0x00010000,
    DoneButton = 0x00080000,
    CancelButton = 0x00400000,
};
Q_DECLARE_FLAGS(StandardButtons, StandardButton)

} // namespace M

Q_DECLARE_OPERATORS_FOR_FLAGS(M::StandardButtons)

#endif
