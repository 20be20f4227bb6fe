// SPDX-License-Identifier: LGPL-2.1-or-later
#include "certificatecontentitem.h"

#include <mlabel.h>
#include <mlocale.h>

#include <QVBoxLayout>

// Sets only the style. Labels are made when first asked for and the layout by createLayout(), so a
// text can be set before the layout exists.
CertificateContentItem::CertificateContentItem(QWidget *parent)
    : MListItem(parent)
{
    setStyleName(QStringLiteral("CommonLargePanelInverted"));
}

// The label is a child of the item, which therefore deletes it. With elide set, a text too long
// for the row is shortened.
MLabel *CertificateContentItem::makeLabel(const char *objectName, const char *styleName, bool elide)
{
    auto *label = new MLabel(this);
    label->setObjectName(QLatin1String(objectName));
    label->setStyleName(QLatin1String(styleName));
    label->setTextElide(elide);
    label->setTextFormat(Qt::PlainText); // names come from certificates
    return label;
}

// Creates the label on the first call and returns the same one afterwards. The setters and
// createLayout() go through here, so they can come in either order.
MLabel *CertificateContentItem::titleLabelWidget()
{
    if (!titleLabel)
        titleLabel = makeLabel("certificateTitle", "CommonSingleTitleInverted", true); // a row, not a heading
    return titleLabel;
}

MLabel *CertificateContentItem::subtitleLabelWidget()
{
    if (!subtitleLabel)
        subtitleLabel = makeLabel("certificateSubtitle", "CommonSubTitleInverted", true);
    return subtitleLabel;
}

MLabel *CertificateContentItem::sideTextLabelWidget()
{
    if (!sideTextLabel)
        sideTextLabel = makeLabel("certificateSideText", "CommonSubTextInverted", false);
    return sideTextLabel;
}

namespace {

// An empty line takes no room: no gap under a title alone ("No certificate").
void setLine(MLabel *label, const QString &text)
{
    // The limit is lifted again for a text that is not empty. Without that, a reused row that once
    // had an empty line would keep it at zero size.
    if (text.isEmpty())
        label->setMaximumSize(0, 0);
    else
        label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    label->setText(text);
}

} // namespace

// Does its work once; later calls return at the check. Labels made earlier by a setter are taken
// over with their text, and missing ones are created here.
void CertificateContentItem::createLayout()
{
    if (layout)
        return;
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleLabelWidget());
    layout->addWidget(subtitleLabelWidget());
    layout->addWidget(sideTextLabelWidget());
    // Lines not yet given take no room either.
    for (MLabel *label : {titleLabel, subtitleLabel, sideTextLabel})
        setLine(label, label->text());
}

// Reading does not create the label: before the first use the title is simply empty. The other two
// getters do the same.
QString CertificateContentItem::title() const
{
    return titleLabel ? titleLabel->text() : QString();
}

void CertificateContentItem::setTitle(const QString &text)
{
    MLabel *label = titleLabelWidget();
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setLine(label, text);
}

QString CertificateContentItem::subtitle() const
{
    return subtitleLabel ? subtitleLabel->text() : QString();
}

void CertificateContentItem::setSubtitle(const QString &text)
{
    setLine(subtitleLabelWidget(), text);
}

QString CertificateContentItem::sideText() const
{
    return sideTextLabel ? sideTextLabel->text() : QString();
}

void CertificateContentItem::setSideText(const QString &text)
{
    setLine(sideTextLabelWidget(), text);
}
