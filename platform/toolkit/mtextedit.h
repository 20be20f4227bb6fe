// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MTEXTEDIT_H
#define MTEXTEDIT_H

#include "mwidget.h"

#include <QColor>

class QLineEdit;
class QPlainTextEdit;

class MTextEditModel
{
public:
    enum LineMode { SingleLine = 0, MultiLine = 1 };
    enum EchoMode { Normal, NoEcho, Password, PasswordEchoOnEdit };
};

namespace M {
enum TextContentType { FreeTextContentType, NumberContentType, PhoneNumberContentType, EmailContentType, UrlContentType };
}

// A text field, single- or multi-line. Return in a single-line field acts as
// the virtual keyboard's action key: returnPressed() comes only while the
// attached toolbar's action key is not disabled.
class MTextEdit : public MWidget
{
    Q_OBJECT
public:
    // A prompt's colour: the field labels' grey (7:1 on the field), clearly
    // weaker than typed text.
    static constexpr QRgb PromptColor = 0xffa6a6a6;

    explicit MTextEdit(MTextEditModel::LineMode mode = MTextEditModel::SingleLine, const QString &text = QString(),
                       QWidget *parent = nullptr);

    MTextEditModel::LineMode lineMode() const { return m_mode; }
    QString text() const;
    void setText(const QString &text);
    QString prompt() const;
    void setPrompt(const QString &prompt);

    MTextEditModel::EchoMode echoMode() const { return m_echo; }
    void setEchoMode(MTextEditModel::EchoMode mode);
    M::TextContentType contentType() const { return m_contentType; }
    void setContentType(M::TextContentType type);
    bool inputMethodPredictionEnabled() const { return m_prediction; }
    void setInputMethodPredictionEnabled(bool enabled) { m_prediction = enabled; }
    bool inputMethodAutoCapitalizationEnabled() const { return m_autoCapitalization; }
    void setInputMethodAutoCapitalizationEnabled(bool enabled) { m_autoCapitalization = enabled; }

    bool inputMethodCorrectionEnabled() const { return m_correction; }
    void setInputMethodCorrectionEnabled(bool enabled) { m_correction = enabled; }
    // At most this many characters can be typed or set (-1: no limit).
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    // The attribute extension whose action key this field's Return plays.
    void attachToolbar(int id) { m_toolbar = id; }
    int attachedToolbarId() const { return m_toolbar; }

    // The name and description go to the field that takes the typing too:
    // that is what a screen reader reads when it has the focus.
    void setAccessibleName(const QString &name);
    void setAccessibleDescription(const QString &description);

    // Marks the field as the one an error is about: an error border, a
    // warning sign at its end, and `message` as its accessible description
    // (read out with it). An empty message clears the mark and restores the
    // description the field had.
    void setError(const QString &message);
    bool hasError() const { return !m_error.isEmpty(); }

    bool hasFocus() const;
    void setFocus();
    void clearFocus();
    QWidget *editor() const;

Q_SIGNALS:
    void textChanged();
    void returnPressed();
    void gainedFocus(Qt::FocusReason reason);
    void lostFocus(Qt::FocusReason reason);

private:
    QString m_error;
    QString m_description; // the description an error stands in for
    class QLabel *m_errorSign = nullptr; // over the field's end, not a control of its own
    void placeErrorSign();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MTextEditModel::LineMode m_mode;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    MTextEditModel::EchoMode m_echo = MTextEditModel::Normal;
    M::TextContentType m_contentType = M::FreeTextContentType;
    bool m_prediction = true;
    bool m_autoCapitalization = true;
    bool m_correction = true;
    int m_maxLength = -1;
    int m_toolbar = -1;
};

#endif
