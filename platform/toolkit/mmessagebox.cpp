// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mmessagebox.h"

#include "mlabel.h"

// Builds a dialog around one centred, word-wrapped label, which holds the text itself, and sets
// the accessible name from it when there is no title.
MMessageBox::MMessageBox(const QString &title, M::StandardButtons buttons, QWidget *parent)
    : MMessageBox(title, QString(), buttons, parent)
{
}

MMessageBox::MMessageBox(const QString &title, const QString &text, M::StandardButtons buttons, QWidget *parent)
    : MDialog(title, buttons, parent)
    , m_text(new MLabel(text))
{
    m_text->setObjectName(QStringLiteral("mMessageBoxText"));
    m_text->setStyleName(QStringLiteral("CommonQueryText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_text);
    nameByText();
}

QString MMessageBox::text() const
{
    return m_text->text();
}

void MMessageBox::setText(const QString &text)
{
    m_text->setText(text);
    // The accessible name can be a copy of the text, so it must be set again after each change.
    nameByText();
}

void MMessageBox::nameByText()
{
    // A question without a title is named by what it asks.
    setAccessibleName(title().isEmpty() ? m_text->text() : QString());
}
