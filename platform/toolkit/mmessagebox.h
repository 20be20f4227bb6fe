// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MMESSAGEBOX_H
#define MMESSAGEBOX_H

#include "mdialog.h"

class MLabel;

// A dialog with a title, a text and standard buttons.
class MMessageBox : public MDialog
{
    Q_OBJECT
public:
    explicit MMessageBox(const QString &title = QString(), M::StandardButtons buttons = M::OkButton,
                         QWidget *parent = nullptr);
    MMessageBox(const QString &title, const QString &text, M::StandardButtons buttons = M::OkButton,
                QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

private:
    void nameByText();

    MLabel *m_text;
};

#endif
