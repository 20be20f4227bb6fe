// SPDX-License-Identifier: LGPL-2.1-or-later
#include "panelparts.h"

#include <mbutton.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlocale.h>
#include <mseparator.h>
#include <mstylablewidget.h>
#include <mtextedit.h>

// Makes the styled labels, buttons, rows and vertical lists that panels are put together from. The
// widgets returned here are created without a parent, so the caller has to add them to a layout or
// otherwise take them over. The functions that take a host put a layout on it and return the
// policy for the caller to go on filling. The larger pieces use the smaller ones: the password row
// is a toggle row, and a panel's top ends in a separator.
MSeparator *panelSeparator(const QString &styleName)
{
    auto *line = new MSeparator;
    line->setStyleName(styleName);
    return line;
}

MLinearLayoutPolicy *verticalList(QWidget *host)
{
    // The layout installs itself on the host, so the host should come without one.
    auto *layout = new MLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    policy->setContentsMargins(0, 0, 0, 0);
    policy->setSpacing(0);
    return policy;
}

MLabel *fieldLabel(const QString &text, const QString &objectName, Qt::Alignment alignment)
{
    auto *label = new MLabel(text);
    label->setStyleName(QStringLiteral("CommonFieldLabelInverted"));
    label->setObjectName(objectName);
    // The caller chooses only the horizontal side; vertical centring is added here, so the default
    // gives left and vertically centred.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

MButton *actionButton(const QString &label, const QString &objectName, bool main)
{
    auto *button = new MButton(label);
    button->setObjectName(objectName);
    button->setStyleName(main ? QStringLiteral("CommonPrimaryButtonInverted") : QStringLiteral("CommonSingleButtonInverted"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

MLabel *helperLine(const QString &text, const QString &objectName, MTextEdit *field)
{
    auto *label = new MLabel(text);
    label->setStyleName(QStringLiteral("CommonHelperTextInverted"));
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextElide(false);
    // Screen readers get the hint with the field itself, as the label is a separate widget;
    // without a field the label stands alone.
    if (field)
        field->setAccessibleDescription(text);
    return label;
}

MStylableWidget *showPasswordRow(MTextEdit *field, const QString &objectName)
{
    auto *toggle = new MButton;
    // A switch, as every other on-off setting of the pages.
    toggle->setViewType(MButton::switchType);
    toggle->setCheckable(true);
    toggle->setStyleName(QStringLiteral("CommonRightSwitchInverted"));
    toggle->setObjectName(objectName);
    // The field is the connection's context object, so the connection ends with the field and the
    // captured pointer is not used after that. The signal comes only on a change, so nothing here
    // sets the first echo mode: the caller gives the field its password mode, to match a switch
    // that starts off.
    QObject::connect(toggle, &MButton::toggled, field, [field](bool shown) {
        field->setEchoMode(shown ? MTextEditModel::Normal : MTextEditModel::Password);
    });
    //% "Show password"
    return toggleRow(qtTrId("qtn_comm::show_password"), objectName + QStringLiteral("Label"), toggle);
}

// Unlike verticalList(), this leaves the policy's own margins at their defaults and zeroes only
// the layout's.
MLinearLayoutPolicy *panelWithHeader(QWidget *host, QWidget *header)
{
    auto *layout = new MLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    policy->setSpacing(0);
    // With a Minimum vertical policy the size hint is the least height, so a title that wraps is
    // not squeezed to make room for the rest of the panel.
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy->addItem(header);
    policy->addItem(panelSeparator(QStringLiteral("CommonHeaderDividerInverted")));
    return policy;
}

MStylableWidget *toggleRow(const QString &text, const QString &labelName, MButton *toggle, bool elide)
{
    auto *row = new MStylableWidget;
    row->setStyleName(QStringLiteral("CommonPanelInverted"));
    auto *policy = new MLinearLayoutPolicy(new MLayout(row), Qt::Horizontal);
    auto *label = new MLabel(text);
    label->setStyleName(QStringLiteral("CommonSingleTitleInverted"));
    label->setObjectName(labelName);
    label->setTextElide(elide);
    // Eliding and wrapping exclude each other: with elide the text stays on one line and is cut,
    // without it the text is whole and may take several lines.
    label->setWordWrap(!elide);
    if (elide)
        label->setToolTip(text); // the whole text stays reachable
    else
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The label takes the room before the stretch does, and wraps only then.
    policy->addItem(label);
    policy->setStretchFactor(label, 1);
    policy->addStretch(0);
    // The label is a widget of its own, so the toggle needs the text as its name to be announced
    // with it.
    toggle->setAccessibleName(text);
    policy->addItem(toggle, Qt::AlignVCenter);
    return row;
}
