// SPDX-License-Identifier: LGPL-2.1-or-later
#include <mapplication.h>
#include <mapplicationpage.h>
#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mdialog.h>
#include <mlabel.h>
#include <mmessagebox.h>
#include <mgridlayoutpolicy.h>
#include <mlayout.h>
#include <mlinearlayoutpolicy.h>
#include <mlocale.h>
#include <mscenemanager.h>
#include <mtextedit.h>
#include <mtheme.h>
#include <mwidgetaction.h>

#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Counts the calls of createContent(), so that a test can tell whether showing a page again builds
// its content again.
class CountingPage : public MApplicationPage
{
public:
    int created = 0;
    void createContent() override { ++created; }
};

// Presses `button` of the next modal dialog once it shows.
void pressWhenShown(M::StandardButton button, QObject *context)
{
    // exec() blocks its caller, so the press has to be arranged beforehand and come from the
    // dialog's own event loop. The timer belongs to the context object and goes with it if no
    // dialog shows.
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, button] {
        // Null while no modal widget is up, and also for one that is not an MDialog; both cases
        // wait for the next tick.
        auto *dialog = qobject_cast<MDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the press, so that a further tick can't press again. deleteLater() is
        // needed because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        // NoStandardButton stands for closing the dialog with the Escape key.
        if (button == M::NoStandardButton)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->button(button)->click();
    });
    timer->start(10);
}

} // namespace

// Showing and laying out widgets goes through the event loop, so the tests wait for the window to
// be exposed, or use the QTRY macros, where a plain check could come too early.
class TestToolkit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutKeepsWhatItsOwnerHid();
    void promptIsWeakerThanText();
    void pageLifecycle();
    void backButtonWalksHistory();
    void destroyWhenDone();
    void setPageHistory();
    void dialogResults_data();
    void dialogResults();
    void locale();
    void layoutPolicies();
    void widgetActionsInTheToolbar();
    void labelWrapModes();
    void messageShowsAllItsText();
    void insetsFollowTheDirection();
};

// One layout, two arrangements of partly the same widgets: only the active
// policy's widgets show, in its order.
void TestToolkit::layoutPolicies()
{
    QWidget host;
    auto *layout = new MLayout(&host);
    auto *column = new MLinearLayoutPolicy(layout, Qt::Vertical);
    auto *grid = new MGridLayoutPolicy(layout);
    auto *a = new MLabel(QStringLiteral("a"));
    auto *b = new MLabel(QStringLiteral("b"));
    auto *c = new MLabel(QStringLiteral("c"));
    // b is in both arrangements, a just in the column and c just in the grid, so a switch must
    // hide one, keep one and show one.
    column->addItem(a);
    column->addItem(b);
    grid->addItem(b, 0, 0);
    grid->addItem(c, 0, 1);
    host.resize(300, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QVERIFY(column->isActive()); // the first policy is active
    QVERIFY(a->isVisible());
    QVERIFY(b->isVisible());
    QVERIFY(!c->isVisible());
    QVERIFY(a->geometry().top() < b->geometry().top());

    grid->activate();
    QVERIFY(!a->isVisible() && b->isVisible() && c->isVisible());
    // The new positions may come with a later layout pass, so this check is repeated until it
    // holds or times out.
    QTRY_VERIFY(b->geometry().left() < c->geometry().left());
    QCOMPARE(layout->policy(), grid);
    // Row first, then column: c was added at row 0, column 1, to the right of b.
    QCOMPARE(grid->itemPosition(c), qMakePair(0, 1));
}

void TestToolkit::pageLifecycle()
{
    MApplicationWindow window;
    // The window counts as active from its construction, before it is shown. The appear() call
    // without a window below relies on that.
    QCOMPARE(MApplication::activeWindow(), &window);
    CountingPage page;
    QStringList events;
    for (auto signal : {&MSceneWindow::appearing, &MSceneWindow::appeared, &MSceneWindow::disappearing,
                        &MSceneWindow::disappeared}) {
        // All four signals write to one list, which records their order as well as their number.
        // The signal's pointer is captured by value, because the loop variable changes.
        connect(&page, signal, this, [&events, signal] {
            events << (signal == &MSceneWindow::appearing ? QStringLiteral("appearing")
                       : signal == &MSceneWindow::appeared ? QStringLiteral("appeared")
                       : signal == &MSceneWindow::disappearing ? QStringLiteral("disappearing")
                                                               : QStringLiteral("disappeared"));
        });
    }
    page.setTitle(QStringLiteral("First"));
    page.appear(); // the active window
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(page.created, 1);
    QCOMPARE(window.currentPage(), &page);
    QCOMPARE(window.windowTitle(), QStringLiteral("First"));

    page.disappear();
    page.appear(&window);
    QCOMPARE(page.created, 1); // content is made once
    QCOMPARE(events, QStringList({QStringLiteral("appearing"), QStringLiteral("appeared"),
                                  QStringLiteral("disappearing"), QStringLiteral("disappeared"),
                                  QStringLiteral("appearing"), QStringLiteral("appeared")}));
    // Done while the event list still exists: locals are destroyed in reverse order, so the list
    // goes before the page, and the connected lambdas hold it by reference.
    window.sceneManager()->disappearSceneWindow(&page);
}

void TestToolkit::backButtonWalksHistory()
{
    MApplicationWindow window;
    auto *first = new CountingPage;
    auto *second = new CountingPage;
    first->appear(&window);
    second->appear(&window);
    // The history holds the pages behind the current one, not the current page itself.
    QCOMPARE(window.sceneManager()->pageHistory(), QList<MSceneWindow *>({first}));

    // Found by its object name, so renaming the button in the window breaks this test.
    auto *back = window.findChild<QToolButton *>(QStringLiteral("mBackButton"));
    QVERIFY(back);
    QSignalSpy backClicked(second, &MSceneWindow::backButtonClicked);
    second->setEscapeMode(MApplicationPageModel::EscapeManualBack);
    back->click();
    QCOMPARE(backClicked.count(), 1);
    QCOMPARE(window.currentPage(), second); // manual back: the page decides

    second->setEscapeMode(MApplicationPageModel::EscapeAuto);
    // In automatic mode the signal still comes, hence the count of 2, but now the window also goes
    // back to the first page.
    back->click();
    QCOMPARE(backClicked.count(), 2);
    QCOMPARE(window.currentPage(), first);
    QVERIFY(window.sceneManager()->pageHistory().isEmpty());
    // It has left the window, and the test deletes it itself, unlike the DestroyWhenDone page in
    // the next test.
    delete second;
}

void TestToolkit::destroyWhenDone()
{
    MApplicationWindow window;
    auto *base = new CountingPage;
    base->appear(&window);
    // A QPointer turns null when its object is deleted, which lets the test watch for the deletion
    // without touching a dead page.
    QPointer<CountingPage> page = new CountingPage;
    page->appear(&window, MSceneWindow::DestroyWhenDone);
    page->disappear();
    QVERIFY(page); // released later, never inside the call
    // Waiting runs the event loop, where the postponed deletion takes place.
    QTRY_VERIFY(!page);
    QCOMPARE(window.currentPage(), base);
}

void TestToolkit::setPageHistory()
{
    MApplicationWindow window;
    auto *a = new CountingPage;
    auto *b = new CountingPage;
    auto *c = new CountingPage;
    a->appear(&window);
    b->appear(&window);
    c->appear(&window);
    window.sceneManager()->setPageHistory({a}); // drop b from the way back
    QCOMPARE(window.sceneManager()->pageHistory(), QList<MSceneWindow *>({a}));
    // Going back leads to a, although b was the page shown just before c.
    c->disappear();
    QCOMPARE(window.currentPage(), a);
    // b is neither shown nor in the history any more, so the test frees it.
    delete b;
}

void TestToolkit::dialogResults_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press"); // NoStandardButton: Escape
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("ok") << int(M::OkButton) << int(M::OkButton) << 0x400 << true;
    // The result tells accepted from rejected, not which button was pressed: yes gives the same
    // value as ok, and no the same as cancel.
    QTest::newRow("yes") << int(M::YesButton | M::NoButton) << int(M::YesButton) << 0x400 << true;
    QTest::newRow("no") << int(M::YesButton | M::NoButton) << int(M::NoButton) << 0x400000 << false;
    QTest::newRow("cancel") << int(M::OkButton | M::CancelButton) << int(M::CancelButton) << 0x400000 << false;
    // Escape rejects even a dialog that has no button for it.
    QTest::newRow("escape") << int(M::OkButton) << int(M::NoStandardButton) << 0x400000 << false;
}

void TestToolkit::dialogResults()
{
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(int, result);
    QFETCH(bool, accepted);

    MDialog dialog(QStringLiteral("Question"), M::StandardButtons(buttons));
    dialog.setSystem(true);
    QSignalSpy acceptedSpy(&dialog, &QDialog::accepted);
    QSignalSpy rejectedSpy(&dialog, &QDialog::rejected);
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Has to come before exec(), which doesn't return until the dialog is closed.
    pressWhenShown(M::StandardButton(press), this);
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(finished.count(), 1);
    // The signal must carry the same value that exec() returned, for callers that use open() and
    // never see a return value.
    QCOMPARE(finished.first().first().toInt(), result);
    QCOMPARE(acceptedSpy.count(), accepted ? 1 : 0);
    QCOMPARE(rejectedSpy.count(), accepted ? 0 : 1);
}

void TestToolkit::locale()
{
    QCOMPARE(MLocale::directionForText(QStringLiteral("hello")), Qt::LeftToRight);
    // Digits have no strong direction, so the leading "123 " doesn't decide; the Arabic letters
    // after it do.
    QCOMPARE(MLocale::directionForText(QStringLiteral("123 \u0645\u0631\u062d\u0628\u0627")), Qt::RightToLeft);
    QCOMPARE(MLocale::directionForText(QString()), Qt::LeftToRight);
    QCOMPARE(MLocale(QLocale(QLocale::English)).toLocalizedNumbers(QStringLiteral("every 20 min")),
             QStringLiteral("every 20 min"));
    // Just the digits are exchanged: 2 and 0 become their Arabic-Indic forms, while the space and
    // the letter stay.
    QCOMPARE(MLocale(QLocale(QLocale::Arabic, QLocale::Egypt)).toLocalizedNumbers(QStringLiteral("20 x")),
             QStringLiteral("\u0662\u0660 x"));
}

// A page's widget action shows its own button in the toolbar, and the
// button stays the page's when another page takes the window.
void TestToolkit::widgetActionsInTheToolbar()
{
    MApplicationWindow window;
    window.show();
    auto *page = new MApplicationPage;
    auto *save = new MButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("saveBtn"));
    save->setStyleName(QStringLiteral("CommonToolbarButtonInverted"));
    auto *action = new MWidgetAction(page);
    action->setWidget(save);
    page->addAction(action);
    page->appear(&window);
    QTRY_VERIFY(save->isVisible());
    QVERIFY(window.isAncestorOf(save));
    QSignalSpy clicked(save, &MButton::clicked);
    // Sends real mouse events to the button in the toolbar, which shows that it is the page's own
    // button and not a copy: the spy listens to this very object.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    auto *other = new MApplicationPage;
    other->appear(&window);
    QTRY_VERIFY(!save->isVisible());
    // Tells whether the button is deleted when the other page takes over, since a plain pointer
    // would look the same either way.
    const QPointer<MButton> kept(save);
    QCoreApplication::processEvents();
    QVERIFY(kept); // not deleted with the toolbar's other buttons
    other->disappear();
    QTRY_VERIFY(save->isVisible());
}

// A word longer than the line breaks anywhere only where the mode says so.
void TestToolkit::labelWrapModes()
{
    MLabel label(QStringLiteral("firstname.lastname.department@subsidiary.example.com"));
    label.setWordWrap(true);
    const int line = label.fontMetrics().height();
    // A third of the width the text needs on one line, so breaking it anywhere must give at least
    // three lines.
    const int narrow = label.fontMetrics().horizontalAdvance(label.text()) / 3;
    // Less than two lines rather than exactly one, which leaves room for margins.
    QVERIFY(label.heightForWidth(narrow) < 2 * line); // a word is not broken
    label.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Layouts ask heightForWidth() just of widgets that say they have it; without this the extra
    // lines would get no space.
    QVERIFY(label.hasHeightForWidth());
    QVERIFY(label.heightForWidth(narrow) >= 3 * line);
    label.resize(narrow, label.heightForWidth(narrow));
    // Grabbing makes the label paint itself in the wrapped mode, so the drawing code runs too and
    // not just the measuring.
    QVERIFY(!label.grab().isNull());
}

// A message box as wide as its text wants is as tall as its text needs
// at that width: no line of a long message is cut off.
void TestToolkit::messageShowsAllItsText()
{
    MApplicationWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Long enough to wrap, and with line breaks of its own, so both kinds of line count towards
    // the height.
    const QString text = QStringLiteral("Your account already has as many devices as your organisation allows. Remove "
                                        "a device you no longer use in your mail's web portal, then try again.\n\n"
                                        "Details: status 177");
    MMessageBox box(QString(), text, M::OkButton, &window);
    // open() returns at once, unlike exec(), so the test can measure the box while it is up.
    box.open();
    QTRY_VERIFY(box.isVisible());
    auto *label = box.findChild<MLabel *>(QStringLiteral("mMessageBoxText"));
    QVERIFY(label);
    // Measured at the width the label really got, because the height it needs depends on that
    // width. The check is repeated, as the box may still be settling its size.
    QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 px shown of %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
    box.close();
}

// A message or spinner its page hid stays hidden when the layout is
// rebuilt for an item added after it; one the layout hid comes back.
void TestToolkit::layoutKeepsWhatItsOwnerHid()
{
    QWidget host;
    auto *layout = new MLayout(&host);
    auto *policy = new MLinearLayoutPolicy(layout, Qt::Vertical);
    auto *hidden = new MLabel(QStringLiteral("until needed"));
    auto *shown = new MLabel(QStringLiteral("always"));
    policy->addItem(hidden);
    // Hidden by its owner before the next item is added, which is the moment a rebuilt layout
    // could show it again.
    hidden->hide();
    policy->addItem(shown);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(!hidden->isVisible());
    QVERIFY(shown->isVisible());
    // The layout must not hold it back either: once its owner shows it, it is visible.
    hidden->show();
    QVERIFY(hidden->isVisible());

    auto *other = new MLinearLayoutPolicy(layout, Qt::Vertical);
    other->addItem(hidden);
    other->activate(); // "shown" is arranged by the other policy only
    QVERIFY(!shown->isVisible());
    // This time the layout itself had hidden the label, so activating its policy must bring it
    // back without a call to show().
    policy->activate();
    QVERIFY(shown->isVisible());
}

namespace {

// WCAG's relative luminance of an sRGB colour.
double luminance(QRgb rgb)
{
    // Undoes the sRGB curve for one channel, from 0 to 255 down to a linear 0 to 1. Near black the
    // curve is a straight line, hence the two cases.
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. White on black
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The brightest pixel of the field's text, and the field's background (its
// centre row's most common colour).
QPair<QRgb, QRgb> textAndBackground(QWidget *field)
{
    const QImage image = field->grab().toImage();
    QHash<QRgb, int> counts;
    // Black has luminance 0, so the first lighter pixel replaces it. The text has to be lighter
    // than the field: on a light field the brightest pixel would be the background.
    QRgb brightest = 0;
    // Skips a quarter of the height at the top and bottom and a tenth of the width at each side,
    // to keep the edges out of the count. An image of 200 by 40 pixels is read from x 20 to 179
    // and y 10 to 29.
    for (int y = image.height() / 4; y < 3 * image.height() / 4; ++y) {
        for (int x = image.width() / 10; x < image.width() * 9 / 10; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ++counts[pixel];
            if (luminance(pixel) > luminance(brightest))
                brightest = pixel;
        }
    }
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // value() gives 0 for a colour that was not counted, so the start value loses to the first
        // real colour. After that the larger count wins, and in a tie the colour met first stays.
        if (it.value() > counts.value(background))
            background = it.key();
    }
    return {brightest, background};
}

} // namespace

// Measured from pixels: a prompt reads (4.5:1 on the field at least) and is
// plainly not typed text.
void TestToolkit::promptIsWeakerThanText()
{
    MApplicationWindow window;
    auto *page = new MApplicationPage;
    auto *content = new MWidget;
    auto *layout = new QVBoxLayout(content);
    auto *prompted = new MTextEdit(MTextEditModel::SingleLine, QString());
    prompted->setPrompt(QStringLiteral("HHHHHHHH"));
    // The same letters as the prompt, so a difference in brightness comes from the colour and not
    // from the shape of the glyphs.
    auto *typed = new MTextEdit(MTextEditModel::SingleLine, QStringLiteral("HHHHHHHH"));
    layout->addWidget(prompted);
    layout->addWidget(typed);
    page->setCentralWidget(content);
    window.show();
    page->appear(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(prompted->isVisible() && typed->isVisible());
    const auto prompt = textAndBackground(prompted->editor());
    const auto text = textAndBackground(typed->editor());
    QVERIFY2(contrast(prompt.first, prompt.second) >= 4.5,
             qPrintable(QStringLiteral("prompt %1 on %2").arg(prompt.first, 0, 16).arg(prompt.second, 0, 16)));
    // With white text, of luminance 1, the prompt has to stay below 0.6. This sets an upper limit
    // on its brightness, as the contrast check above sets a lower one.
    QVERIFY2(luminance(prompt.first) < 0.6 * luminance(text.first),
             qPrintable(QStringLiteral("prompt %1, text %2").arg(prompt.first, 0, 16).arg(text.first, 0, 16)));
}

// A row's uneven insets (more room at its start) are at its start in right
// to left too, also when it joins a right-to-left page after being styled.
void TestToolkit::insetsFollowTheDirection()
{
    QWidget page;
    page.setLayoutDirection(Qt::RightToLeft);
    // Made without a parent, so it is styled before it knows the page's direction. That is the
    // order this test is about.
    auto *row = new QWidget;
    MTheme::setStyleName(row, QStringLiteral("CommonBasicListItemInverted"));
    const QMargins leftToRight = row->contentsMargins();
    // The insets must be uneven, or exchanging them would show nothing.
    QVERIFY(leftToRight.left() > leftToRight.right());
    // The row takes over the page's direction here, and its margins have to follow without being
    // styled again. The page also becomes its owner.
    row->setParent(&page);
    // Left and right change places, while top and bottom stay: a row with 16 at the left and 8 at
    // the right would now have 8 and 16.
    QCOMPARE(row->contentsMargins(), QMargins(leftToRight.right(), leftToRight.top(), leftToRight.left(), leftToRight.bottom()));
    // Turning the page back must restore the first margins exactly, so the exchange can't be a
    // one-time step at joining.
    page.setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(row->contentsMargins(), leftToRight);
}

// Widgets need a full application object, which the guiless main of the messaging tests doesn't
// create.
QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
