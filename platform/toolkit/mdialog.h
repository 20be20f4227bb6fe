// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MDIALOG_H
#define MDIALOG_H

#include "mnamespace.h"

#include <QDialog>
#include <QMap>

class MButton;
class MLabel;
class QBoxLayout;
class QVBoxLayout;

// A dialog with a title, a central widget and standard buttons. Its result is
// a button code: Accepted (0x400, the OK code) or Rejected (0x400000, the
// Cancel code) for accept() and reject(); buttons that accept (OK, Yes, Save,
// Done) accept, the others (Cancel, No) reject.
class MDialog : public QDialog
{
    Q_OBJECT
public:
    enum DialogCode { Accepted = M::OkButton, Rejected = M::CancelButton };

    explicit MDialog(QWidget *parent = nullptr);
    MDialog(const QString &title, M::StandardButtons buttons, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);

    QWidget *centralWidget() const { return m_central; }
    // Takes ownership; the old central widget is deleted.
    void setCentralWidget(QWidget *widget);

    MButton *addButton(M::StandardButton button);
    MButton *button(M::StandardButton button) const { return m_buttons.value(button); }
    // The button that Enter presses and that has the focus when the dialog
    // opens; without one, the first button.
    void setDefaultButton(M::StandardButton button);

    // A system dialog stays above every window of the application.
    bool isSystem() const { return m_system; }
    void setSystem(bool system);

    static bool isAcceptButton(M::StandardButton button);

    // Shown without blocking (never a nested event loop); when it is done it
    // stays for the next appearance (KeepWhenDone) or goes.
    enum DeletionPolicy { KeepWhenDone, DestroyWhenDone };
    void appear(DeletionPolicy policy = KeepWhenDone);

public Q_SLOTS:
    void accept() override;
    void reject() override;
    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Side by side when the buttons' texts fit the dialog's width, else one
    // under the other, each as wide as the dialog.
    void arrangeButtons();

    MLabel *m_title;
    QWidget *m_central = nullptr;
    QVBoxLayout *m_layout;
    QBoxLayout *m_buttonLayout;
    QMap<M::StandardButton, MButton *> m_buttons;
    bool m_system = false;
    DeletionPolicy m_policy = KeepWhenDone;
    M::StandardButton m_default = M::NoStandardButton;
};

#endif
