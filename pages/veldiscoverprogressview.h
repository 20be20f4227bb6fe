// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELDISCOVERPROGRESSVIEW_H
#define VELDISCOVERPROGRESSVIEW_H

#include <mapplicationpage.h>

#include <QPointer>
#include <QStringList>

#include <velsettings.h>

#include "velmessages.h"

class MButton;
class MMessageBox;
class QueryProgressPanel;
class QNetworkAccessManager;
class QTimer;
class VelAccountSetupContext;
class VelDiscoverEngine;
class VelGoOnline;

// The progress page of automatic setup: brings the network up, runs
// Autodiscover for the record's address and ends a run that found the
// server with done(), the result in the record. A run that finds nothing
// leaves the connection settings as they were before it and says why on the
// page, with what was asked behind its details: "Enter settings manually"
// then ends it with done(), "Try again" starts a fresh run. A refused
// password ends the run with credentialsRefused() instead, the page gone:
// the user corrects it where it was typed. Cancel ends a run with neither.
// Each appearance starts a fresh run.
class VelDiscoverProgressView : public MApplicationPage
{
    Q_OBJECT
public:
    static constexpr int StartDelayMs = 500;

    explicit VelDiscoverProgressView(VelAccountSetupContext *context);

    void createContent() override;
    VelDiscoverEngine *engine() const { return discovery; }
    // The page has appeared and waits out its short delay before the run
    // starts: Cancel now sends nothing at all.
    bool isWaitingToStart() const;

Q_SIGNALS:
    void done();
    void credentialsRefused();

public Q_SLOTS:
    void onDelayedStart();
    void onStart();
    void onFinished(int result);
    void onOnlineStateChanged(bool online);
    void onCancelButtonClicked();

private:
    void onRedirectConfirmationNeeded(int question, const QString &host);
    void closeQuestions();
    // Why a run found nothing, on the page.
    void showFailure();
    // The page's failure in words: heading and text.
    VelUtils::Message failureWords() const;
    void noteReply(const QByteArray &method, const QUrl &url, int httpStatus, int networkError);
    static const QStringList ConnectionKeys;

    VelAccountSetupContext *context;
    QNetworkAccessManager *network = nullptr; // the engine's
    QTimer *startTimer;
    VelGoOnline *goOnline;
    VelDiscoverEngine *discovery = nullptr;
    MButton *cancelButton = nullptr;
    QueryProgressPanel *progress = nullptr;
    QStringList asked; // what the run asked and how it was answered, for the details
    bool wentOffline = false;
    bool addressRefused = false;
    QList<QPointer<MMessageBox>> questions; // open redirect questions
    QStringList userNames; // to sign in with, in order, when none was typed
    int userName = 0;
    bool retryPending = false;
    VelUtils::Settings connectionBefore; // the connection settings as the run found them
};

#endif
