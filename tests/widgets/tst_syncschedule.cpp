// SPDX-License-Identifier: LGPL-2.1-or-later
// The schedule row and the schedule panel with the platform's editor.
#include <syncschedulesettingsdialog.h>
#include <syncschedulewidget.h>
#include <syncschedulewidpage.h>
#include <schedulesettings.h>
#include <unfoldablewidgetpage.h>

#include <mbutton.h>
#include <mlinearlayoutpolicy.h>
#include <panelwindow.h>
#include <toplevel.h>
#include <translationpackages.h>

#include <QComboBox>
#include <QtTest>

using namespace VelUtils;

// These tests drive the schedule panel and schedule row through a settings record that the test
// and the widget share by pointer. Clicks and combo choices in the embedded editor must end up in
// the record, with one settingsChanged signal for each. In the other direction, a value put into
// the record shows only after updateAppearance(), which swaps the editor for a new one. The last
// test renders both widgets to images.
class TestSyncSchedule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyChangeWritesTheRecord();
    void editorStartsFromTheRecordEachTime();
    void screenshots();
};

void TestSyncSchedule::initTestCase()
{
    // Without a loaded catalogue qtTrId() returns the bare id, and the screenshots would show ids
    // instead of text.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

void TestSyncSchedule::everyChangeWritesTheRecord()
{
    Settings settings;
    SyncScheduleWidPage panel(&settings, nullptr);
    QSignalSpy changed(&panel, &VelWidgetPage::changed);
    // As the owning page does.
    connect(&panel, &VelWidgetPage::changed, this, [&settings](const SettingsChanges &c) { c.applyTo(&settings); });
    QVERIFY(settings.isEmpty()); // showing reports nothing

    auto *normal = panel.editor()->findChild<MButton *>(QStringLiteral("scheduleSwitch"));
    QVERIFY(normal);
    normal->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(settings.value(Key::OffPeakSchedule), QVariant(int(OffPeriodInterval)));
    QCOMPARE(settings.value(Key::PeakSchedule), QVariant(20));
    QCOMPARE(settings.value(Key::ScheduleEnabled), QVariant(true));

    auto *rushInterval = panel.editor()->findChild<QComboBox *>(QStringLiteral("rushIntervalCombo"));
    rushInterval->setCurrentIndex(rushInterval->findData(30u));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(settings.value(Key::PeakSchedule), QVariant(30));

    auto *saturday = panel.editor()->findChild<MButton *>(QStringLiteral("rushDay6"));
    QVERIFY(!saturday->text().contains(QChar(0x2713)));
    saturday->click();
    QVERIFY(saturday->text().startsWith(QChar(0x2713))); // chosen: marked, not only coloured
    QCOMPARE(changed.count(), 3);
    QCOMPARE(settings.value(Key::PeakDays), QVariant(31 | 32));
}

// Each appearance gets one fresh editor showing the record as it is then.
void TestSyncSchedule::editorStartsFromTheRecordEachTime()
{
    Settings settings {{Key::PeakSchedule, 10}, {Key::OffPeakSchedule, 240}};
    SyncScheduleWidPage panel(&settings, nullptr);
    // The QPointer turns null when the editor is destroyed, so the check below never touches a
    // dangling pointer.
    const QPointer<SyncScheduleSettingsDialog> first = panel.editor();
    auto *policy = dynamic_cast<MLinearLayoutPolicy *>(panel.findChild<MLayout *>()->policy());
    QVERIFY(policy);

    settings[Key::PeakSchedule] = 15;
    panel.updateAppearance();
    // The second call follows without a return to the event loop, so a replaced editor that is
    // still waiting for deletion must already be out of the layout.
    panel.updateAppearance();
    QCOMPARE(policy->count(), 1);
    QCOMPARE(policy->itemAt(0), panel.editor());
    QTRY_VERIFY(!first); // the old ones go
    QCOMPARE(panel.findChildren<SyncScheduleSettingsDialog *>().size(), 1);
    const Buteo::SyncSchedule shown = panel.editor()->schedule();
    // 15 comes from the changed record, 240 from the entry left alone.
    QCOMPARE(shown.rushInterval(), 15u);
    QCOMPARE(shown.interval(), 240u);
    QVERIFY(shown.rushEnabled() && shown.scheduleEnabled());
}

void TestSyncSchedule::screenshots()
{
    Settings settings {{Key::PeakSchedule, 20}, {Key::OffPeakSchedule, 60}};
    auto *row = new SyncScheduleWidget(&settings, nullptr, nullptr, qtTrId("qtn_sync::sch_tit"),
                                       QStringLiteral("Every 20 minutes in peak hours"));
    row->section()->activationSwitch()->setChecked(true);
    PanelWindow rowWindow(row, QStringLiteral("Schedule row"));
    QVERIFY(saveScreenshot(rowWindow.window(), QStringLiteral("SyncScheduleWidget")));

    PanelWindow panelWindow(new SyncScheduleWidPage(&settings, nullptr), qtTrId("qtn_sync::sch_tit"));
    QVERIFY(saveScreenshot(panelWindow.window(), QStringLiteral("SyncScheduleWidPage")));
}

QTEST_MAIN(TestSyncSchedule)
#include "tst_syncschedule.moc"
