// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CERTIFICATELISTCELLCREATOR_H
#define CERTIFICATELISTCELLCREATOR_H

#include "certificatecontentitem.h"

#include <mcellcreator.h>

// Cells of the certificate list, from CertificateListModel.
class CertificateListCellCreator : public MAbstractCellCreator<CertificateContentItem>
{
public:
    // Measures a sample cell, whose height becomes the minimum for new cells.
    CertificateListCellCreator();

    MWidget *createCell(const QModelIndex &index, MWidgetRecycler &recycler) const override;
    // Overwrites all three texts; a null cell or one of another class is left alone.
    void updateCell(const QModelIndex &index, MWidget *cell) const override;
};

#endif
