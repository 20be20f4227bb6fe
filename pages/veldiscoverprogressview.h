#ifndef VELDISCOVERPROGRESSVIEW_H
#define VELDISCOVERPROGRESSVIEW_H

#include <mapplicationpage.h>

#include <QPointer>

class MButton;
class MMessageBox;
class QNetworkAccessManager;
class QTimer;
class VelAccountSetupContext;
class VelDiscoverEngine;
class VelGoOnline;

// The progress page of automatic setup: brings the network up, runs
// Autodiscover for the record's address and ends each run with done(), the
// result (or the fallback settings) in the record. Cancel ends a run without
// done(). Each appearance starts a fresh run.
class VelDiscoverProgressView : public MApplicationPage
{
    Q_OBJECT
public:
    static constexpr int StartDelayMs = 500;

    explicit VelDiscoverProgressView(VelAccountSetupContext *context);

    void createContent() override;
    VelDiscoverEngine *engine() const { return discovery; }

Q_SIGNALS:
    void done();

public Q_SLOTS:
    void onDelayedStart();
    void onStart();
    void onFinished(int result);
    void onOnlineStateChanged(bool online);
    void onCancelButtonClicked();

private:
    void onRedirectConfirmationNeeded(int question, const QString &host);
    void closeQuestions();
    // The banner for a run that found nothing: why.
    QString failureText() const;

    VelAccountSetupContext *context;
    QNetworkAccessManager *network = nullptr; // the engine's
    QTimer *startTimer;
    VelGoOnline *goOnline;
    VelDiscoverEngine *discovery = nullptr;
    MButton *cancelButton = nullptr;
    QList<QPointer<MMessageBox>> questions; // open redirect questions
};

#endif
