// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MWIDGET_H
#define MWIDGET_H

#include <QWidget>

// A plain widget that carries a style name for the theme.
class MWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)
public:
    explicit MWidget(QWidget *parent = nullptr);

    QString styleName() const;
    void setStyleName(const QString &name);
};

#endif
