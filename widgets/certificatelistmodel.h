// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CERTIFICATELISTMODEL_H
#define CERTIFICATELISTMODEL_H

#include <activesynccertificates.h>

#include <QAbstractListModel>
#include <QDateTime>

// The installed client certificates, after a first row that stands for "no
// certificate". Roles: display and user role: primary text; +1 secondary
// text; +2 not valid now (bool); +3 identifier (QByteArray).
class CertificateListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        PrimaryTextRole = Qt::UserRole,
        SecondaryTextRole = Qt::UserRole + 1,
        NotValidNowRole = Qt::UserRole + 2,
        IdentifierRole = Qt::UserRole + 3,
    };

    explicit CertificateListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Whether a certificate valid from `from` until before `to` is invalid at `now`.
    static bool isNotValidAt(const QDateTime &from, const QDateTime &to, const QDateTime &now);

private:
    QList<Activesync::CertificateDetails> m_certificates;
};

#endif
