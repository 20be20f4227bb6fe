// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CERTIFICATEQUESTION_H
#define CERTIFICATEQUESTION_H

#include <QAbstractButton>
#include <QTimer>

#include <functional>

// Presses Accept (or Reject) on an open certificate question once `ready`
// holds; `ready` is looked at every few milliseconds while the question is
// open, so a test can answer late, after something else has happened.
inline void answerCertificateQuestionWhen(QObject *dialog, bool accept, std::function<bool()> ready)
{
    auto *poll = new QTimer(dialog);
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, accept, poll, ready = std::move(ready)] {
        if (!ready())
            return;
        poll->stop();
        const QString name = accept ? QStringLiteral("wardenAcceptButton") : QStringLiteral("wardenRejectButton");
        if (auto *button = dialog->findChild<QAbstractButton *>(name))
            button->click();
    });
    poll->start(10);
}

#endif
