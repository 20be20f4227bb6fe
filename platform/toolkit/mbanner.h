// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MBANNER_H
#define MBANNER_H

#include "mscenewindow.h"

class QLabel;

// A short notice laid over the top of a window until it disappears.
class MBanner : public MSceneWindow
{
    Q_OBJECT
public:
    explicit MBanner(QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    QString iconId() const { return m_iconId; }
    void setIconID(const QString &iconId);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_icon;
    QLabel *m_title;
    QString m_iconId;
};

#endif
