// SPDX-License-Identifier: LGPL-2.1-or-later
#include <velwidgetpages.h>

#include <Accounts/Manager>
#include <mbutton.h>
#include <mgridlayoutpolicy.h>
#include <mimagewidget.h>
#include <minputmethodstate.h>
#include <mlabel.h>
#include <testaccounts.h>
#include <translationpackages.h>

#include <QLineEdit>
#include <QtTest>

using namespace VelUtils;

namespace {

// These tests cover the building blocks of the pages: reading a setting from record or account,
// the section row, the title widget and the text field with its keyboard action key. Functions
// ending in _data supply the rows that their namesakes fetch with QFETCH. This helper reads an
// attribute of the action key back from the shared input method state, under the field's own
// extension id, so the tests see what the field published rather than its internal flags.
QVariant actionKey(const MTextEditVkb &field, const char *attribute)
{
    return MInputMethodState::instance()->extendedAttribute(field.attributeExtensionId(), QStringLiteral("/keys"),
                                                            QStringLiteral("actionKey"), QLatin1String(attribute));
}

} // namespace

class TestWidgetBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readSetting();
    void sectionRow_data();
    void sectionRow();
    void titleWidget();
    void actionKeyFollowsText_data();
    void actionKeyFollowsText();
    void returnMovesFocus();
    void returnClosesKeyboard();
};

void TestWidgetBase::initTestCase()
{
    // A failure in initTestCase() makes QtTest skip the remaining test functions.
    QVERIFY(!qtn_vel::init_translation_packages().isEmpty());
}

// Checks the order of lookup, record first and then account, and that each key is read from its
// own scope in the account whichever service is selected.
void TestWidgetBase::readSetting()
{
    // Starts from no accounts, so the values read below can only come from the one created here.
    TestAccounts::removeAll();
    Accounts::Manager manager;
    Accounts::Account *account = manager.createAccount(ProviderName);
    // Each key in its own scope, whatever service is selected when reading.
    account->selectService();
    account->setValue(Key::Domain, QStringLiteral("STORED"));
    // The wrong scope for this key: the read further down must come back empty instead of falling
    // back to the global value.
    account->setValue(Key::Signature, QStringLiteral("global, not the mail service's"));
    account->selectService(manager.service(MailServiceName));
    account->setValue(Key::Port, 8443);
    account->setValue(Key::SyncMail, true);
    // A decoy for the opposite case: Domain is a global key, so STORED must be returned although
    // the mail service is selected during the read.
    account->setValue(Key::Domain, QStringLiteral("a copy in the mail service"));
    account->syncAndBlock();

    Settings settings;
    QCOMPARE(readStringSetting(Key::Domain, &settings, account), QStringLiteral("STORED"));
    QCOMPARE(readIntSetting(Key::Port, &settings, account), 8443);
    QCOMPARE(readBoolSetting(Key::SyncMail, &settings, account), true);
    QCOMPARE(readStringSetting(Key::Domain, &settings, nullptr), QString()); // no account: record only
    QCOMPARE(readStringSetting(Key::Signature, &settings, account), QString());
    // With the global scope selected, the port stored in the mail service must still be found.
    account->selectService();
    QCOMPARE(readIntSetting(Key::Port, &settings, account), 8443);

    settings[Key::Domain] = QStringLiteral("TYPED"); // what the user changed wins
    settings[Key::Port] = 443;
    // A recorded false has to beat the stored true, so what counts is that the key is present, not
    // that its value is true.
    settings[Key::SyncMail] = false;
    QCOMPARE(readStringSetting(Key::Domain, &settings, account), QStringLiteral("TYPED"));
    QCOMPARE(readIntSetting(Key::Port, &settings, account), 443);
    QCOMPARE(readBoolSetting(Key::SyncMail, &settings, account), false);
    settings[Key::Signature]; // entered by an inserting lookup: empty, not the stored value
    account->selectService(manager.service(MailServiceName));
    // Now a value exists in the scope this key is read from, so an empty result can only come from
    // the entry in the record.
    account->setValue(Key::Signature, QStringLiteral("stored"));
    account->syncAndBlock();
    QCOMPARE(readStringSetting(Key::Signature, &settings, account), QString());
}

// The title stands in column 1 when a switch takes column 0, and in column 0 otherwise. An empty
// itemStyle is still compared, while an empty titleStyle means that the row makes no claim about
// the title label.
void TestWidgetBase::sectionRow_data()
{
    QTest::addColumn<bool>("withSwitch");
    QTest::addColumn<bool>("drillDown");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("commonStyle");
    QTest::addColumn<int>("titleColumn");
    QTest::addColumn<QString>("itemStyle");
    QTest::addColumn<QString>("titleStyle");

    QTest::newRow("switch and arrow") << true << true << QString() << true << 1
                                      << QStringLiteral("CommonBasicListItemInverted")
                                      << QStringLiteral("CommonSingleTitleInverted");
    // Without the common style the item has no style name of its own and the title label carries
    // one instead.
    QTest::newRow("plain, own style") << false << false << QString() << false << 0 << QString()
                                      << QStringLiteral("VelSingleTitleInverted");
    // The common style is not asked for here, yet the item gets the common item style because a
    // subtitle is given.
    QTest::newRow("subtitle overrides style") << false << true << QStringLiteral("every 20 minutes") << false << 0
                                              << QStringLiteral("CommonBasicListItemInverted") << QString();
}

void TestWidgetBase::sectionRow()
{
    QFETCH(bool, withSwitch);
    QFETCH(bool, drillDown);
    QFETCH(QString, subtitle);
    QFETCH(bool, commonStyle);
    QFETCH(int, titleColumn);
    QFETCH(QString, itemStyle);
    QFETCH(QString, titleStyle);

    Settings settings;
    UnfoldableWidgetPage row(&settings, nullptr, nullptr, QStringLiteral("Mail"), withSwitch, drillDown, subtitle,
                             commonStyle);
    QCOMPARE(row.titleItem()->objectName(), QStringLiteral("titleLabel"));
    QCOMPARE(row.titleItem()->title(), QStringLiteral("Mail"));
    QCOMPARE(row.titleItem()->styleName(), itemStyle);
    if (!titleStyle.isEmpty())
        QCOMPARE(row.titleItem()->titleLabelWidget()->styleName(), titleStyle);
    if (!subtitle.isEmpty())
        QCOMPARE(row.titleItem()->subtitleLabelWidget()->styleName(), QStringLiteral("CommonSubTitleInverted"));
    // Positions are pairs of row and column, so everything sits in row 0.
    QCOMPARE(row.policy()->itemPosition(row.titleItem()), qMakePair(0, titleColumn));

    // The switch pointer is null when no switch was asked for, so the accessor also tells whether
    // there is one.
    QCOMPARE(bool(row.activationSwitch()), withSwitch);
    if (withSwitch) {
        QCOMPARE(row.activationSwitch()->objectName(), QStringLiteral("_activationSwitch"));
        QVERIFY(row.activationSwitch()->isCheckable());
        QCOMPARE(row.activationSwitch()->viewType(), MButton::switchType);
        QCOMPARE(row.policy()->itemPosition(row.activationSwitch()), qMakePair(0, 0));
    }
    auto *arrow = row.findChild<MImageWidget *>(QStringLiteral("wgDetailedAccountListItemDrillDownIcon"));
    QCOMPARE(bool(arrow), drillDown);
    if (arrow) {
        // The arrow keeps column 2 even when there is no switch and the title starts in column 0.
        QCOMPARE(row.policy()->itemPosition(arrow), qMakePair(0, 2));
        QCOMPARE(arrow->image(), QStringLiteral("icon-m-common-drilldown-arrow-inverse"));
    }
}

// Covers the two ways to build the header, with and without switch and subtitle, and what happens
// to a content widget that is replaced.
void TestWidgetBase::titleWidget()
{
    TitleWidget plain(false, QString());
    QVERIFY(!plain.activationSwitch());
    QCOMPARE(plain.findChild<MLabel *>(QStringLiteral("titleLabel"))->styleName(), QStringLiteral("CommonHeaderInverted"));
    plain.setSubtitle(QStringLiteral("ignored")); // built without one: nothing changes
    QVERIFY(!plain.subtitleLabel());
    QVERIFY(!plain.findChild<MLabel *>(QStringLiteral("mSubtitleLabel")));

    TitleWidget header(true, QStringLiteral("CORP/john"));
    QVERIFY(header.activationSwitch() && header.activationSwitch()->isCheckable());
    QCOMPARE(header.findChild<MLabel *>(QStringLiteral("titleLabel"))->styleName(), QStringLiteral("CommonTitleInverted"));
    QCOMPARE(header.subtitleLabel()->text(), QStringLiteral("CORP/john"));
    // The label made by the constructor is updated in place.
    header.setSubtitle(QStringLiteral("/john"));
    QCOMPARE(header.subtitleLabel()->text(), QStringLiteral("/john"));
    QVERIFY(header.findChild<MImageWidget *>(QStringLiteral("velIcon")));

    auto *first = new MLabel(QStringLiteral("first"));
    auto *second = new MLabel(QStringLiteral("second"));
    header.setContentWidget(first);
    header.setContentWidget(second);
    QCOMPARE(header.contentWidget(), second);
    // Nothing is shown on screen in this test, so isVisible() would be false in any case;
    // isVisibleTo() asks whether the label would appear if the header did.
    QVERIFY(!first->isVisibleTo(&header));
    // Replacing the content hides the old widget but does not destroy it, so the test deletes it.
    delete first;
}

void TestWidgetBase::actionKeyFollowsText_data()
{
    QTest::addColumn<bool>("alwaysEnabled");
    QTest::addColumn<bool>("noHighlight");
    QTest::newRow("plain") << false << false;
    QTest::newRow("no highlight") << false << true;
    QTest::newRow("always enabled") << true << false;
}

// Follows one field from empty to one character and back to empty, checking at each stage that the
// published action key and the handling of Return agree.
void TestWidgetBase::actionKeyFollowsText()
{
    QFETCH(bool, alwaysEnabled);
    QFETCH(bool, noHighlight);

    MTextEditVkb field;
    field.setReturnMode(MTextEditVkb::CloseKeyboard);
    field.setActionKeyLabel(QStringLiteral("Next"));
    if (noHighlight)
        field.disableActionKeyHighlight();
    if (alwaysEnabled)
        field.setActionKeyAlwaysEnabled();
    QCOMPARE(actionKey(field, "label").toString(), QStringLiteral("Next"));
    // While the field is empty, the key is enabled only in the "always enabled" row.
    QCOMPARE(actionKey(field, "enabled").toBool(), alwaysEnabled);

    // Keys go to the inner editor, not to the field around it.
    QTest::keyClicks(field.editor(), QStringLiteral("a"));
    QCOMPARE(actionKey(field, "enabled").toBool(), true);
    // Turning the highlight off affects only the look: the key was enabled just the same above.
    QCOMPARE(actionKey(field, "highlighted").toBool(), !noHighlight);
    QVERIFY(field.isReturnConnected());

    // Removes the only character, so the field is empty again and Return is let go unless the key
    // is always enabled.
    QTest::keyClick(field.editor(), Qt::Key_Backspace);
    QCOMPARE(actionKey(field, "enabled").toBool(), alwaysEnabled);
    QCOMPARE(field.isReturnConnected(), alwaysEnabled);
}

// Return needs both a next field and an enabled action key; the test supplies first the one and
// then the other, and finally takes the text away.
void TestWidgetBase::returnMovesFocus()
{
    QWidget window;
    auto *first = new MTextEditVkb(MTextEditModel::SingleLine, QString(), &window);
    auto *second = new MTextEditVkb(MTextEditModel::SingleLine, QString(), &window);
    window.show();
    // Either state will do, as a platform may expose a window without making it active.
    QVERIFY(QTest::qWaitForWindowActive(&window) || QTest::qWaitForWindowExposed(&window));
    first->setReturnMode(MTextEditVkb::FocusNextField);

    // Without a next field the return key is not handled.
    QTest::keyClicks(first->editor(), QStringLiteral("x"));
    QVERIFY(!first->isReturnConnected());

    first->setNextField(second);
    // The text typed earlier already enabled the key, so naming the next field is enough to
    // connect Return, with no further typing.
    QVERIFY(first->isReturnConnected());
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClick(first->editor(), Qt::Key_Return);
    QTRY_VERIFY(second->hasFocus());

    // An empty field's disabled action key does nothing on Return.
    first->setText(QString());
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClick(first->editor(), Qt::Key_Return);
    QVERIFY(first->hasFocus());
}

void TestWidgetBase::returnClosesKeyboard()
{
    QWidget window;
    auto *field = new MTextEditVkb(MTextEditModel::SingleLine, QString(), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setReturnMode(MTextEditVkb::CloseKeyboard);
    // The text is needed: with an empty field the action key would be disabled and Return would do
    // nothing.
    QTest::keyClicks(field->editor(), QStringLiteral("john"));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field->editor(), Qt::Key_Return);
    // Losing the focus is how the closing shows here. It is checked without waiting, so it must
    // happen while the key press is handled.
    QVERIFY(!field->hasFocus());
}

QTEST_MAIN(TestWidgetBase)
#include "tst_widgetbase.moc"
