// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef TITLEWIDGET_H
#define TITLEWIDGET_H

#include <mstylablewidget.h>

class MButton;
class MLabel;
class MLayout;
class MLinearLayoutPolicy;

// The header of a panel: the service icon, the title, an optional subtitle
// and an optional switch; a content widget may follow below.
class TitleWidget : public MStylableWidget
{
    Q_OBJECT
public:
    TitleWidget(bool withSwitch, const QString &subtitle, QWidget *parent = nullptr);

    // Does nothing when the widget was built without a subtitle.
    void setSubtitle(const QString &subtitle);
    void setContentWidget(QWidget *widget);
    MButton *activationSwitch() const { return m_switch; }
    MLabel *subtitleLabel() const { return m_subtitle; }
    QWidget *contentWidget() const { return m_content; }

private:
    MButton *m_switch = nullptr;
    MLabel *m_subtitle = nullptr;
    QWidget *m_content = nullptr;
    MLayout *m_layout;
    MLinearLayoutPolicy *m_mainPolicy;
    MLinearLayoutPolicy *m_columnPolicy = nullptr; // beside the icon: title, subtitle, content
};

#endif
