// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CERTIFICATEQUESTION_H
#define CERTIFICATEQUESTION_H

#include <wardencertman.h>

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

// The certificate questions shown while it lives: each is counted, handed
// to `shown` (which may look at it, or act meanwhile) and answered with
// `accept` once `ready` holds. With no answer it only counts (a question
// then stays open until its own time-out). Its connection goes with it, so
// a test that fails half-way leaves nothing pointing into its frame.
class CertificateQuestions
{
public:
    enum Answer { Accept, Reject, NoAnswer };

    explicit CertificateQuestions(Answer answer, std::function<void(QObject *)> shown = {},
                                  std::function<bool()> ready = [] { return true; })
        : m_shown(std::move(shown))
    {
        m_connection = QObject::connect(WardenCertmanNotifier::instance(), &WardenCertmanNotifier::questionShown,
                                        [this, answer, ready = std::move(ready)](QObject *dialog) {
                                            ++m_count;
                                            if (m_shown)
                                                m_shown(dialog);
                                            if (answer != NoAnswer)
                                                answerCertificateQuestionWhen(dialog, answer == Accept, ready);
                                        });
    }
    ~CertificateQuestions() { QObject::disconnect(m_connection); }
    CertificateQuestions(const CertificateQuestions &) = delete;
    CertificateQuestions &operator=(const CertificateQuestions &) = delete;

    int count() const { return m_count; }

private:
    std::function<void(QObject *)> m_shown;
    QMetaObject::Connection m_connection;
    int m_count = 0;
};

#endif
