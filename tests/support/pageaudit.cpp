// SPDX-License-Identifier: LGPL-2.1-or-later
#include "pageaudit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QSet>
#include <QStyle>
#include <QImage>
#include <QTimeEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Layouts asked for but not yet done (a page just shown) are done first.
void settle()
{
    // Laying out one widget can make another ask for its own layout, hence several rounds. Only
    // LayoutRequest events are delivered; other posted events stay queued.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// A QLabel whose object name is title reads as QLabel "title"; the quotes are empty when no name
// was set.
QString describe(QWidget *widget)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// Shown on screen, not only not hidden: every ancestor up to the window shows too.
bool showing(QWidget *widget, QWidget *root)
{
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
        return false;
    // Scrolled out of sight is still on the page.
    return widget == root || root->isAncestorOf(widget);
}

// The roles that accessibility() wants a name from and that layout() tests for overlaps. layout()
// takes Dialog out again, as a dialog is the frame around the others.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ProgressBar:
    case QAccessible::Dialog:
    case QAccessible::ListItem:
        return true;
    default:
        return false;
    }
}

// A subset of isControl(): edits, spin boxes, sliders, progress bars and dialogs are not pressed.
// It decides both who must offer an action and who may show a pointing hand without being
// reported.
bool isClickable(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
        || role == QAccessible::Link || role == QAccessible::ComboBox || role == QAccessible::ListItem;
}

// A widget that takes clicks without an accessible role that says so.
bool takesClicksSilently(QWidget *widget, QAccessible::Role role)
{
    // A widget counts as taking clicks only when it accepts focus and also shows the pointing
    // hand; one of the two alone is not reported.
    return widget->focusPolicy() != Qt::NoFocus && widget->cursor().shape() == Qt::PointingHandCursor
        && !isClickable(role);
}

// Turns a text into a longer, accented one that can still be read, so that a page shows both
// clipped texts and texts that bypass translation.
QString pseudo(const QString &text)
{
    static const QHash<QChar, QChar> accents {
        {QLatin1Char('a'), QChar(0x00e1)}, {QLatin1Char('e'), QChar(0x00e9)}, {QLatin1Char('i'), QChar(0x00ee)},
        {QLatin1Char('o'), QChar(0x00f6)}, {QLatin1Char('u'), QChar(0x00fc)}, {QLatin1Char('c'), QChar(0x00e7)},
        {QLatin1Char('n'), QChar(0x00f1)}, {QLatin1Char('A'), QChar(0x00c5)}, {QLatin1Char('E'), QChar(0x00c9)},
        {QLatin1Char('O'), QChar(0x00d6)}, {QLatin1Char('U'), QChar(0x00dc)}, {QLatin1Char('S'), QChar(0x0160)}};
    QString out;
    // Placeholders (%1, %L1, %n) and markup stay as they are.
    static const QRegularExpression keep(QStringLiteral("%L?\\d|%n|<[^>]*>|&[a-z]+;"));
    // `at` is the end of the last piece kept. Each round accents the gap before a match and copies
    // the match untouched; the call after the loop takes the tail, or the whole text when nothing
    // matched.
    int at = 0;
    auto it = keep.globalMatch(text);
    auto accent = [&](const QString &part) {
        for (QChar c : part)
            out += accents.value(c, c);
    };
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        accent(text.mid(at, match.capturedStart() - at));
        out += match.captured();
        at = match.capturedEnd();
    }
    accent(text.mid(at));
    // 40 % longer, as words, so that text that wraps still can.
    const int extra = (text.size() * 2 + 4) / 5;
    // The division rounds up: the 7 characters of "Save %1" ask for (14 + 4) / 5 = 3 more, and 20
    // characters for 44 / 5 = 8. The filler grows in whole words and is then cut to exactly that
    // length.
    QString padding;
    while (padding.size() < extra)
        padding += padding.isEmpty() ? QStringLiteral("\u0142\u00e9\u00f1") : QStringLiteral(" x\u00e9\u00f1");
    return out + QLatin1Char(' ') + padding.left(extra);
}

// Answers from a table keyed by text id, which qtTrId() passes as the source text; context and
// disambiguation are therefore ignored. An unknown id gives a null string, on which Qt asks the
// next installed translator.
class PseudoTranslator : public QTranslator
{
public:
    PseudoTranslator(QHash<QString, QStringList> texts, QObject *parent)
        : QTranslator(parent)
        , m_texts(std::move(texts))
    {
    }
    // The base class judges by a loaded catalogue file, and none is loaded here. Qt announces a
    // language change only for a translator that is not empty, so without this override open pages
    // would not be told to update their texts.
    bool isEmpty() const override { return m_texts.isEmpty(); }
    // A text with plural forms takes English's rule: the first for one.
    QString translate(const char *, const char *sourceText, const char *, int n) const override
    {
        const QStringList forms = m_texts.value(QString::fromUtf8(sourceText));
        return forms.size() > 1 ? forms.value(n == 1 ? 0 : 1) : forms.value(0);
    }

private:
    // Text id to its forms: one entry for a plain text, several for a plural, singular first.
    QHash<QString, QStringList> m_texts;
};

} // namespace

// Checks the root and each shown descendant through its accessible interface and returns one line
// per fault, so an empty list means that none was found. Widgets without an interface are passed
// over.
QStringList PageAudit::accessibility(QWidget *root)
{
    settle();
    QStringList faults;
    QHash<QString, QWidget *> names; // role and name of the controls seen
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // findChildren() does not include the root itself.
    widgets.prepend(root);
    for (QWidget *widget : qAsConst(widgets)) {
        if (!showing(widget, root))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface)
            continue;
        const QAccessible::Role role = iface->role();
        const QString name = iface->text(QAccessible::Name).trimmed();
        // Must come before the isControl() test: the widgets it is after often have a role that
        // the test would skip.
        if (takesClicksSilently(widget, role))
            faults << describe(widget) + QStringLiteral(": takes clicks, but is no button, link or list item");
        if (!isControl(role))
            continue;
        if (name.isEmpty()) {
            faults << describe(widget) + QStringLiteral(": no name");
            continue;
        }
        // A disabled control offers nothing to do, rightly.
        if (isClickable(role) && role != QAccessible::ComboBox && !iface->state().disabled) {
            QAccessibleActionInterface *actions = iface->actionInterface();
            if (!actions || actions->actionNames().isEmpty())
                faults << describe(widget) + QStringLiteral(": \"%1\" can be pressed, but offers no action").arg(name);
        }
        // A choice is read with what is chosen.
        if (role == QAccessible::ComboBox && widget->property("currentIndex").toInt() >= 0
            && iface->text(QAccessible::Value).isEmpty())
            faults << describe(widget) + QStringLiteral(": \"%1\" does not say what is chosen").arg(name);
        // Read by property name, so a widget of any class with a "checkable" property is covered
        // without a cast; where there is no such property the value is false.
        if (widget->property("checkable").toBool() && !iface->state().checkable)
            faults << describe(widget) + QStringLiteral(": \"%1\" is a toggle, but does not say so").arg(name);
        // Role and name form the key together: a button and a link may share a name, two buttons
        // may not. The first holder stays in the table, and each later one is reported against it.
        const QString key = QString::number(int(role)) + QLatin1Char('/') + name;
        if (QWidget *other = names.value(key)) {
            faults << describe(widget) + QStringLiteral(": \"%1\" is also the name of %2").arg(name, describe(other));
        } else {
            names.insert(key, widget);
        }
    }
    return faults;
}

namespace {

// The columns of `widget`'s picture that differ from its background: where
// its text is drawn.
QPair<int, int> inkColumns(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    if (image.isNull())
        return {-1, -1};
    // One pixel at the left edge, half way down, stands for the whole background, so ink that
    // reached that spot would upset the result. A pixel counts as ink when its grey level is more
    // than 60 away (of 255), which leaves faint shading out.
    const QRgb background = image.pixel(0, image.height() / 2);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qGray(pixel) - qGray(background)) > 60) {
                if (first < 0)
                    first = x;
                last = x;
                // One such pixel settles the column. `first` is set once and `last` moves along;
                // both stay -1 when nothing is drawn, which callers test for.
                break;
            }
        }
    }
    return {first, last};
}

// A label's text starts on its padding's edge, as the fields and rows around
// it do: nothing indents it further (measured from its pixels).
QStringList indentFaults(QLabel *label)
{
    const QString text = label->text();
    // With markup, text() is not what is drawn, so neither its leading blanks nor its width could
    // be compared with the pixels.
    if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
        return {};
    // Resolves the alignment for the layout direction: a label aligned left becomes aligned right
    // in a right to left layout, so the gap is measured at the end where its text starts.
    const Qt::Alignment side = QStyle::visualAlignment(label->layoutDirection(), label->alignment())
                             & Qt::AlignHorizontal_Mask;
    if (side & Qt::AlignHCenter)
        return {};
    const QPair<int, int> ink = inkColumns(label);
    if (ink.first < 0)
        return {};
    const QRect room = label->contentsRect();
    // Spaces at that end take room without ink.
    static const QRegularExpression leading(QStringLiteral("^\\s*")), trailing(QStringLiteral("\\s*$"));
    const QString blank = (side & Qt::AlignRight ? trailing : leading).match(text).captured();
    // With the contents starting at 8, ink at 20 and no blanks, the gap is 20 - 8 = 12 px and is
    // reported. Up to 3 px pass, since a letter's ink seldom begins exactly at its origin.
    const int gap = (side & Qt::AlignRight ? room.right() - ink.second : ink.first - room.left())
                  - label->fontMetrics().horizontalAdvance(blank);
    if (gap <= 3)
        return {};
    return {describe(label) + QStringLiteral(": \"%1\" starts %2 px inside its edge").arg(text).arg(gap)};
}

// A push button's text fits inside its padding, and the button is as high
// as it asks to be.
QStringList buttonFaults(QPushButton *button)
{
    QString text = button->text();
    if (text.isEmpty())
        return {};
    QStringList faults;
    // The style is asked for the room it leaves to the contents, with an option that carries this
    // button's size, state and font, so padding from a style sheet counts too.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The mnemonic mark is not drawn as a character, so it must not add to the measured width.
    text.remove(QLatin1Char('&'));
    int width = button->fontMetrics().horizontalAdvance(text);
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    if (width > room.width() + 1)
        faults << describe(button)
                + QStringLiteral(": \"%1\" is clipped (%2 px of text in %3 px)").arg(text).arg(width).arg(room.width());
    const int high = button->minimumSizeHint().height();
    // One pixel too few is tolerated, for the height as for the width above, so rounding raises no
    // fault.
    if (button->height() + 1 < high)
        faults << describe(button) + QStringLiteral(": \"%1\" is squashed (%2 px high of %3)").arg(text).arg(button->height()).arg(high);
    return faults;
}

} // namespace

// One pass checks each shown descendant by itself and gathers the controls; a second compares
// those controls in pairs. The root is not checked itself, and the text must already be the one to
// be measured.
QStringList PageAudit::layout(QWidget *root)
{
    settle();
    QStringList faults;
    QList<QWidget *> controls;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : qAsConst(widgets)) {
        if (!showing(widget, root))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString text = label->text();
            if (!label->wordWrap() && !text.isEmpty() && label->textFormat() != Qt::RichText
                && !Qt::mightBeRichText(text)) {
                // On a single line the full advance must fit in the contents rectangle, which
                // excludes margins and frame, with 1 px to spare.
                const int width = label->fontMetrics().horizontalAdvance(text);
                const QRect room = label->contentsRect();
                if (width > room.width() + 1)
                    faults << describe(widget)
                            + QStringLiteral(": \"%1\" is clipped (%2 px of text in %3 px)")
                                  .arg(text)
                                  .arg(width)
                                  .arg(room.width());
            } else if (label->wordWrap() && !text.isEmpty()) {
                // Wrapped, its lines must fit its height.
                const QRect room = label->contentsRect();
                // Breaks the text at the label's width and returns the room the lines really need,
                // which may be taller than the rectangle passed in. Text set as rich is measured
                // as an empty string, as its tags would count as words.
                const QRect lines = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap,
                                                                      label->textFormat() == Qt::RichText
                                                                          ? QString()
                                                                          : text);
                if (lines.height() > room.height() + 2)
                    faults << describe(widget)
                            + QStringLiteral(": \"%1\" is cut off below (%2 px of lines in %3 px)")
                                  .arg(text)
                                  .arg(lines.height())
                                  .arg(room.height());
            }
            faults += indentFaults(label);
        }
        if (auto *button = qobject_cast<QPushButton *>(widget))
            faults += buttonFaults(button);
        if (auto *bar = qobject_cast<QScrollBar *>(widget)) {
            // Equal ends leave the handle nowhere to go, so a bar that shows then only takes up
            // room.
            if (bar->minimum() == bar->maximum())
                faults << describe(widget) + QStringLiteral(": a scroll bar with nothing to scroll");
        }
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        const bool control = iface && isControl(iface->role()) && iface->role() != QAccessible::Dialog;
        if (control)
            controls << widget;
        // Beside the window's edge, cut off: pages scroll up and down only.
        if (control || qobject_cast<QLabel *>(widget)) {
            // right() is the last column inside the rectangle: in a window 360 px wide, 359 still
            // fits and 360 is over the side.
            const QRect inWindow(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
            if (inWindow.left() < 0 || inWindow.right() >= widget->window()->width())
                faults << describe(widget)
                        + QStringLiteral(": runs over the window's side (%1 to %2 of %3 px)")
                              .arg(inWindow.left())
                              .arg(inWindow.right())
                              .arg(widget->window()->width());
        }
    }
    // Two controls overlap when their rectangles in the window meet, unless
    // one holds the other.
    for (int i = 0; i < controls.size(); ++i) {
        // Starting after i compares each pair once and never a control with itself.
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls.at(i);
            QWidget *b = controls.at(j);
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // What shows of each: scrolled out of the viewport, or under a
            // toolbar drawn over the page, is not on top of anything.
            const QRegion ra = a->visibleRegion().translated(a->mapTo(a->window(), QPoint(0, 0)));
            // visibleRegion() is in the widget's own coordinates, so both regions are moved to
            // their window's before they are compared.
            const QRegion rb = b->visibleRegion().translated(b->mapTo(b->window(), QPoint(0, 0)));
            // Coordinates from two different windows say nothing about each other, hence the test
            // for the same window.
            if (a->window() == b->window() && ra.intersects(rb))
                faults << describe(a) + QStringLiteral(" overlaps ") + describe(b);
        }
    }
    return faults;
}

namespace {

// Each text id's translation, or its plural forms, as the catalogue
// `tsFile` has them; empty when it cannot be read.
QHash<QString, QStringList> catalogueTexts(const QString &tsFile)
{
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QStringList> texts;
    QXmlStreamReader xml(&file);
    QString id;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            // The id and this flag hold until the next message element. A plural's translation
            // element contains numerusform elements, and readElementText() raises an error on a
            // child element, so the flag keeps such translations from being read as plain text.
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("translation") && !id.isEmpty() && !numerus) {
            texts.insert(id, {xml.readElementText()});
        } else if (xml.name() == QLatin1String("numerusform") && !id.isEmpty()) {
            // The first form creates the list and the others follow in file order, so index 0 is
            // the singular that translate() expects.
            texts[id] << xml.readElementText();
        }
    }
    // A catalogue that breaks off half way gives nothing instead of a partial table, so callers
    // need to test only for an empty one.
    return xml.hasError() ? QHash<QString, QStringList>() : texts;
}

// The same, made longer.
QHash<QString, QStringList> pseudoTexts(const QString &tsFile)
{
    QHash<QString, QStringList> texts = catalogueTexts(tsFile);
    // Changed in place: ids and the number of forms stay the same, and that number is how
    // translate() tells a plural.
    for (QStringList &forms : texts) {
        for (QString &form : forms)
            form = pseudo(form);
    }
    return texts;
}

} // namespace

QTranslator *PageAudit::pseudoTranslator(const QString &tsFile, QObject *parent)
{
    QHash<QString, QStringList> texts = pseudoTexts(tsFile);
    // The parent owns the new translator; the caller still has to install it. An unreadable or
    // empty catalogue gives nullptr.
    return texts.isEmpty() ? nullptr : new PseudoTranslator(std::move(texts), parent);
}

bool PageAudit::writePseudoCatalogue(const QString &tsFile, const QString &outFile)
{
    const QHash<QString, QStringList> texts = pseudoTexts(tsFile);
    QFile out(outFile);
    // The table is tested first, so an unreadable source leaves an existing output file as it was;
    // opening it would already have emptied it.
    if (texts.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
    xml.writeStartElement(QStringLiteral("context"));
    xml.writeTextElement(QStringLiteral("name"), QString());
    // A QHash keeps no order, so the messages may come out in another order than in the source
    // catalogue.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeAttribute(QStringLiteral("id"), it.key());
        // More than one form marks a plural, the same test as in translate(). Readers such as
        // catalogueTexts() need the attribute to look for numerusform elements.
        if (it->size() > 1)
            xml.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
        // The id doubles as the source text, because catalogueTexts() does not keep the original
        // one; lookups go by id.
        xml.writeTextElement(QStringLiteral("source"), it.key());
        if (it->size() > 1) {
            xml.writeStartElement(QStringLiteral("translation"));
            for (const QString &form : *it)
                xml.writeTextElement(QStringLiteral("numerusform"), form);
            xml.writeEndElement();
        } else {
            xml.writeTextElement(QStringLiteral("translation"), it->value(0));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // flush() pushes the buffered bytes out now, so a write that fails, on a full disk for
    // instance, is returned as false instead of passing unnoticed when the file closes.
    return !xml.hasError() && out.flush();
}

QStringList PageAudit::untranslated(QWidget *root, const QString &englishTs)
{
    settle();
    // The English texts that the installed catalogue words otherwise.
    const QHash<QString, QStringList> texts = catalogueTexts(englishTs);
    // Reported as a fault, since an empty list would read as a page with nothing left in English.
    if (texts.isEmpty())
        return {QStringLiteral("cannot read %1").arg(englishTs)};
    QSet<QString> english;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        // Lists are created only when a form is added to them, so there is a first one.
        const QString &text = it->constFirst();
        const QByteArray key = it.key().toUtf8();
        // Left out are plurals, texts of one or two characters, texts with a % (shown with their
        // values filled in) and texts that read the same in both languages. An id without a
        // translation comes back from qtTrId() as the id itself, which differs from the English
        // text, so that text is looked for too.
        if (it->size() == 1 && text.size() > 2 && !text.contains(QLatin1Char('%')) && qtTrId(key.constData()) != text)
            english << text;
    }
    QStringList faults;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!showing(widget, root))
            continue;
        QStringList shown;
        if (auto *label = qobject_cast<QLabel *>(widget))
            shown << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            shown << button->text();
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget))
            shown << iface->text(QAccessible::Name);
        for (const QString &text : qAsConst(shown)) {
            // Only a whole text matches; an English phrase inside a longer string is not found.
            if (english.contains(text))
                faults << describe(widget) + QStringLiteral(": still English: \"%1\"").arg(text);
        }
    }
    // A label's accessible name is normally its text, so the same fault can be noted twice for one
    // widget.
    faults.removeDuplicates();
    return faults;
}

// Expects a page already shown right to left and does not switch the direction itself.
QStringList PageAudit::rightToLeft(QWidget *root)
{
    settle();
    QStringList faults;
    // A time reads as the locale writes it; in right to left a time edit
    // that is not kept left to right inside shows "00:09" for 09:00.
    for (QTimeEdit *edit : root->findChildren<QTimeEdit *>()) {
        if (!showing(edit, root))
            continue;
        // What the edit's own locale and display format make of its time, to compare with the text
        // it shows.
        const QString expected = edit->locale().toString(edit->time(), edit->displayFormat());
        if (edit->text() != expected || edit->layoutDirection() != Qt::LeftToRight)
            faults << describe(edit) + QStringLiteral(": shows \"%1\" for %2 (%3)")
                                           .arg(edit->text(), expected,
                                                edit->layoutDirection() == Qt::LeftToRight ? QStringLiteral("left to right")
                                                                                           : QStringLiteral("mirrored"));
    }
    // A label that fills its row's width has its text on the right.
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // A label narrower than half the page may simply sit where its row puts it, and centred
        // text belongs to neither side, so both are skipped.
        if (!showing(label, root) || label->text().isEmpty() || label->width() < root->width() / 2
            || (label->alignment() & Qt::AlignHCenter))
            continue;
        const QPair<int, int> ink = inkColumns(label);
        if (ink.first < 0)
            continue;
        const int left = ink.first;
        // Columns count from 0, hence the 1: with a width of 300 and the last ink in column 291, 8
        // px stay free.
        const int right = label->width() - 1 - ink.second;
        // With 10 px free on the left and 200 on the right, 18 < 200 is a fault. Text that nearly
        // fills its label, with 10 and 15 px free, passes.
        if (left + 8 < right)
            faults << describe(label) + QStringLiteral(": text on the left in right to left (%1 px from the left, %2 px from the right)")
                                            .arg(left)
                                            .arg(right);
    }
    return faults;
}

