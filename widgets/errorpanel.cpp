// SPDX-License-Identifier: LGPL-2.1-or-later
#include "errorpanel.h"

#include "panelparts.h"

#include <mbutton.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>

#include <QPainter>

namespace {

// A warning sign drawn in the error colour, so that the failure is not told
// by colour alone.
class WarningIcon : public QWidget
{
public:
    // Shows a failure as a drawn warning sign, a heading, a text, foldable details and a list of
    // action buttons. The constructor builds the whole column once; showError() then only swaps
    // the texts and folds the details, while addAction() appends buttons that outlast each
    // failure. m_detailsText holds the details as given, and setDetailsShown() relies on it to
    // decide whether there is anything to unfold.
    WarningIcon()
    {
        // The drawing below uses fixed vertical positions made for this height, so the size and
        // those numbers have to change together.
        setFixedSize(56, 56);
        //% "Warning"
        setAccessibleName(qtTrId("qtn_comm::warning"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor error(0xff, 0x8a, 0x3d);
        painter.setPen(QPen(error, 4));
        painter.setBrush(Qt::NoBrush);
        // Half of the 4 pixel pen falls outside the path, so an inset of 3 leaves 1 pixel free at
        // the edge and the ring is not clipped.
        painter.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
        painter.setPen(Qt::NoPen);
        painter.setBrush(error);
        const qreal x = width() / 2.0;
        // The bar runs from 13 to 32 and the dot from 36.5 to 43.5, which leaves a gap of 4.5
        // between them.
        painter.drawRoundedRect(QRectF(x - 3, 13, 6, 19), 3, 3);
        painter.drawEllipse(QPointF(x, 40), 3.5, 3.5);
    }
};

} // namespace

ErrorPanel::ErrorPanel(QWidget *parent)
    : MWidget(parent)
    , m_heading(new MLabel)
    , m_text(new MLabel)
    , m_detailsToggle(new MButton)
    , m_details(new MLabel)
{
    setObjectName(QStringLiteral("errorPanel"));
    auto *layout = new MLayout(this);
    layout->setContentsMargins(0, 24, 0, 0);
    m_policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    m_policy->addItem(new WarningIcon, Qt::AlignCenter);
    // Adds the label to the column as well, so the order of the calls is the order on screen.
    auto addText = [this](MLabel *label, const char *name, const QString &style) {
        label->setObjectName(QLatin1String(name));
        label->setStyleName(style);
        label->setWordWrap(true);
        label->setTextElide(false);
        label->setAlignment(Qt::AlignCenter);
        m_policy->addItem(label);
    };
    addText(m_heading, "errorHeading", QStringLiteral("CommonErrorHeadingInverted"));
    addText(m_text, "errorText", QStringLiteral("CommonQueryText"));
    // A link in a message (where to change an expired password) opens in
    // the browser; only https links are ever put there.
    m_text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_text->setOpenExternalLinks(true);

    m_detailsToggle->setObjectName(QStringLiteral("errorDetailsToggle"));
    m_detailsToggle->setStyleName(QStringLiteral("CommonLinkButtonInverted"));
    m_policy->addItem(m_detailsToggle, Qt::AlignCenter);
    addText(m_details, "errorDetails", QStringLiteral("CommonDetailsTextInverted"));
    // Overrides the centring that addText() has just set.
    m_details->setAlignment(Qt::AlignLeft);
    // Status codes and ids may have no blanks to break at, so a line may break inside a word.
    m_details->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(m_detailsToggle, &MButton::clicked, this, [this] { setDetailsShown(!detailsShown()); });
    setDetailsShown(false);

    // The buttons get a list of their own ahead of the stretch, so that actions added later still
    // land right under the texts.
    auto *actions = new MWidget;
    auto *actionsLayout = new MLayout(actions);
    actionsLayout->setContentsMargins(0, 8, 0, 0);
    m_actionList = new MLinearLayoutPolicy(actionsLayout, Qt::Vertical);
    m_policy->addItem(actions);
    m_policy->addStretch();
}

void ErrorPanel::showError(const QString &heading, const QString &text, const QString &details)
{
    m_heading->setText(heading);
    m_heading->setVisible(!heading.isEmpty());
    m_text->setText(text);
    // Has to be set before setDetailsShown() below, which reads it.
    m_detailsText = details;
    // Each detail on a line of its own, however the label breaks long ones.
    m_details->setText(QString(details).replace(QLatin1Char('\n'), QChar::LineSeparator));
    m_detailsToggle->setVisible(!details.isEmpty());
    setDetailsShown(false);
    // Read out as one: what failed and what to do.
    setAccessibleName(heading);
    setAccessibleDescription(text);
}

MButton *ErrorPanel::addAction(const QString &label, const QString &objectName)
{
    // Only the first button gets true here, as the main action.
    MButton *button = actionButton(label, objectName, m_actions == 0);
    m_actionList->addItem(button);
    ++m_actions;
    return button;
}

QString ErrorPanel::heading() const
{
    return m_heading->text();
}

QString ErrorPanel::text() const
{
    return m_text->text();
}

QString ErrorPanel::details() const
{
    // The text as it was passed in; the label's copy has its newlines replaced by line separators.
    return m_detailsText;
}

bool ErrorPanel::detailsShown() const
{
    // Reads the label's own flag, so the answer holds even while the panel is not on screen.
    return !m_details->isHidden();
}

void ErrorPanel::setDetailsShown(bool shown)
{
    // Empty details stay hidden even when asked for.
    m_details->setVisible(shown && !m_detailsText.isEmpty());
    m_detailsToggle->setText(shown ?
                                   //% "Hide details"
                                   qtTrId("qtn_comm::hide_details")
                                   //% "Show details"
                                   : qtTrId("qtn_comm::show_details"));
}
