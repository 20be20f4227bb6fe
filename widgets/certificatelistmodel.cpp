// SPDX-License-Identifier: LGPL-2.1-or-later
#include "certificatelistmodel.h"

#include "vellogging.h"

// Reads the certificates once. If that fails, the error is logged and the model goes on with what
// the list holds. The blank entry is prepended afterwards, so row 0 exists in either case, and the
// certificate first in the list moves to row 1.
CertificateListModel::CertificateListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    if (!Activesync::getInstalledClientCertificatesInfo(m_certificates))
        qCCritical(velWidgets) << "CertificateListModel(): Can't get installed certificates";
    m_certificates.prepend(Activesync::CertificateDetails());
}

int CertificateListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_certificates.size();
}

// The start counts as valid, the end does not: from 10:00 to 12:00, a certificate is valid at
// 10:00 and invalid at 12:00.
bool CertificateListModel::isNotValidAt(const QDateTime &from, const QDateTime &to, const QDateTime &now)
{
    return now < from || now >= to;
}

QVariant CertificateListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_certificates.size())
        return QVariant();
    const Activesync::CertificateDetails &details = m_certificates.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case PrimaryTextRole:
        return details.primaryText;
    case SecondaryTextRole:
        return details.secondaryText;
    case NotValidNowRole:
        // Worked out from the clock at each request, so the answer can change without any signal
        // from the model.
        return isNotValidAt(details.validFrom, details.validTo, QDateTime::currentDateTime());
    case IdentifierRole:
        return details.identifier;
    default:
        return QVariant();
    }
}
