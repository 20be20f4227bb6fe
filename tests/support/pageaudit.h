// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PAGEAUDIT_H
#define PAGEAUDIT_H

#include <QStringList>

class QObject;
class QTranslator;
class QWidget;

// What a screen reader or a long translation would trip over on the widgets
// showing under `root` (a page, a sheet or a dialog), one line per fault.
namespace PageAudit {

// A control without a name, a clickable item without an action, a toggle
// that does not say it is one, two visible controls with the same name.
QStringList accessibility(QWidget *root);

// A label whose text is wider than the label and does not wrap (or a push
// button's wider than its padding leaves), a label whose text starts
// inside its padding's edge (away from the fields beside it), a scroll bar
// with nothing to scroll, or two controls on top of each other.
QStringList layout(QWidget *root);

// An English text of the catalogue `englishTs` shown under `root` while a
// translator that has another text for it is installed: a text the
// catalogues miss, or one set before the language was.
QStringList untranslated(QWidget *root, const QString &englishTs);

// What right to left gets wrong under `root`: a page title or label whose
// text sits on the left (measured from the pixels drawn), a time that reads
// backwards ("00:09" for 09:00).
QStringList rightToLeft(QWidget *root);

// A translator that makes every text of the catalogue `tsFile` 40 % longer,
// with accented letters, placeholders kept: what a long language does to
// the pages. Installed on the application by the caller.
QTranslator *pseudoTranslator(const QString &tsFile, QObject *parent);
// The same texts as a catalogue of their own (for lrelease), to run the
// plug-in with by hand.
bool writePseudoCatalogue(const QString &tsFile, const QString &outFile);

} // namespace PageAudit

#endif
