// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef SYSLOGLISTENER_H
#define SYSLOGLISTENER_H

#include <QByteArrayList>

// Plays the syslog daemon for the length of a test: binds the local syslog
// socket (when the machine has none) and collects the datagrams sent to it.
class SyslogListener
{
public:
    SyslogListener();
    ~SyslogListener();

    bool isListening() const { return m_fd >= 0; }
    QByteArray error() const { return m_error; }
    // Waits up to timeoutMs for at least `count` lines; returns all received.
    QByteArrayList lines(int count = 1, int timeoutMs = 3000);
    // The same for the lines that contain `needle` (other processes log too).
    QByteArrayList linesContaining(const QByteArray &needle, int count = 1, int timeoutMs = 3000);

private:
    int m_fd = -1;
    QByteArray m_error;
    QByteArrayList m_lines;
};

#endif
