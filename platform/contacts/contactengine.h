// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CONTACTENGINE_H
#define CONTACTENGINE_H

#include <QContactManagerEngine>
#include <QContactManagerEngineFactory>

// A read-only contact back-end whose contacts come from a seed file named by
// the environment variable VEL_CONTACTS_<NAME> (upper case), one contact a
// line: "<sync target> <Contact|Group>". Without a file it holds none.
class VelContactEngine : public QtContacts::QContactManagerEngine
{
    Q_OBJECT
public:
    VelContactEngine();

    QString managerName() const override;
    int managerVersion() const override { return 1; }
    QList<QtContacts::QContactId> contactIds(const QtContacts::QContactFilter &filter,
                                             const QList<QtContacts::QContactSortOrder> &sortOrders,
                                             QtContacts::QContactManager::Error *error) const override;
    QList<QtContacts::QContact> contacts(const QtContacts::QContactFilter &filter,
                                         const QList<QtContacts::QContactSortOrder> &sortOrders,
                                         const QtContacts::QContactFetchHint &fetchHint,
                                         QtContacts::QContactManager::Error *error) const override;
    bool isFilterSupported(const QtContacts::QContactFilter &) const override { return true; }

private:
    QList<QtContacts::QContact> m_contacts;
};

class VelContactEngineFactory : public QtContacts::QContactManagerEngineFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QT_CONTACT_MANAGER_ENGINE_INTERFACE FILE "enginemetadata.json")
public:
    QtContacts::QContactManagerEngine *engine(const QMap<QString, QString> &parameters,
                                              QtContacts::QContactManager::Error *error) override;
    QString managerName() const override;
};

#endif
