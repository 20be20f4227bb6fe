// SPDX-License-Identifier: LGPL-2.1-or-later
#include "queryprogresspanel.h"

#include "errorpanel.h"
#include "titlewidget.h"

#include <mbutton.h>
#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mprogressindicator.h>
#include <mseparator.h>
#include <mstylablewidget.h>

// Stacks two bodies under one header, the progress part and the failure part, and swaps them by
// hiding one and showing the other. Both are built here and kept, so a page can go from progress
// to failure and back as often as it retries. The texts of the two are separate: setDescription()
// changes the progress part, showFailure() fills the failure part.
QueryProgressPanel::QueryProgressPanel(const QString &query, const QString &description, QWidget *parent)
    : MWidget(parent)
    , m_cancel(new MButton(qtTrId("qtn_comm::cancel")))
    , m_progress(new MWidget)
    , m_failure(new ErrorPanel)
{
    auto *outer = new MLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new MLinearLayoutPolicy(outer, Qt::Vertical);
    auto *title = new TitleWidget(false, QString());
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    page->addItem(title);
    auto *separator = new MSeparator(nullptr, Qt::Horizontal);
    separator->setStyleName(QStringLiteral("CommonHeaderDividerInverted"));
    page->addItem(separator);
    page->addItem(m_progress);
    page->addItem(m_failure);
    // The panel opens on the progress part; both sit in the same list, so without this they would
    // show one above the other.
    m_failure->hide();

    auto *layout = new MLayout(m_progress);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    // This stretch and the one after the Cancel button share the spare height, which keeps the
    // block between them in the middle.
    policy->addStretch();

    auto *spinner = new MProgressIndicator(nullptr, MProgressIndicator::spinnerType);
    spinner->setObjectName(QStringLiteral("progressSpinner"));
    spinner->setStyleName(QStringLiteral("CommonLargeSpinnerInverted"));
    spinner->setUnknownDuration(true);
    spinner->setAccessibleName(query); // what it waits for
    policy->addItem(spinner, Qt::AlignCenter);
    // Each call appends to the list at once, so the order of calls is the order on screen. The
    // label is returned for a caller that has to change it later.
    auto addText = [policy](const QString &text, const QString &style) {
        auto *label = new MLabel(text);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextElide(false);
        label->setStyleName(style);
        policy->addItem(label);
        return label;
    };
    addText(query, QStringLiteral("CommonQueryTitle"));
    m_description = addText(description, QStringLiteral("CommonQueryText"));
    m_description->setObjectName(QStringLiteral("progressDescription"));
    // An empty description hides the label but does not leave it out, so setDescription() has
    // something to bring up later.
    m_description->setVisible(!description.isEmpty());
    auto *spacer = new MStylableWidget;
    spacer->setStyleName(QStringLiteral("CommonLargeSpacer"));
    policy->addItem(spacer);

    m_cancel->setStyleName(QStringLiteral("CommonQueryButton"));
    // Cancel belongs to the progress part and disappears with it; once a failure shows, the page
    // relies on the failure panel's actions.
    policy->addItem(m_cancel, Qt::AlignCenter);
    policy->addStretch();
}

void QueryProgressPanel::showFailure(const QString &heading, const QString &text, const QString &details)
{
    // The texts are filled in before the swap, so the failure part never appears with those of an
    // earlier failure.
    m_failure->showError(heading, text, details);
    m_progress->hide();
    m_failure->show();
}

void QueryProgressPanel::showProgress()
{
    // Only visibility changes here: the description still holds its last text, so a retry that
    // starts from another step sets it anew.
    m_failure->hide();
    m_progress->show();
}

void QueryProgressPanel::setDescription(const QString &description)
{
    m_description->setText(description);
    // May be called while the failure shows: the label lies inside the hidden progress part and
    // appears only with it.
    m_description->setVisible(!description.isEmpty());
}
