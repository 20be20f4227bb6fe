// SPDX-License-Identifier: LGPL-2.1-or-later
// The mail panels of an existing account: mailbox name and signature, and
// the sync-back choices.
#include <additionalsyncsettingswidpage.h>
#include <manmailwidpage.h>
#include <mtexteditvkb.h>
#include <syncbackcombomodel.h>

#include <logcapture.h>
#include <mbutton.h>
#include <mcombobox.h>
#include <minputmethodstate.h>
#include <panelwindow.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QLineEdit>
#include <QtTest>

using namespace VelUtils;

namespace {

// Runs the mail and sync-back panels over an in-memory Settings record and checks that showing,
// refreshing or changing them leaves that record alone; choices are read from the panels' getters
// until the owning page saves. Sync-back choices are stored as values that differ from their row
// in the combo box, so the tests follow both. The helper here asks the input method state for a
// field's action key label, because that text belongs to the keyboard attributes registered under
// the field's extension id and not to the widget.
QString actionKeyLabel(MTextEditVkb *field)
{
    return MInputMethodState::instance()
        ->extendedAttribute(field->attributeExtensionId(), QStringLiteral("/keys"), QStringLiteral("actionKey"),
                            QStringLiteral("label"))
        .toString();
}

} // namespace

class TestMailPanels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void syncbackModel();
    void shownSyncback_data();
    void shownSyncback();
    void choicesArePending();
    void signatureSwitch();
    void mailboxNameLength();
    void screenshots();
};

void TestMailPanels::initTestCase()
{
    // Without a loaded translation qtTrId() returns the bare id, and comparisons against it would
    // pass on untranslated text.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

void TestMailPanels::syncbackModel()
{
    SyncbackComboModel model;
    // The values are added out of numeric order to show that rows follow insertion: value 4 sits
    // in row 0 and value 0 in row 1.
    model.addItem(4, QStringLiteral("two weeks"));
    model.addItem(0, QStringLiteral("all"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, 0)), QVariant(QStringLiteral("all")));
    QCOMPARE(model.data(model.index(1, 0), SyncbackComboModel::ValueRole), QVariant(0));
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    // Row 2 is past the end, so index() yields an invalid index, which data() has to answer with
    // an invalid variant.
    QVERIFY(!model.data(model.index(2, 0)).isValid());
    QCOMPARE(model.indexOfValue(0), 1);
    // -1 reports an unknown value; it cannot be mistaken for a row.
    QCOMPARE(model.indexOfValue(7), -1);
    QCOMPARE(model.valueAt(0), 4);
}

void TestMailPanels::shownSyncback_data()
{
    QTest::addColumn<QVariant>("mail"); // stored "email/past_time"; invalid: absent
    QTest::addColumn<QVariant>("calendar");
    QTest::addColumn<QString>("mailShown");
    QTest::addColumn<QString>("calendarShown");
    QTest::addColumn<bool>("critical");

    QTest::newRow("one week, one month") << QVariant(3) << QVariant(5) << QStringLiteral("1 week back")
                                         << QStringLiteral("1 month back") << false;
    // 5 is a month for the calendar but no choice for mail, so the mail combo falls back to three
    // days and the log says so.
    QTest::newRow("mail 5 shows three days") << QVariant(5) << QVariant(0) << QStringLiteral("3 days back")
                                             << QStringLiteral("All events") << true;
    QTest::newRow("mail 0 shows three days") << QVariant(0) << QVariant(4) << QStringLiteral("3 days back")
                                             << QStringLiteral("2 weeks back") << true;
    // An absent value gives the same three days as a bad one, but without the log message.
    QTest::newRow("nothing stored") << QVariant() << QVariant() << QStringLiteral("3 days back")
                                    << QStringLiteral("All events") << false;
    // The calendar has no fallback for an unknown value: its combo stays blank and nothing is
    // logged.
    QTest::newRow("calendar value outside the list") << QVariant(1) << QVariant(9) << QStringLiteral("1 day back")
                                                     << QString() << false;
}

// What the panel shows for what is stored; showing chooses nothing.
void TestMailPanels::shownSyncback()
{
    QFETCH(QVariant, mail);
    QFETCH(QVariant, calendar);
    QFETCH(QString, mailShown);
    QFETCH(QString, calendarShown);
    QFETCH(bool, critical);

    Settings settings;
    // An invalid variant leaves the key out altogether, which is a different case from a stored
    // value that is out of range.
    if (mail.isValid())
        settings[Key::EmailPastTime] = mail;
    if (calendar.isValid())
        settings[Key::CalendarPastTime] = calendar;
    // Copied before the panel exists, so the comparison at the end covers construction as well as
    // the refresh.
    const Settings before = settings;
    LogCapture log;
    AdditionalSyncSettingsWidPage panel(&settings, nullptr);
    QCOMPARE(panel.mailCombo()->currentText(), mailShown);
    QCOMPARE(panel.calendarCombo()->currentText(), calendarShown);
    QCOMPARE(log.text().contains(QStringLiteral("Invalid sync back option, set to the default value (3 days)")),
             critical);
    // -1 means that the user has chosen nothing. Filling the combos from the record changes their
    // index too, and that must not be taken for a choice.
    QCOMPARE(panel.pendingMailPastTime(), -1);
    QCOMPARE(panel.pendingCalendarPastTime(), -1);
    panel.updateAppearance();
    QCOMPARE(panel.pendingMailPastTime(), -1);
    QCOMPARE(settings, before);
}

void TestMailPanels::choicesArePending()
{
    Settings settings {{Key::EmailPastTime, 2}, {Key::CalendarPastTime, 0}};
    AdditionalSyncSettingsWidPage panel(&settings, nullptr);
    // Row 2 of the mail combo carries value 3, and row 0 of the calendar combo carries value 4;
    // the pending getters return values, not rows.
    panel.mailCombo()->setCurrentIndex(2); // one week
    panel.calendarCombo()->setCurrentIndex(0); // two weeks
    QCOMPARE(panel.pendingMailPastTime(), 3);
    QCOMPARE(panel.pendingCalendarPastTime(), 4);
    QCOMPARE(settings.value(Key::EmailPastTime), QVariant(2)); // stored only when the page saves
    // Index -1 empties the combo. The earlier choice of 3 has to survive this, or -1 could end up
    // as a sync-back value.
    panel.mailCombo()->setCurrentIndex(-1);
    QCOMPARE(panel.pendingMailPastTime(), 3); // no choice is never a value
    // Shown again (the page opened after a Cancel): what was not saved is gone.
    panel.updateAppearance();
    QCOMPARE(panel.pendingMailPastTime(), -1);
    QCOMPARE(panel.pendingCalendarPastTime(), -1);
    QCOMPARE(panel.mailCombo()->currentIndex(), 1); // three days, as stored
}

void TestMailPanels::signatureSwitch()
{
    Settings settings {{Key::IncludeSignature, true}, {Key::Signature, QStringLiteral("-- John")},
                       {Key::EmailBoxName, QStringLiteral("Work")}};
    auto *mailPanel = new ManMailWidPage(&settings, nullptr);
    PanelWindow window(mailPanel, QStringLiteral("Mail")); // owns it
    ManMailWidPage &panel = *mailPanel;
    auto *signature = panel.findChild<MTextEditVkb *>(QStringLiteral("signatureTextEdit"));
    auto *mailbox = panel.findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"));
    auto *toggle = panel.findChild<MButton *>(QStringLiteral("includeSignatureSwitch"));
    QTRY_VERIFY(signature->isVisible());
    QCOMPARE(signature->text(), QStringLiteral("-- John"));
    QCOMPARE(mailbox->text(), QStringLiteral("Work"));
    QCOMPARE(actionKeyLabel(mailbox), qtTrId("qtn_comm::command_next"));
    // The key does what it says: Next goes to the signature...
    QVERIFY(mailbox->isReturnConnected());
    mailbox->setFocus();
    QTRY_VERIFY(mailbox->hasFocus());
    QTest::keyClick(mailbox->editor(), Qt::Key_Return);
    QTRY_VERIFY(signature->hasFocus());

    toggle->click();
    QCOMPARE(panel.changes().value(Key::IncludeSignature), QVariant(false));
    QTRY_VERIFY(!signature->isVisible());
    QCOMPARE(actionKeyLabel(mailbox), qtTrId("qtn_comm::command_done"));
    // ...and Done closes the keyboard, never reaching the hidden signature.
    mailbox->setFocus();
    QTRY_VERIFY(mailbox->hasFocus());
    QTest::keyClick(mailbox->editor(), Qt::Key_Return);
    QTRY_VERIFY(!mailbox->hasFocus());
    QVERIFY(!signature->hasFocus());
    QVERIFY(panel.findChild<MButton *>(QStringLiteral("includeSignatureSwitch"))->isVisible());
    QCOMPARE(settings.value(Key::IncludeSignature), QVariant(true)); // nothing written

    toggle->click();
    QTRY_VERIFY(signature->isVisible());
    QCOMPARE(actionKeyLabel(mailbox), qtTrId("qtn_comm::command_next"));
}

void TestMailPanels::mailboxNameLength()
{
    Settings settings;
    ManMailWidPage panel(&settings, nullptr);
    auto *mailbox = panel.findChild<MTextEditVkb *>(QStringLiteral("mailBoxTextEdit"));
    QTest::keyClicks(mailbox->editor(), QString(40, QLatin1Char('x')));
    QCOMPARE(mailbox->text().size(), 30);
}

void TestMailPanels::screenshots()
{
    // The stored values 3 and 5 make the second picture show one week for mail and one month for
    // the calendar.
    Settings settings {{Key::EmailAddress, QStringLiteral("john@example.com")}, {Key::IncludeSignature, true},
                       {Key::Signature, QStringLiteral("Sent from my phone")}, {Key::EmailBoxName, QStringLiteral("Work")},
                       {Key::EmailPastTime, 3}, {Key::CalendarPastTime, 5}};
    PanelWindow mail(new ManMailWidPage(&settings, nullptr), QStringLiteral("Mail"));
    QVERIFY(saveScreenshot(mail.window(), QStringLiteral("ManMailWidPage")));
    PanelWindow additional(new AdditionalSyncSettingsWidPage(&settings, nullptr), QStringLiteral("Sync settings"));
    QVERIFY(saveScreenshot(additional.window(), QStringLiteral("AdditionalSyncSettingsWidPage")));
}

// Supplies main() with a QApplication; the moc file below is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestMailPanels)
#include "tst_mailpanels.moc"
