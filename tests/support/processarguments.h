// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef PROCESSARGUMENTS_H
#define PROCESSARGUMENTS_H

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <vector>

// An argument vector for a process object made in a test, alive as long as
// this is.
struct ProcessArguments
{
    explicit ProcessArguments(const QStringList &arguments)
    {
        for (const QString &argument : arguments)
            storage.append(argument.toLocal8Bit());
        for (QByteArray &argument : storage)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        count = int(storage.size());
    }
    QList<QByteArray> storage;
    std::vector<char *> pointers;
    int count = 0;
};

#endif
