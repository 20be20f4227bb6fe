// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MIMAGEWIDGET_H
#define MIMAGEWIDGET_H

#include "mwidget.h"

// Shows an icon of the theme by id. The icons are drawn here: "icon-m-service-vel",
// "icon-m-common-drilldown-arrow-inverse", "icon-error"; an unknown id shows nothing.
class MImageWidget : public MWidget
{
    Q_OBJECT
public:
    explicit MImageWidget(const QString &imageId = QString(), QWidget *parent = nullptr);

    QString image() const { return m_id; }
    void setImage(const QString &imageId);
    static bool isKnownImage(const QString &imageId);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_id;
};

#endif
