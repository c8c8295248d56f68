/*
 * Checks how windows are sized and placed as they show: wide enough for their title, centred over
 * the window they belong to or over the screen, unchanged at a second show, and kept within the
 * screen. The fixture installs the placement and shows a backdrop, and most tests then show a
 * child window of it and compare geometry. Several let the event loop run first, because a
 * window's size can still change after show() returns. The last test lends the placement a
 * settings object and takes it back before that object is destroyed.
 */
#include "gui/ui/window_placement.h"

#include "domain/state/desktop_settings.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace tv {
namespace {

const QString kLongTitle = QStringLiteral("Enter Current Price Per Share for Each Fund");

// A small window: one short button, far narrower than kLongTitle.
class SmallWindow : public QWidget {
public:
    // Qt::Window keeps this a top-level window even with a parent, so the parent is the window it
    // belongs to and not a container that it is drawn in.
    explicit SmallWindow(QWidget* parent = nullptr)
        : QWidget(parent, Qt::Window)
    {
        auto* layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("1"), this);
        layout->addWidget(label);
        layout->addWidget(new QPushButton(QStringLiteral("E&xit"), this));
        setWindowTitle(kLongTitle);
    }
    QLabel* label;
};

void expectCentredOver(const QRect& area, const QWidget& window, const char* what)
{
    // QRect::center() rounds to whole pixels, hence the tolerance of one: an area with edges at 20
    // and 619 has its centre at 319, not 319.5.
    const QPoint offset = window.frameGeometry().center() - area.center();
    EXPECT_LE(std::abs(offset.x()), 1) << what;
    EXPECT_LE(std::abs(offset.y()), 1) << what;
}

QRect screenArea()
{
    // The available area leaves out space the desktop reserves, such as a task bar, so its centre
    // can differ from that of the full screen.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installWindowPlacement();
        // Stands for the backdrop: a window the others belong to, away from the screen's
        // centre so that centring over it and over the screen differ.
        backdrop.setWindowTitle(QStringLiteral("Tallyvane Win3"));
        backdrop.setGeometry(20, 30, 600, 400);
        backdrop.show();
    }

    QWidget backdrop;
};

TEST_F(WindowPlacementTest, TheTitleBarNeedsTheTitleAndRoomForItsButtons)
{
    const QWidget& w = backdrop;
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(kLongTitle);
    // Allows for three buttons, each as wide as the bar is high: a height of 30 reserves 90 pixels
    // beyond the text.
    const int buttons = 3 * w.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w);
    EXPECT_GE(WindowPlacement::titleBarWidth(kLongTitle, w), text + buttons);
    // Subtracting two results cancels the fixed allowance, so the added "ii" must add exactly its
    // own width in the bold font.
    EXPECT_EQ(WindowPlacement::titleBarWidth(kLongTitle + QStringLiteral("ii"), w)
                  - WindowPlacement::titleBarWidth(kLongTitle, w),
              QFontMetrics(bold).horizontalAdvance(kLongTitle + QStringLiteral("ii")) - text);
}

TEST_F(WindowPlacementTest, AWindowOpensWideEnoughForItsTitleAndCentredOverItsWindow)
{
    SmallWindow window(&backdrop);
    // Without this precondition the test would prove nothing: the layout alone would already make
    // the window wide enough for its title.
    ASSERT_LT(window.sizeHint().width(), WindowPlacement::titleBarWidth(kLongTitle, window));
    window.show();
    EXPECT_GE(window.width(), WindowPlacement::titleBarWidth(kLongTitle, window));
    expectCentredOver(backdrop.frameGeometry(), window, "over its window");

    SmallWindow alone;
    alone.show();
    expectCentredOver(screenArea(), alone, "a window of its own, over the screen");
}

TEST_F(WindowPlacementTest, OverAMaximisedWindowItCentresOnItsScreen)
{
    QWidget maximised;
    maximised.showMaximized();
    SmallWindow window(&maximised);
    window.show();
    expectCentredOver(screenArea(), window, "over the maximised window");
}

TEST_F(WindowPlacementTest, ItKeepsItsSizeAndPlaceWhenShownAgain)
{
    SmallWindow window(&backdrop);
    window.show();
    const QRect shown = window.geometry();
    window.hide();
    // Longer contents while hidden: Qt would refit the window to them at the next show.
    window.label->setText(QStringLiteral("Funds = 30    Records = 1000    and a little more text"));
    // An explicit minimum replaces the label's own, which follows its text. Without it the
    // layout's minimum would grow with the longer text and force the window wider.
    window.label->setMinimumWidth(10);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.geometry(), shown);
}

TEST_F(WindowPlacementTest, AWindowFilledRightAfterItShowsIsCentredAtItsFinalSize)
{
    SmallWindow window(&backdrop);
    window.show();
    window.label->setMinimumSize(500, 300); // as a table does when it is filled
    window.setWindowTitle(kLongTitle + kLongTitle);
    // The layout answers the new minimum through a posted event, so the final size can be read
    // only after events have run.
    QCoreApplication::processEvents();
    EXPECT_GE(window.width(), 500);
    EXPECT_GE(window.width(), WindowPlacement::titleBarWidth(kLongTitle + kLongTitle, window));
    expectCentredOver(backdrop.frameGeometry(), window, "at its final size");
}

TEST_F(WindowPlacementTest, ADialogIsWidenedAndStillCentredOverItsParentByQt)
{
    QDialog dialog(&backdrop);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
    dialog.setWindowTitle(kLongTitle);
    // The dialog must be centred at its widened size. If it grew by 100 pixels to the right after
    // being placed, its centre would be 50 pixels off.
    dialog.show();
    EXPECT_GE(dialog.width(), WindowPlacement::titleBarWidth(kLongTitle, dialog));
    expectCentredOver(backdrop.frameGeometry(), dialog, "the dialog");
}

TEST_F(WindowPlacementTest, WidgetsInsideAWindowAreLeftAlone)
{
    SmallWindow window(&backdrop);
    window.show();
    const QRect before = window.label->geometry();
    window.label->hide();
    // Sends a show event to a widget that is not a window, which must not be resized or moved as
    // one.
    window.label->show();
    EXPECT_EQ(window.label->geometry(), before);
}

// A window whose contents ask for size (as a table asks for all its rows) but need far less.
class AskingWindow : public QWidget {
public:
    AskingWindow(QSize size, QWidget* parent)
        : QWidget(parent, Qt::Window)
    {
        auto* layout = new QVBoxLayout(this);
        contents = new Asking(size, this);
        layout->addWidget(contents);
        layout->addWidget(new QPushButton(QStringLiteral("E&xit"), this));
    }

    class Asking : public QWidget {
    public:
        Asking(QSize size, QWidget* parent)
            : QWidget(parent)
            , m_size(size)
        {
        }
        QSize sizeHint() const override { return m_size; }
        // Far below the size hint, so the layout lets the window shrink: contents that ask for
        // 5000 by 5000 can still be cut down to fit the screen.
        QSize minimumSizeHint() const override { return {50, 50}; }
        QSize m_size;
    };
    Asking* contents;
};

TEST_F(WindowPlacementTest, AWindowOpensAsLargeAsItsContentsAskButNoLargerThanTheScreen)
{
    // More than the two thirds of the screen Qt itself gives a new window.
    const QSize asked = screenArea().size() * 3 / 4;
    AskingWindow fitting(asked, &backdrop);
    fitting.show();
    QTest::qWait(20);
    // Measures the contents and not the window, which must also hold the layout's margins and the
    // button.
    EXPECT_GE(fitting.contents->width(), asked.width());
    EXPECT_GE(fitting.contents->height(), asked.height());

    AskingWindow huge(QSize(5000, 5000), &backdrop);
    huge.show();
    QTest::qWait(20);
    EXPECT_TRUE(screenArea().contains(huge.frameGeometry()));
    // height() leaves out the title bar and frame, so the check accepts less than the full screen:
    // for an area 1000 high, anything above 900.
    EXPECT_GT(huge.height(), screenArea().height() * 9 / 10);
}

// Resizes window as the window system does when the user drags its border.
void dragToSize(QWidget& window, QSize size)
{
    // Goes through the QWindow because QWidget::resize() stands for the program's own change in
    // these tests. windowHandle() is null until the native window exists, so the widget must have
    // been shown before.
    window.windowHandle()->resize(size);
    QTest::qWait(20);
}

TEST_F(WindowPlacementTest, ASizeTheUserChoseIsWhereTheWindowOpensNextTime)
{
    DesktopSettings sizes;
    // SetUp has already installed the placement; this call is made for the pointer it returns.
    WindowPlacement* placement = installWindowPlacement();
    placement->rememberSizesIn(&sizes);
    const QSize chosen(520, 410);
    {
        SmallWindow window(&backdrop);
        // The object name is the key a size is stored under, so the later windows named "Chosen"
        // share this entry, even the one of another class.
        window.setObjectName(QStringLiteral("Chosen"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        const QSize opened = window.size();
        window.resize(opened + QSize(30, 30)); // the program's own resize is no choice
        window.hide();
        EXPECT_EQ(sizes.windowSize(QStringLiteral("Chosen")), std::nullopt);
        window.show();
        dragToSize(window, chosen);
        ASSERT_EQ(window.size(), chosen);
        window.close();
    }
    // Read after the window has closed and been destroyed, so the test does not depend on the
    // moment at which the size is stored.
    EXPECT_EQ(sizes.windowSize(QStringLiteral("Chosen")), chosen);

    SmallWindow again(&backdrop);
    again.setObjectName(QStringLiteral("Chosen"));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    QTest::qWait(20);
    EXPECT_EQ(again.size(), chosen);
    expectCentredOver(backdrop.frameGeometry(), again, "at its remembered size");

    // A size chosen smaller than the contents ask for stays chosen.
    {
        AskingWindow asking(screenArea().size() * 3 / 4, &backdrop);
        asking.setObjectName(QStringLiteral("Chosen"));
        asking.show();
        QTest::qWait(20);
        // The remembered size wins over the size hint: on a screen area of 1600 by 1000 the
        // contents ask for 1200 by 750, yet the window opens at 520 by 410.
        EXPECT_EQ(asking.size(), chosen);
    }

    // Never larger than the screen, nor smaller than its contents need.
    sizes.rememberWindowSize(QStringLiteral("Huge"), QSize(20000, 20000));
    sizes.rememberWindowSize(QStringLiteral("Tiny"), QSize(2, 2));
    for (const char* name : {"Huge", "Tiny"}) {
        SmallWindow window(&backdrop);
        window.setObjectName(QString::fromLatin1(name));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        EXPECT_LE(window.width(), screenArea().width()) << name;
        EXPECT_LE(window.height(), screenArea().height()) << name;
        EXPECT_GE(window.width(), window.minimumSizeHint().width()) << name;
        EXPECT_GE(window.height(), window.minimumSizeHint().height()) << name;
    }
    // sizes ends with this function while the fixture's backdrop is still open, so the placement
    // has to let go of the pointer first.
    placement->rememberSizesIn(nullptr);
}

} // namespace
} // namespace tv
