// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mtextedit.h"

#include "minputmethodstate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Builds a text field around a single Qt editor, a QLineEdit or a QPlainTextEdit, chosen once by
// the line mode; the other pointer stays null for the object's life. The remaining methods branch
// on m_line, or go through editor(), to reach the one that exists. The editor's signals and
// filtered events come back here and leave as this class's own signals, while focus given to the
// outer widget passes to the editor. Error state and accessible description share storage, so
// setError() and setAccessibleDescription() have to agree on which text is showing.
MTextEdit::MTextEdit(MTextEditModel::LineMode mode, const QString &text, QWidget *parent)
    : MWidget(parent)
    , m_mode(mode)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (mode == MTextEditModel::SingleLine) {
        m_line = new QLineEdit(text, this);
        m_line->setObjectName(QStringLiteral("mTextEditLine"));
        connect(m_line, &QLineEdit::textChanged, this, &MTextEdit::textChanged);
        m_line->installEventFilter(this);
        layout->addWidget(m_line);
    } else {
        m_multi = new QPlainTextEdit(text, this);
        m_multi->setObjectName(QStringLiteral("mTextEditMulti"));
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            // A multi-line field has no length limit of its own.
            if (m_maxLength >= 0 && m_multi->toPlainText().size() > m_maxLength) {
                // The position is read before setPlainText(), which moves the cursor to the start.
                // With a limit of 5 and "abcdefg" pasted, the cursor at 7 is brought back to 5,
                // the end of "abcde".
                QTextCursor cursor = m_multi->textCursor();
                const int position = std::min(cursor.position(), m_maxLength);
                m_multi->setPlainText(m_multi->toPlainText().left(m_maxLength)); // comes back here once
                cursor.setPosition(position);
                m_multi->setTextCursor(cursor);
                return;
            }
            // After a cut this is reached through the nested call made by setPlainText(), so
            // listeners hear of the shortened text once and not of the overlong one.
            Q_EMIT textChanged();
        });
        m_multi->installEventFilter(this);
        layout->addWidget(m_multi);
    }
    setFocusProxy(editor());
}

QWidget *MTextEdit::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

QString MTextEdit::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void MTextEdit::setText(const QString &text)
{
    // Setting the same text again would still reset the cursor and, in a multi-line field,
    // announce a change that did not happen.
    if (text == this->text())
        return;
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

QString MTextEdit::prompt() const
{
    return m_line ? m_line->placeholderText() : m_multi->placeholderText();
}

void MTextEdit::setPrompt(const QString &prompt)
{
    if (m_line)
        m_line->setPlaceholderText(prompt);
    else
        m_multi->setPlaceholderText(prompt);
}

void MTextEdit::setEchoMode(MTextEditModel::EchoMode mode)
{
    // Kept for a multi-line field too, so echoMode() reports it, though QPlainTextEdit has no echo
    // mode to apply it to.
    m_echo = mode;
    if (!m_line)
        return;
    switch (mode) {
    case MTextEditModel::Normal: m_line->setEchoMode(QLineEdit::Normal); break;
    case MTextEditModel::NoEcho: m_line->setEchoMode(QLineEdit::NoEcho); break;
    case MTextEditModel::Password: m_line->setEchoMode(QLineEdit::Password); break;
    case MTextEditModel::PasswordEchoOnEdit: m_line->setEchoMode(QLineEdit::PasswordEchoOnEdit); break;
    }
}

void MTextEdit::setContentType(M::TextContentType type)
{
    m_contentType = type;
    if (!m_line)
        return;
    // Hints steer an input method's layout; they validate nothing, and a hardware keyboard can
    // still type letters into a number field.
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (type) {
    case M::NumberContentType: hints = Qt::ImhDigitsOnly; break;
    case M::PhoneNumberContentType: hints = Qt::ImhDialableCharactersOnly; break;
    case M::EmailContentType: hints = Qt::ImhEmailCharactersOnly; break;
    case M::UrlContentType: hints = Qt::ImhUrlCharactersOnly; break;
    case M::FreeTextContentType: break;
    }
    m_line->setInputMethodHints(hints);
}

void MTextEdit::setMaxLength(int length)
{
    // Stored before any cut below, because the cut runs the textChanged handler, which compares
    // with the new limit. A limit of 0 empties the field; a negative one lifts it, for which
    // QLineEdit gets its own default of 32767.
    m_maxLength = length;
    if (m_line)
        m_line->setMaxLength(length < 0 ? 32767 : length);
    else if (length >= 0 && m_multi->toPlainText().size() > length)
        m_multi->setPlainText(m_multi->toPlainText().left(length));
}

bool MTextEdit::hasFocus() const
{
    return editor()->hasFocus();
}

void MTextEdit::setAccessibleName(const QString &name)
{
    // QWidget's setter is not virtual, so the editor receives the name only when the call is made
    // through MTextEdit.
    QWidget::setAccessibleName(name);
    editor()->setAccessibleName(name);
}

void MTextEdit::setAccessibleDescription(const QString &description)
{
    // Remembered even while an error is showing; the error's message then stays in place, and
    // setError() with an empty message brings this text out.
    m_description = description;
    if (!m_error.isEmpty())
        return;
    QWidget::setAccessibleDescription(description);
    editor()->setAccessibleDescription(description);
}

namespace {

QPixmap warningSign()
{
    QPixmap pixmap(24, 24);
    // A new pixmap's contents are undefined, so the corners around the disc have to be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor error(0xff, 0x8a, 0x3d);
    painter.setPen(Qt::NoPen);
    painter.setBrush(error);
    painter.drawEllipse(QRectF(1, 1, 22, 22));
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(10.5, 5, 3, 9), 1.5, 1.5);
    painter.drawEllipse(QPointF(12, 17.5), 1.8, 1.8);
    return pixmap;
}

} // namespace

void MTextEdit::setError(const QString &message)
{
    const QString description = m_description;
    m_error = message;
    QWidget *field = editor();
    // Goes to QWidget's setter directly: this class's own would store the error message in
    // m_description and lose the text to restore.
    QWidget::setAccessibleDescription(message.isEmpty() ? description : message);
    field->setAccessibleDescription(message.isEmpty() ? description : message);
    field->setProperty("error", !message.isEmpty());
    // Style sheet rules that select on a property are matched when a widget is polished, so a
    // changed "error" value shows only after this round.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
    if (!m_line)
        return;
    // Made at the first call, even one with an empty message, and kept afterwards; later calls
    // just show or hide it.
    if (!m_errorSign) {
        m_errorSign = new QLabel(m_line);
        m_errorSign->setObjectName(QStringLiteral("mTextEditErrorSign"));
        m_errorSign->setPixmap(warningSign());
        // The sign lies over the line edit, so clicks on it must fall through to place the cursor.
        m_errorSign->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_errorSign->setAccessibleName(qtTrId("qtn_comm::warning"));
    }
    m_errorSign->setVisible(!message.isEmpty());
    // Has to follow setVisible(), since the room left for the text depends on whether the sign is
    // hidden.
    placeErrorSign();
}

void MTextEdit::placeErrorSign()
{
    if (!m_errorSign || !m_line)
        return;
    // Worked out for left to right, then mirrored. In a field 200 wide and 40 high, inside.right()
    // is 189 and the sign starts at x 165, y 8; in right to left visualRect() moves it to x 11.
    const QRect inside = m_line->rect().adjusted(0, 0, -10, 0);
    const QRect sign(inside.right() - 24, (m_line->height() - 24) / 2, 24, 24);
    const bool rtl = m_line->layoutDirection() == Qt::RightToLeft;
    m_errorSign->setGeometry(QStyle::visualRect(m_line->layoutDirection(), m_line->rect(), sign));
    // The text keeps clear of the sign, at the field's end.
    const int room = m_errorSign->isHidden() ? 0 : 28;
    m_line->setTextMargins(rtl ? room : 0, 0, rtl ? 0 : room, 0);
}

void MTextEdit::setFocus()
{
    editor()->setFocus(Qt::OtherFocusReason);
}

void MTextEdit::clearFocus()
{
    editor()->clearFocus();
}

bool MTextEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The style sheet gives typed text its colour and the prompt the same;
    // a prompt is a hint, in the theme's secondary colour.
    if (watched == editor()
        && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange || event->type() == QEvent::Show)
        && editor()->palette().color(QPalette::PlaceholderText) != QColor(PromptColor)) {
        // The colour comparison in the condition lets this run only when there is something to
        // change, so setting the palette does not set off the same work again.
        QWidget *field = editor();
        QPalette palette = field->palette();
        palette.setColor(QPalette::PlaceholderText, PromptColor);
        field->setPalette(palette);
    }
    // The sign is placed by hand and not by a layout, so it must follow the field's size and
    // direction. In a multi-line field m_line is null and never matches.
    if (watched == m_line && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeErrorSign();
    if (watched == editor() && event->type() == QEvent::FocusIn)
        Q_EMIT gainedFocus(static_cast<QFocusEvent *>(event)->reason());
    if (watched == editor() && event->type() == QEvent::FocusOut)
        Q_EMIT lostFocus(static_cast<QFocusEvent *>(event)->reason());
    if (watched == m_line && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An invalid value, meaning nobody set the attribute, counts as enabled; only an
            // explicit false holds the signal back.
            const QVariant enabled = MInputMethodState::instance()->extendedAttribute(
                m_toolbar, QStringLiteral("/keys"), QStringLiteral("actionKey"), QStringLiteral("enabled"));
            if (!enabled.isValid() || enabled.toBool())
                Q_EMIT returnPressed();
            // Return is consumed even when the action key is disabled, so neither the line edit
            // nor a parent, such as a dialog with a default button, acts on it.
            return true;
        }
    }
    // Focus, polish and resize events are only observed: the base returns false, and the editor
    // handles them as usual.
    return MWidget::eventFilter(watched, event);
}
