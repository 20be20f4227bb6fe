// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef RECORDINGFEEDBACK_H
#define RECORDINGFEEDBACK_H

#include <velaccountsetupcontext.h>
#include <velsetupfeedback.h>

#include <QObject>
#include <QStringList>
#include <QTimer>

// Stands for the pages: records what storing shows, and answers the
// contacts question as scripted (as the dialog does, into the record).
class RecordingFeedback : public QObject, public VelSetupFeedback
{
public:
    void showError(const QString &message) override { errors << message; }
    void showAccountExists(const QString &address) override { exists << address; }

    void askImportLocalContacts(VelAccountSetupContext *context, int count, std::function<void()> answered) override
    {
        questions << count;
        QTimer::singleShot(0, this, [this, context, answered] {
            if (answer.isValid())
                context->settings.set(VelUtils::Key::ImportLocalContacts, answer);
            answered();
        });
    }

    QStringList errors;
    QStringList exists; // addresses the "account exists" dialog named
    QList<int> questions; // the counts asked about
    QVariant answer; // true, false, or none (closed unanswered)
};

#endif
