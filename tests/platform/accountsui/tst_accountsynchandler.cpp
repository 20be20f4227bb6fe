// SPDX-License-Identifier: LGPL-2.1-or-later
#include <abstractsetupcontext.h>
#include <accountsynchandler.h>

#include <QtTest>

namespace {

// A context that answers each request as scripted: at once or later, well or not.
class ScriptedContext : public AccountsUI::AbstractSetupContext
{
public:
    // The base class gets a null account, because the scripted requests below never touch one.
    ScriptedContext(bool succeed, bool later)
        : AccountsUI::AbstractSetupContext(nullptr, AccountsUI::CreateNew)
        , m_succeed(succeed)
        , m_later(later)
    {
    }
    void validate() override { answer(&AbstractSetupContext::validated); }
    void store() override { answer(&AbstractSetupContext::stored); }

private:
    // Takes the signal to emit on success as a member pointer, so validate() and store() share one
    // script. Failure is reported through error() for both, and the handler has to work out from
    // its own request which failed state that means.
    void answer(void (AbstractSetupContext::*done)())
    {
        auto reply = [this, done] {
            if (m_succeed)
                Q_EMIT(this->*done)();
            else
                Q_EMIT error(AccountsUI::UnknownError, QStringLiteral("scripted failure"));
        };
        // A direct reply emits before validate() or store() has returned, so the handler sees an
        // answer while it is still inside its own call. A delayed reply is dropped if the context
        // is deleted first.
        if (m_later)
            QTimer::singleShot(0, this, reply);
        else
            reply();
    }
    bool m_succeed;
    bool m_later;
};

} // namespace

// Lets the state be stored in a QVariant, which the spy does with signal arguments and value()
// reads back.
Q_DECLARE_METATYPE(AccountsUI::SyncState)

class TestAccountSyncHandler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void states_data();
    void states();
};

void TestAccountSyncHandler::states_data()
{
    QTest::addColumn<bool>("storing");
    // One entry for each context, in order. A single false is enough to fail the set, and an empty
    // list has nobody to answer, so the handler must report the outcome by itself.
    QTest::addColumn<QList<bool>>("succeed");
    QTest::addColumn<bool>("later");
    QTest::addColumn<int>("state");

    QTest::newRow("validated at once") << false << QList<bool>{true} << false << int(AccountsUI::Validated);
    QTest::newRow("validated later") << false << QList<bool>{true, true} << true << int(AccountsUI::Validated);
    QTest::newRow("validation fails") << false << QList<bool>{true, false} << true
                                      << int(AccountsUI::ValidationFailed);
    QTest::newRow("stored at once") << true << QList<bool>{true} << false << int(AccountsUI::Stored);
    QTest::newRow("stored later") << true << QList<bool>{true, true} << true << int(AccountsUI::Stored);
    QTest::newRow("storing fails") << true << QList<bool>{false} << false << int(AccountsUI::StoringFailed);
    QTest::newRow("nothing to store") << true << QList<bool>{} << false << int(AccountsUI::Stored);
}

void TestAccountSyncHandler::states()
{
    QFETCH(bool, storing);
    QFETCH(QList<bool>, succeed);
    QFETCH(bool, later);
    QFETCH(int, state);

    qRegisterMetaType<AccountsUI::SyncState>("AccountsUI::SyncState");
    AccountsUI::AccountSyncHandler handler;
    // Attached before the request, since contexts that answer at once may settle the outcome
    // inside store() or validate().
    QSignalSpy spy(&handler, &AccountsUI::AccountSyncHandler::syncStateChanged);
    QList<AccountsUI::AbstractSetupContext *> contexts;
    for (bool ok : succeed)
        contexts.append(new ScriptedContext(ok, later));
    if (storing)
        handler.store(contexts);
    else
        handler.validate(contexts);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(int(spy.first().first().value<AccountsUI::SyncState>()), state);
    // With two delayed contexts the replies come from separate timers, so a second outcome would
    // only show after another turn of the event loop.
    QTest::qWait(20);
    QCOMPARE(spy.count(), 1); // one outcome for the whole set
    // The contexts have no parent here and still belong to the test, which deletes them once no
    // more signals are awaited.
    qDeleteAll(contexts);
}

QTEST_GUILESS_MAIN(TestAccountSyncHandler)
#include "tst_accountsynchandler.moc"
