// SPDX-License-Identifier: LGPL-2.1-or-later
// The calendar panel with its colour button and dialog, and the contacts
// and directory sections of the service page.
#include <advancedlistitem.h>
#include <calendarnoteswidpage.h>
#include <colorpickerbutton.h>
#include <colorpickerdialog.h>
#include <contactswidpage.h>
#include <galwidpage.h>

#include <Accounts/Manager>
#include <calcolorprovider.h>
#include <colorpickerwidget.h>
#include <logcapture.h>
#include <mbutton.h>
#include <panelwindow.h>
#include <testaccounts.h>
#include <toplevel.h>
#include <translationpackages.h>
#include <velaccountsetupcontext.h>

#include <mtexteditvkb.h>

#include <appliedpanel.h>

#include <QtTest>

using namespace VelUtils;

// Each test builds a panel over an in-memory Settings record, works its widgets as a user would,
// and compares what is shown, what the getters report and what the record holds. The calendar
// panel keeps a changed check box to itself and leaves the record alone, while the contacts and
// directory sections write to the record as soon as they are built or switched. Accounts are
// removed before each test, so the tests that look at other accounts decide themselves which ones
// exist.
class TestCalendarPanels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void colorText();
    void storedColor_data();
    void storedColor();
    void pickingClosesTheDialog();
    void checkBoxes();
    void sectionsSwitchServicesOn();
    void contactsHiddenWhenAnotherAccountHasThem();
    void galHiddenWithoutDirectory();
    void nextAvailableColor();
    void screenshots();
};

void TestCalendarPanels::initTestCase()
{
    // Qt Test runs none of the test functions when this check fails.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

void TestCalendarPanels::init()
{
    // Qt Test calls this before each test function and again before each data row, so no account
    // is left over from the one before.
    TestAccounts::removeAll();
}

void TestCalendarPanels::colorText()
{
    // 10, 200 and 255 become 0A, C8 and FF: the digits are upper case, and a component below 16
    // keeps its leading zero.
    QCOMPARE(calendarColorText(QColor(10, 200, 255)), QStringLiteral("#0AC8FF"));
    QCOMPARE(calendarColorText(CalendarNotesWidPage::palette().first()), QStringLiteral("#92D15E"));
    QCOMPARE(CalendarNotesWidPage::palette().size(), 30);
}

void TestCalendarPanels::storedColor_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<int>("pickerRow"); // -1: none selected in the picker
    QTest::addColumn<bool>("warning");

    QTest::newRow("first palette colour") << QStringLiteral("#92D15E") << QColor(146, 209, 94) << 0 << false;
    // 0x1a is 26, and row 29 is the last of the 30 palette entries. The palette is matched by
    // colour, so the case of the stored text does not matter.
    QTest::newRow("lower case") << QStringLiteral("#1a1a1a") << QColor(26, 26, 26) << 29 << false;
    // A valid colour outside the palette is still shown as stored; only the picker is left without
    // a selection.
    QTest::newRow("not in the palette") << QStringLiteral("#0AC8FF") << QColor(10, 200, 255) << -1 << false;
    QTest::newRow("unparsable") << QStringLiteral("banana") << QColor(146, 209, 94) << 0 << true;
    // A missing colour is treated like an unparsable one: first palette colour, first picker row,
    // and a warning in the log.
    QTest::newRow("nothing stored") << QString() << QColor(146, 209, 94) << 0 << true;
}

// What is stored is what the button shows and what a save without a pick
// writes back; what cannot be shown shows the first colour.
void TestCalendarPanels::storedColor()
{
    QFETCH(QString, stored);
    QFETCH(QColor, shown);
    QFETCH(int, pickerRow);
    QFETCH(bool, warning);

    Settings settings {{Key::CalendarColor, stored}};
    // Capturing has to start before the panel exists, or a warning logged while it is being built
    // would be missed.
    LogCapture log;
    CalendarNotesWidPage panel(&settings, nullptr);
    QCOMPARE(panel.selectedColor(), shown);
    ColorPickerWidget *picker = panel.colorButton()->dialog()->picker();
    // A default QColor is invalid and stands for "nothing selected"; testing for a negative row
    // first keeps -1 away from at().
    QCOMPARE(picker->selectedColor(), pickerRow < 0 ? QColor() : picker->colors().at(pickerRow));
    QCOMPARE(log.text().contains(QStringLiteral("can't be parsed as a QColor")), warning);
    QCOMPARE(settings.value(Key::CalendarColor), QVariant(stored)); // the panel writes nothing
}

void TestCalendarPanels::pickingClosesTheDialog()
{
    Settings settings {{Key::CalendarColor, QStringLiteral("#92D15E")}};
    auto *panel = new CalendarNotesWidPage(&settings, nullptr);
    PanelWindow window(panel, QStringLiteral("Calendar"));
    ColorPickerButton *button = panel->colorButton();
    button->click();
    ColorPickerDialog *dialog = button->dialog();
    QTRY_VERIFY(dialog->isVisible());
    QSignalSpy accepted(dialog, &MDialog::accepted);
    auto *swatch = dialog->findChild<QAbstractButton *>(QStringLiteral("colorSwatch8"));
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(panel->selectedColor(), QColor(149, 111, 207));
    QCOMPARE(button->grab().toImage().pixelColor(button->width() / 2, button->height() / 2), QColor(149, 111, 207));

    // The same dialog, with its selection, the next time.
    button->click();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(button->dialog(), dialog);
    QCOMPARE(dialog->picker()->selectedColor(), QColor(149, 111, 207));
    // Cancel leaves without a choice: the colour stays.
    dialog->findChild<MButton *>(QStringLiteral("colorPickerCancel"))->click();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(panel->selectedColor(), QColor(149, 111, 207));
}

void TestCalendarPanels::checkBoxes()
{
    Settings settings {{Key::SyncCompletedTasks, true}, {Key::CalendarDefault, false},
                       {Key::CalendarName, QStringLiteral("Work")}};
    CalendarNotesWidPage panel(&settings, nullptr);
    auto *defaultCalendar = panel.findChild<MButton *>(QStringLiteral("defaultCalendarButton"));
    QVERIFY(panel.findChild<MButton *>(QStringLiteral("syncCompletedTasksButton"))->isChecked());
    QVERIFY(!defaultCalendar->isChecked());
    QCOMPARE(panel.findChild<MTextEditVkb *>(QStringLiteral("calNameTextEdit"))->text(), QStringLiteral("Work"));
    QVERIFY(panel.changes().isEmpty());
    defaultCalendar->click();
    QCOMPARE(panel.changes().keys(), QStringList {Key::CalendarDefault});
    QCOMPARE(panel.changes().value(Key::CalendarDefault), QVariant(true));
    QCOMPARE(settings.value(Key::CalendarDefault), QVariant(false)); // taken by the owning page
}

// Each section's switch shows the record and reports what the user switched;
// the owning page puts it into the record.
void TestCalendarPanels::sectionsSwitchServicesOn()
{
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);
    Settings settings {{Key::GalEnabled, true}, {Key::SyncContacts, true}};
    GALWidPage gal(&settings, account);
    ContactsWidPage contacts(&settings, account);
    appliedTo(&settings, &gal);
    appliedTo(&settings, &contacts);
    QVERIFY(gal.activationSwitch()->isChecked());
    QVERIFY(!gal.activationSwitch()->isHidden()); // the test's contact back-ends offer the directory
    QVERIFY(!contacts.activationSwitch()->isHidden());

    gal.activationSwitch()->click();
    QCOMPARE(settings.value(Key::GalEnabled), QVariant(false));
    contacts.activationSwitch()->click();
    QCOMPARE(settings.value(Key::SyncContacts), QVariant(false));
    settings[Key::GalEnabled] = true;
    gal.updateAppearance();
    QVERIFY(gal.activationSwitch()->isChecked());
    QCOMPARE(account->selectedService(), Accounts::Service()); // left as found
}

void TestCalendarPanels::contactsHiddenWhenAnotherAccountHasThem()
{
    QVERIFY(TestAccounts::createWithServiceValue(ProviderName, MailServiceName, Key::ContactsAccount, true) != 0);
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);
    Settings settings;
    ContactsWidPage contacts(&settings, account);
    QVERIFY(contacts.activationSwitch()->isHidden());
    QVERIFY(contacts.titleItem()->isVisibleTo(&contacts)); // the title stays
    QVERIFY(settings.isEmpty()); // the owning page says what is stored
}

// Without the directory's contact back-end the GAL switch hides. The
// back-ends are found once per process: the panel is built in a child that
// sees only the tracker back-end.
void TestCalendarPanels::galHiddenWithoutDirectory()
{
    if (qEnvironmentVariableIsSet("VEL_GAL_CHILD")) {
        Accounts::Manager manager;
        Settings settings;
        GALWidPage gal(&settings, manager.createAccount(ProviderName));
        std::printf("hidden=%d written=%d\n", int(gal.activationSwitch()->isHidden()), int(!settings.isEmpty()));
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEL_GAL_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(CONTACTS_PLUGINS "/tracker"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("galHiddenWithoutDirectory")});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray out = child.readAllStandardOutput();
    QVERIFY2(out.contains("hidden=1 written=0"), out.constData());
}

// A colour no calendar uses yet, read from every account's settings.
void TestCalendarPanels::nextAvailableColor()
{
    const QList<QColor> palette = CalColorProvider::palette();
    Accounts::Manager manager;
    // With no accounts every palette colour is free, and the first one wins.
    QCOMPARE(CalColorProvider::getNextAvailableColor(&manager), palette.at(0));
    {
        Accounts::Account *account = manager.createAccount(QStringLiteral("vel"));
        // Values are written to whichever service is selected. Palette colour 0 goes to the mail
        // service here; the selectService() call without an argument then returns to the account's
        // own settings for colour 1.
        account->selectService(VelAccountSetupContext::findVelService(account, MailServiceType, MailServiceName));
        account->setValue(Key::CalendarColor, calendarColorText(palette.at(0)));
        account->selectService();
        account->setValue(Key::CalendarColor, QStringLiteral("#68bfde")); // palette 1, another scope and case
        // Values set on an account are only pending until they are synced to the accounts
        // database.
        QVERIFY(account->syncAndBlock());
        account->selectService(); // the selection found is put back
        // Colours 0 and 1 are both taken, so the answer is 2. Looking in one scope only, or
        // comparing the text with its case, would give 0 or 1.
        QCOMPARE(CalColorProvider::getNextAvailableColor(&manager), palette.at(2));
        QVERIFY(!account->selectedService().isValid());
    }
}

void TestCalendarPanels::screenshots()
{
    Settings settings {{Key::EmailAddress, QStringLiteral("john@example.com")},
                       {Key::CalendarColor, QStringLiteral("#319CDE")},
                       {Key::CalendarName, QStringLiteral("Work calendar")}, {Key::SyncCompletedTasks, true},
                       {Key::CalendarDefault, true}};
    auto *panel = new CalendarNotesWidPage(&settings, nullptr);
    PanelWindow calendar(panel, QStringLiteral("Calendar"));
    QVERIFY(saveScreenshot(calendar.window(), QStringLiteral("CalendarNotesWidPage")));
    panel->colorButton()->click();
    QTRY_VERIFY(panel->colorButton()->dialog()->isVisible());
    // The dialog is a window of its own and is grabbed separately, while it is still open.
    QVERIFY(saveScreenshot(panel->colorButton()->dialog(), QStringLiteral("ColorPickerDialog")));
    panel->colorButton()->dialog()->reject();

    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);
    PanelWindow contacts(new ContactsWidPage(&settings, account), QStringLiteral("Services"));
    QVERIFY(saveScreenshot(contacts.window(), QStringLiteral("ContactsWidPage")));
    PanelWindow gal(new GALWidPage(&settings, account), QStringLiteral("Services"));
    QVERIFY(saveScreenshot(gal.window(), QStringLiteral("GALWidPage")));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCalendarPanels)
#include "tst_calendarpanels.moc"
