// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velreadback.h"

#include "vellogging.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

VelReadBack::VelReadBack(QObject *parent)
    : QObject(parent)
{
}

QString VelReadBack::program()
{
    const QString configured = qEnvironmentVariable("VEL_READBACK");
    if (!configured.isEmpty())
        return configured;
    const QString installed = QStringLiteral(VEL_READBACK_INSTALLED);
    // The built path is returned unchecked; if nothing can be run there, the start fails and
    // onFinished() reports it.
    return QFileInfo(installed).isExecutable() ? installed : QStringLiteral(VEL_READBACK_BUILT);
}

void VelReadBack::start(Accounts::AccountId id)
{
    if (m_process)
        m_process->deleteLater();
    m_late = false;
    m_problem.clear();
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &VelReadBack::onFinished);
    // A process that fails to start never emits finished(), so this is its only way to a result.
    // Other errors are left to finished(), which follows a crash as well.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onFinished();
    });
    QProcess *process = m_process;
    // With the process as context, the timer dies with it and cannot hit a later run. kill() leads
    // to finished(), where m_late tells a timeout from a crash.
    QTimer::singleShot(m_boundMs, process, [this, process] {
        m_late = true;
        process->kill();
    });
    m_process->start(program(), {QString::number(id)}, QIODevice::ReadOnly);
}

bool VelReadBack::parse(const QByteArray &output, QString *provider, Values *values)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    const QJsonObject account = document.object();
    const QJsonValue name = account.value(QLatin1String("provider"));
    const QJsonValue scopes = account.value(QLatin1String("scopes"));
    if (error.error != QJsonParseError::NoError || !name.isString() || !scopes.isObject())
        return false;
    // Filled locally, so that a bad entry halfway leaves the caller's provider and values
    // untouched.
    Values read;
    const QJsonObject byScope = scopes.toObject();
    for (auto scope = byScope.begin(); scope != byScope.end(); ++scope) {
        if (!scope.value().isObject())
            return false;
        const QJsonObject keys = scope.value().toObject();
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            if (!it.value().isString())
                return false;
            // Key "type" in scope "velmail" becomes "velmail\ttype"; "enabled" in the global scope
            // becomes "\tenabled".
            read.insert(scope.key() + QLatin1Char('\t') + it.key(), it.value().toString());
        }
    }
    *provider = name.toString();
    *values = read;
    return true;
}

void VelReadBack::onFinished()
{
    QProcess *process = m_process;
    if (!process)
        return;
    // Cleared before the signal goes out, so a receiver may call start() again at once, and a
    // second call for the same process returns above.
    m_process = nullptr;
    process->deleteLater();
    process->disconnect(this);
    QString provider;
    Values values;
    Result result = Result::Failed;
    // The order matters: a process that never started has no meaningful exit status, and one
    // killed for lateness also counts as ended abnormally.
    if (process->error() == QProcess::FailedToStart) {
        m_problem = QStringLiteral("%1 did not start: %2").arg(program(), process->errorString());
    } else if (m_late) {
        m_problem = QStringLiteral("%1 gave no answer within %2 s").arg(program()).arg(m_boundMs / 1000.0);
    } else if (process->exitStatus() != QProcess::NormalExit) {
        m_problem = QStringLiteral("%1 ended abnormally").arg(program());
    } else if (process->exitCode() == 1) {
        // Exit status 1 is an answer, not a failure, so no problem is set or logged.
        result = Result::Missing;
    } else if (process->exitCode() != 0) {
        m_problem = QStringLiteral("%1 failed with exit status %2").arg(program()).arg(process->exitCode());
    } else if (!parse(process->read(MaxOutputBytes), &provider, &values)) {
        // Output longer than MaxOutputBytes is cut off by the read, no longer parses as JSON, and
        // ends here too.
        m_problem = QStringLiteral("%1 printed something other than an account").arg(program());
    } else {
        result = Result::Found;
    }
    if (result == Result::Failed)
        qCWarning(velConfig) << Q_FUNC_INFO << m_problem;
    Q_EMIT finished(result, provider, values);
}
