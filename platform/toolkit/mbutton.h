#ifndef MBUTTON_H
#define MBUTTON_H

#include <QPushButton>

class MButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)
public:
    explicit MButton(QWidget *parent = nullptr);
    explicit MButton(const QString &text, QWidget *parent = nullptr);

    QString styleName() const;
    void setStyleName(const QString &name);
};

#endif
