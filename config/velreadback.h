// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELREADBACK_H
#define VELREADBACK_H

#include <Accounts/Account>

#include <QMap>
#include <QObject>
#include <QString>

class QProcess;

// Reads an account back from the database through a connection of its own
// (velplugin-readback, another process): what a write that said it
// succeeded really left there. finished() comes once, after start() returned.
class VelReadBack : public QObject
{
    Q_OBJECT
public:
    static constexpr int BoundMs = 15000;

    explicit VelReadBack(QObject *parent = nullptr);

    // The helper: $VEL_READBACK, else the installed one, else the one built
    // beside this plug-in.
    static QString program();

    void start(Accounts::AccountId id);

    // "SCOPE\tKEY" (SCOPE empty for the global scope) to the value as text.
    using Values = QMap<QString, QString>;

Q_SIGNALS:
    // `found`: the account is in the database, of `provider`.
    void finished(bool found, const QString &provider, const VelReadBack::Values &values);

private:
    void onFinished();

    QProcess *m_process = nullptr;
};

#endif
