// SPDX-License-Identifier: LGPL-2.1-or-later
#include "sysloglistener.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const char SocketPath[] = "/dev/log";
}

SyslogListener::SyslogListener()
{
    // lstat() does not follow links, so a link whose target is missing also counts as an existing
    // socket.
    struct stat st;
    if (::lstat(SocketPath, &st) == 0) {
        m_error = QByteArray(SocketPath) + " already exists: a syslog daemon runs here";
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_error = QByteArray("socket: ") + QByteArray(std::strerror(errno));
        return;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, SocketPath, sizeof(address.sun_path) - 1);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        m_error = QByteArray("bind ") + SocketPath + ": " + QByteArray(std::strerror(errno));
        ::close(fd);
        return;
    }
    ::chmod(SocketPath, 0666);
    // Set last: m_fd stays -1 on each failure above, which keeps the destructor from removing a
    // socket this object did not bind.
    m_fd = fd;
}

SyslogListener::~SyslogListener()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(SocketPath);
    }
}

// Scans all stored lines, then waits for one more line of whatever content and scans again. With 3
// lines stored, one match and a count of 2, it calls lines(4, left); when time runs out, it
// returns the matches found so far.
QByteArrayList SyslogListener::linesContaining(const QByteArray &needle, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QByteArrayList found;
    while (true) {
        found.clear();
        for (const QByteArray &line : qAsConst(m_lines)) {
            if (line.contains(needle))
                found.append(line);
        }
        const int left = int(timeoutMs - timer.elapsed());
        if (found.size() >= count || left <= 0)
            return found;
        lines(m_lines.size() + 1, left);
    }
}

// The count covers everything received since construction, so earlier lines can satisfy it without
// a wait.
QByteArrayList SyslogListener::lines(int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_fd >= 0) {
        // Recomputed on each pass, so that timeoutMs limits the whole wait and not the gap between
        // two datagrams.
        const int left = int(timeoutMs - timer.elapsed());
        if (m_lines.size() >= count || left <= 0)
            break;
        pollfd p {m_fd, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0)
            continue;
        char buffer[4096];
        // One datagram makes one line, cut off after 4096 bytes.
        const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), 0);
        if (n > 0)
            m_lines.append(QByteArray(buffer, int(n)));
    }
    return m_lines;
}
