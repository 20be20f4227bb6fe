// SPDX-License-Identifier: LGPL-2.1-or-later
#include "certificatelistcellcreator.h"

#include "certificatelistmodel.h"
#include "velassert.h"
#include "vellogging.h"

// Measures a sample row once and keeps its height for createCell(). Title and subtitle get a
// letter each so that both lines count; the side text stays empty and adds nothing.
CertificateListCellCreator::CertificateListCellCreator()
{
    CertificateContentItem prototype;
    prototype.createLayout();
    prototype.setTitle(QStringLiteral("X"));
    prototype.setSubtitle(QStringLiteral("X"));
    prototype.setFixedWidth(100);
    size = QSizeF(100, prototype.sizeHint().height());
}

MWidget *CertificateListCellCreator::createCell(const QModelIndex &index, MWidgetRecycler &recycler) const
{
    VEL_ASSERT(index.isValid());
    // The recycler is asked by class name. The cast gives null when it has no such cell, and only
    // then is a new one built and laid out.
    auto *cell = qobject_cast<CertificateContentItem *>(recycler.take(CertificateContentItem::staticMetaObject.className()));
    if (!cell) {
        cell = new CertificateContentItem;
        cell->setMinimumHeight(int(size.height()));
        cell->createLayout();
    }
    // Reused cells still hold the texts of another row, so they are filled here just like new
    // ones.
    updateCell(index, cell);
    return cell;
}

void CertificateListCellCreator::updateCell(const QModelIndex &index, MWidget *cell) const
{
    if (!cell)
        return;
    auto *item = qobject_cast<CertificateContentItem *>(cell);
    if (!item) {
        qCWarning(velWidgets) << Q_FUNC_INFO << "Unexpectable cell got:" << cell->metaObject()->className()
                          << "at index:" << index;
        return;
    }
    const QString primary = index.data(CertificateListModel::PrimaryTextRole).toString();
    const QString secondary = index.data(CertificateListModel::SecondaryTextRole).toString();
    const bool notValidNow = index.data(CertificateListModel::NotValidNowRole).toBool();
    item->setTitle(primary);
    item->setSubtitle(secondary);
    // Both texts empty marks the blank entry that the model puts first. It gets a title of its
    // own, and its validity is ignored.
    if (primary.isEmpty() && secondary.isEmpty()) {
        item->setTitle(qtTrId("qtn_certman::issuer_none"));
        item->setSideText(QString()); // a recycled cell may still say "expired"
    } else {
        item->setSideText(notValidNow ? qtTrId("qtn_certman::expired") : QString());
    }
}
