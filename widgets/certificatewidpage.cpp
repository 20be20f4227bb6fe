// SPDX-License-Identifier: LGPL-2.1-or-later
#include "certificatewidpage.h"

#include "panelparts.h"

#include <certificatelistcellcreator.h>
#include <certificatelistmodel.h>
#include <vellogging.h>

#include <mlabel.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlist.h>

#include <QItemSelectionModel>
#include <mseparator.h>

// Sets up the list and keeps the choice in m_selected. The model is a child of the list and is
// deleted with it, which needs m_list to be declared before m_model. updateAppearance() comes last
// because it searches the model and uses the list's selection.
CertificateWidPage::CertificateWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent)
    : VelWidgetPage(settings, account, parent)
    , m_header(new MLabel(qtTrId("qtn_conn::select_client_cert")))
    , m_list(new MList(this))
    , m_model(new CertificateListModel(m_list))
{
    auto *layout = new MLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    policy->setSpacing(0);
    m_header->setStyleName(QStringLiteral("CommonHeaderInverted"));
    m_header->setWordWrap(true);
    policy->addItem(m_header);
    policy->addItem(panelSeparator(QStringLiteral("CommonHeaderDividerInverted")));

    m_list->setOptimizationFlag(MList::DontCallCreateCellDuringUpdate, false);
    m_list->filtering()->setEnabled(false);
    m_list->setShowGroups(false);
    m_list->setIndexDisplayMode(MList::Floating);
    // Comes before the model is set, so that the list has a creator for its cells once there are
    // rows.
    recreateCellCreator();
    m_list->setItemModel(m_model);
    m_list->setSelectionMode(MList::SingleSelection);
    const bool res = connect(m_list, &MList::itemClicked, this, &CertificateWidPage::onCertificateClicked);
    VEL_ASSERT(res);
    policy->addItem(m_list);
    policy->setStretchFactor(m_list, 0);
    //% "No client certificates are installed on this device."
    m_noneInstalled = helperLine(qtTrId("qtn_asnc::no_client_certificates"), QStringLiteral("noCertificatesLabel"));
    policy->addItem(m_noneInstalled);
    // Row 0 is always there and is no certificate: a count of 1 shows the note, a count of 2 hides
    // it.
    auto showNoneInstalled = [this] { m_noneInstalled->setVisible(m_model->rowCount() <= 1); };
    connect(m_model, &QAbstractItemModel::modelReset, this, showNoneInstalled);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, showNoneInstalled);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, showNoneInstalled);
    // The model was filled in its constructor, before these connections, so the first state has to
    // be set by hand.
    showNoneInstalled();
    policy->addStretch(); // a short list stays at the top
    updateAppearance();
}

// Returns to the stored choice, dropping a tap not yet saved, and selects the first row with the
// same identifier. If no row matches, the selection is cleared but m_selected keeps the stored
// identifier, so a certificate that is not in the list is not lost by merely opening the page.
void CertificateWidPage::updateAppearance()
{
    m_selected = readStringSetting(VelUtils::Key::Certificate, settings, account);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.data(CertificateListModel::IdentifierRole).toString() == m_selected) {
            m_list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
    m_list->selectionModel()->clearSelection();
}

// Only remembers the identifier of the row; storing it is left to whoever reads
// selectedCertificate(). An invalid index leaves the earlier choice in place.
void CertificateWidPage::onCertificateClicked(const QModelIndex &index)
{
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        qCWarning(velWidgets) << Q_FUNC_INFO << "index is invalid";
        return;
    }
    // Asks the model the index belongs to, since a row number has a meaning only there.
    m_selected = index.model()->data(index, CertificateListModel::IdentifierRole).toString();
}

// Gives the list a new creator, which measures its sample cell afresh; m_cellCreator then points
// to the latest one. The list must exist, so the constructor calls this after creating it.
void CertificateWidPage::recreateCellCreator()
{
    if (!m_list) {
        qCWarning(velWidgets) << Q_FUNC_INFO << "there is no certList!";
        return;
    }
    auto *creator = new CertificateListCellCreator;
    m_cellCreator = creator;
    if (m_list->cellCreator() != creator)
        m_list->setCellCreator(creator);
}
