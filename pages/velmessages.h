// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELMESSAGES_H
#define VELMESSAGES_H

#include <QString>
#include <QVariant>

class MMessageBox;
class QWidget;
class VelCredentialsCheck;

namespace VelUtils {

// How long an error banner stays.
constexpr int ErrorBannerMs = 3000;

// Error banner on the active window for something the user can correct;
// returns at once, the banner goes away by itself after ErrorBannerMs.
void showError(const QString &message);

// How the pages name an account: its address; an account without one (made
// by another writer) by its user name, else by `displayName`. Never empty.
QString accountName(const QString &address, const QString &username, const QString &displayName);

// A question answered with verbs, not Yes and No: `act` (the Yes button)
// does what is asked, red when it gives something away (`risky`); `keep`
// (the No button) is the safe answer and the default. Opened by the caller.
MMessageBox *verbQuestion(const QString &objectName, const QString &text, const QString &act, const QString &keep,
                          bool risky, QWidget *parent);

// The text for a server that demands a sign-in other than user name and
// password (`host` named it; Microsoft 365's hosts get their own).
QString signInNotSupportedText(const QString &host);
struct Message
{
    Message() = default;
    Message(const QString &title, const QString &text, bool retryHelps = true)
        : title(title), text(text), retryHelps(retryHelps)
    {
    }

    QString title; // a short heading; may be empty
    QString text;  // what happened and what to do next, in plain words
    QString details; // status codes, the server's words, ids: for whoever helps the user
    // Trying again may end otherwise (the server was busy or away); not
    // where the organisation or the settings must change first.
    bool retryHelps = true;
};
// What the page says when the check of server and credentials ends in
// `check`'s outcome without a road of its own (the password sheet, the
// sign-in page): the one place these outcomes are put in words.
Message checkFailureMessage(const VelCredentialsCheck &check);
// A 403 to a signed-in request: the account or the device may not use
// ActiveSync (the server's own words go into the details).
QString forbiddenText(const QString &host);
// The server refused the user name or password: said where the user can
// correct them.
QString signInRefusedText();
// The same for the `password` the server was given: when none, that it wants one.
QString signInRefusedText(const QVariant &password);

// Modal system dialog for a failure that ends the process; returns when the
// user has closed it.
void showErrorDialog(const QString &message);

} // namespace VelUtils

#endif
