// SPDX-License-Identifier: LGPL-2.1-or-later
#include "contactengine.h"

#include <QContactSyncTarget>
#include <QContactType>
#include <QFile>

using namespace QtContacts;

// Fills an in-memory contact list once, in the constructor, and answers queries by scanning it.
// contactIds() and contacts() run the same testFilter() over the same list, so for one filter they
// agree in content and in order, which is that of the seed file because the sort orders are
// ignored. The factory creates a new engine, which reads the seed again, on each call.
VelContactEngine::VelContactEngine()
{
    const QByteArray variable = QByteArray("VEL_CONTACTS_") + QByteArray(VEL_CONTACTS_MANAGER).toUpper();
    QFile seed(QString::fromLocal8Bit(qgetenv(variable.constData())));
    if (seed.fileName().isEmpty() || !seed.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    int next = 1;
    while (!seed.atEnd()) {
        // simplified() strips the newline and collapses runs of blanks, so "  work   Group" still
        // gives two fields. Lines with any other number of fields are skipped and use up no id.
        const QList<QByteArray> fields = seed.readLine().simplified().split(' ');
        if (fields.size() != 2)
            continue;
        QContact contact;
        // Ids count accepted lines from 1, so a line inserted in the seed file shifts the ids of
        // the contacts after it.
        contact.setId(QContactId(managerUri(), QByteArray::number(next++)));
        QContactSyncTarget target;
        target.setSyncTarget(QString::fromUtf8(fields.at(0)));
        contact.saveDetail(&target);
        QContactType type;
        // Only the exact word "Group" makes a group; any other second field, "group" included,
        // makes a contact.
        type.setType(fields.at(1) == "Group" ? QContactType::TypeGroup : QContactType::TypeContact);
        contact.saveDetail(&type);
        m_contacts.append(contact);
    }
}

QString VelContactEngine::managerName() const
{
    return QStringLiteral(VEL_CONTACTS_MANAGER);
}

QList<QContactId> VelContactEngine::contactIds(const QContactFilter &filter, const QList<QContactSortOrder> &,
                                               QContactManager::Error *error) const
{
    QList<QContactId> ids;
    for (const QContact &contact : m_contacts) {
        if (testFilter(filter, contact))
            ids.append(contact.id());
    }
    *error = QContactManager::NoError;
    return ids;
}

QList<QContact> VelContactEngine::contacts(const QContactFilter &filter, const QList<QContactSortOrder> &,
                                           const QContactFetchHint &, QContactManager::Error *error) const
{
    QList<QContact> found;
    for (const QContact &contact : m_contacts) {
        if (testFilter(filter, contact))
            found.append(contact);
    }
    *error = QContactManager::NoError;
    return found;
}

QContactManagerEngine *VelContactEngineFactory::engine(const QMap<QString, QString> &,
                                                       QContactManager::Error *error)
{
    *error = QContactManager::NoError;
    return new VelContactEngine;
}

QString VelContactEngineFactory::managerName() const
{
    return QStringLiteral(VEL_CONTACTS_MANAGER);
}
