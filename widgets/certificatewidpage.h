// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CERTIFICATEWIDPAGE_H
#define CERTIFICATEWIDPAGE_H

#include "velwidgetpage.h"

#include <QModelIndex>

class CertificateListCellCreator;
class CertificateListModel;
class MLabel;
class MList;

// The client certificates installed on the device, to choose the one the
// account presents; the first row is "no certificate".
class CertificateWidPage : public VelWidgetPage
{
    Q_OBJECT
public:
    CertificateWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

    QString selectedCertificate() const { return m_selected; }
    void recreateCellCreator();
    MList *list() const { return m_list; }

public Q_SLOTS:
    // Shows the stored certificate as chosen: Save without a tap keeps it.
    void updateAppearance() override;
    void onCertificateClicked(const QModelIndex &index);

private:
    MLabel *m_header;
    MList *m_list;
    CertificateListModel *m_model;
    MLabel *m_noneInstalled; // shown while the list holds only the row of no certificate
    CertificateListCellCreator *m_cellCreator = nullptr;
    QString m_selected;
};

#endif
