// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MPROGRESSINDICATOR_H
#define MPROGRESSINDICATOR_H

#include "mwidget.h"

class QTimer;

// A spinner (or bar) that shows work going on; of unknown duration it turns
// while visible.
class MProgressIndicator : public MWidget
{
    Q_OBJECT
public:
    static const QString spinnerType;
    static const QString barType;

    explicit MProgressIndicator(QWidget *parent = nullptr, const QString &viewType = spinnerType);

    bool unknownDuration() const { return m_unknown; }
    void setUnknownDuration(bool unknown);
    bool isAnimating() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_type;
    bool m_unknown = false;
    int m_angle = 0;
    QTimer *m_timer;
};

#endif
