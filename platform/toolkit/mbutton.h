// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MBUTTON_H
#define MBUTTON_H

#include <QPushButton>

class MButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)
    Q_PROPERTY(QString viewType READ viewType WRITE setViewType)
public:
    explicit MButton(QWidget *parent = nullptr);
    explicit MButton(const QString &text, QWidget *parent = nullptr);

    QString styleName() const;
    void setStyleName(const QString &name);

    // How the button looks: a push button, an on/off switch or a check box.
    static const QString defaultType;
    static const QString switchType;
    static const QString checkboxType;
    QString viewType() const;
    void setViewType(const QString &type);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // A switch without text is drawn as a track and a knob, a check box
    // without text as a box with a tick; the rest as the theme says.
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawnByHand() const;
};

#endif
