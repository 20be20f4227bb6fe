// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MLISTITEM_H
#define MLISTITEM_H

#include "mwidget.h"

// A row of a list: clickable, and drawn as selected while it is the list's
// current choice.
class MListItem : public MWidget
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
public:
    explicit MListItem(QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // A row of a list one chooses from: a check mark at its end shows it is
    // the choice (not its colour alone), in room kept for it.
    void setMarksChoice(bool marks);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void keepMarkRoom();

    bool m_selected = false;
    bool m_marksChoice = false;
};

#endif
