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
    static constexpr int DefaultBoundMs = 15000;
    // More than any account holds: the rest is not read.
    static constexpr qint64 MaxOutputBytes = 16 * 1024 * 1024;

    enum class Result {
        Found,   // the account is in the database, as `values` says
        Missing, // the database holds no account of that id
        Failed,  // the helper could not say (problem() says why)
    };
    Q_ENUM(Result)

    explicit VelReadBack(QObject *parent = nullptr);

    // The helper: $VEL_READBACK, else the installed one, else the one built
    // beside this plug-in.
    static QString program();
    void setBoundMs(int ms) { m_boundMs = ms; }

    void start(Accounts::AccountId id);
    // Why the last read-back failed, for the log and the details.
    QString problem() const { return m_problem; }

    // "SCOPE\tKEY" (SCOPE empty for the global scope) to the value as text
    // (ReadBackFormat::valueText).
    using Values = QMap<QString, QString>;
    // Reads the helper's output; false when it is not what the helper prints.
    static bool parse(const QByteArray &output, QString *provider, Values *values);

Q_SIGNALS:
    // `provider` and `values` only with Result::Found.
    void finished(VelReadBack::Result result, const QString &provider, const VelReadBack::Values &values);

private:
    void onFinished();

    QProcess *m_process = nullptr;
    int m_boundMs = DefaultBoundMs;
    bool m_late = false;
    QString m_problem;
};

#endif
