// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef TRANSLATIONPACKAGES_H
#define TRANSLATIONPACKAGES_H

#include <QStringList>

namespace qtn_vel {

// Loads the compiled id-based catalogues for the user's language (English
// when there is none for it) into the application, so that qtTrId() finds
// the texts, and sets the layout direction of a GUI application to the
// language's. Call once, after the application object exists.
// Returns the catalogues that were loaded.
QStringList init_translation_packages();

} // namespace qtn_vel

#endif
