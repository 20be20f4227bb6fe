#include "logcapture.h"

#include <QFile>
#include <QSignalSpy>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QNetworkConfigurationManager>

namespace {
LogCapture *s_current = nullptr;
}

LogCapture::LogCapture()
{
    s_current = this;
    m_previous = qInstallMessageHandler(handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (s_current)
        s_current->m_lines.append(message);
}

bool writeBearerScript(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    file.close();
    QNetworkConfigurationManager manager;
    QSignalSpy done(&manager, &QNetworkConfigurationManager::updateCompleted);
    manager.updateConfigurations();
    return done.wait(5000);
}

QT_WARNING_POP
