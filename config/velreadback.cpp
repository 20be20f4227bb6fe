// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velreadback.h"

#include "vellogging.h"

#include <QFileInfo>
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
    return QFileInfo(installed).isExecutable() ? installed : QStringLiteral(VEL_READBACK_BUILT);
}

void VelReadBack::start(Accounts::AccountId id)
{
    if (m_process)
        m_process->deleteLater();
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &VelReadBack::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onFinished();
    });
    QProcess *process = m_process;
    QTimer::singleShot(BoundMs, process, [process] { process->kill(); });
    m_process->start(program(), {QString::number(id)}, QIODevice::ReadOnly);
}

void VelReadBack::onFinished()
{
    QProcess *process = m_process;
    if (!process)
        return;
    m_process = nullptr;
    process->deleteLater();
    process->disconnect(this);
    const bool found = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0
        && process->error() != QProcess::FailedToStart;
    QString provider;
    Values values;
    if (found) {
        const QString output = QString::fromUtf8(process->readAllStandardOutput());
        for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() != 3)
                continue;
            if (fields.at(0) == QLatin1String("account"))
                provider = fields.at(1);
            else
                values.insert(fields.at(0) + QLatin1Char('\t') + fields.at(1), fields.at(2));
        }
    } else {
        qCWarning(velConfig) << Q_FUNC_INFO << program() << "found no account" << process->exitCode()
                             << process->errorString();
    }
    Q_EMIT finished(found && !provider.isEmpty(), provider, values);
}
