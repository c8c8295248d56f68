#include "gui/ui/window_close_guard.h"

#include "domain/state/app_state.h"
#include "gui/calculators/retire_calc.h"
#include "gui/loans/mortgage_calc.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/ui/grid.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tv {
namespace {

// A window opened as the main menu opens a part: shown, active, deleted when it closes.
template <class Window> class NestedLoopTest : public ::testing::Test {
protected:
    void open()
    {
        m_window = new Window(m_state, m_ui);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }
    void TearDown() override
    {
        if (m_window)
            m_window->close();
        QTest::qWait(0);
    }
    QPushButton* button(const char* name) const
    {
        return m_window->template findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Counts the clicks of the exit button that come while a dialog or menu runs.
    void countExitClicksInsideALoop(const char* exitName)
    {
        QObject::connect(button(exitName), &QPushButton::clicked, [this] {
            if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
                ++m_exitClicksInsideALoop;
        });
    }

    AppState m_state;
    test::ScriptedInteraction m_ui;
    QPointer<Window> m_window;
    int m_exitClicksInsideALoop = 0;
};

using MortgageNestedLoopTest = NestedLoopTest<MortgageCalc>;
using RetireNestedLoopTest = NestedLoopTest<RetireCalc>;

// The print header prompt runs its own event loop, as it does in the program, for a while.
void runForAWhile(QDialog& dialog, int milliseconds)
{
    QTimer::singleShot(milliseconds, &dialog, &QDialog::reject);
    dialog.exec();
}

TEST_F(MortgageNestedLoopTest, ExitPressedJustAfterToPrinterWaitsForThePromptAndKeepsTheWindow)
{
    open();
    QTest::mouseClick(button("MCalc"), Qt::LeftButton);
    ASSERT_GT(m_state.calc.ResultCount, 0);
    countExitClicksInsideALoop("MExit");
    bool promptRan = false;
    m_ui.dialogScripts.push_back([&](QDialog& dialog) {
        runForAWhile(dialog, 400);
        promptRan = true;
    });

    // Both access keys within a tenth of a second: the Exit button's delayed click fires
    // while the header prompt's loop runs.
    QTest::keyClick(m_window, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(m_window, Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return promptRan; }, 3000));
    QTest::qWait(200);

    EXPECT_EQ(m_exitClicksInsideALoop, 1);
    ASSERT_FALSE(m_window.isNull()) << "the window was freed under its prompt";
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_ui.documents.size(), 0); // the prompt was cancelled
    // Once the prompt is gone the window closes as usual.
    QTest::mouseClick(button("MExit"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }, 3000));
}

// Opens the grid's context menu as a right click does; the menu's loop runs inside.
void rightClickCell(Grid& grid, int row, int column)
{
    const QPoint at = grid.visualRect(grid.model()->index(row - 1, column)).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &rightClick);
}

// Escape for the menu that is open in a while, if one still is.
void escapeMenuLater(int milliseconds)
{
    QTimer::singleShot(milliseconds, [] {
        if (QWidget* menu = QApplication::activePopupWidget())
            QTest::keyClick(menu, Qt::Key_Escape);
    });
}

TEST_F(RetireNestedLoopTest, ExitPressedWhileTheGridsContextMenuIsOpenKeepsTheWindowUntilItCloses)
{
    open();
    countExitClicksInsideALoop("RExit");
    bool menuSeen = false;
    // Right-click, then Alt+X while the menu is open. The key goes to the menu, which the
    // shortcut closes first, so the window closes after the menu's loop is over.
    QTimer::singleShot(50, [&] {
        menuSeen = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        if (menuSeen)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X, Qt::AltModifier);
    });
    escapeMenuLater(400);
    rightClickCell(m_window->grid(), 1, 1);
    EXPECT_TRUE(menuSeen);
    EXPECT_FALSE(m_window.isNull()) << "the window went while the menu's loop ran";
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }, 3000));
    EXPECT_EQ(m_exitClicksInsideALoop, 0);
}

TEST_F(RetireNestedLoopTest, ExitClickThatFiresInsideTheGridsContextMenuIsRefused)
{
    open();
    countExitClicksInsideALoop("RExit");
    // Alt+X and, within its tenth of a second, a right click: the Exit button's delayed click
    // fires while the context menu's loop runs.
    QTest::keyClick(m_window, Qt::Key_X, Qt::AltModifier);
    escapeMenuLater(400);
    rightClickCell(m_window->grid(), 1, 1);
    QTest::qWait(200);

    EXPECT_EQ(m_exitClicksInsideALoop, 1);
    ASSERT_FALSE(m_window.isNull()) << "the window was freed under its context menu";
    EXPECT_TRUE(m_window->isVisible());
    QTest::mouseClick(button("RExit"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }, 3000));
}

// The sequence the random input run found: a command's access key (here Import Records, whose
// file dialog runs a loop of its own), and the menu closed within the tenth of a second in
// which the button shows going down. The delayed click comes to a closed menu: it does nothing.
TEST(WindowCloseGuard, AnAccessKeyPressedJustBeforeTheMenuClosesOpensNoDialogOnTheClosedMenu)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AppState state;
    state.desktop.rememberLastDirectory(FileKind::Portfolio, folder.path());
    test::ScriptedInteraction ui; // a file dialog it was not told of fails the test
    // Kept once closed, as a closed window is until its deletion comes due.
    FundMenu menu(state, ui);
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    int exits = 0;
    int imports = 0;
    QObject::connect(menu.findChild<QPushButton*>(QStringLiteral("Exitbutton")),
                     &QPushButton::clicked, [&] { ++exits; });
    QObject::connect(menu.findChild<QPushButton*>(QStringLiteral("ImportRec")),
                     &QPushButton::clicked, [&] { ++imports; });

    // Alt+I, and the menu closed (Exit's click, its title bar) before Import's click comes.
    QTest::keyClick(&menu, Qt::Key_I, Qt::AltModifier);
    menu.findChild<QPushButton*>(QStringLiteral("Exitbutton"))->click();
    EXPECT_EQ(exits, 1);
    QTest::qWait(300);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(imports, 0);
    EXPECT_EQ(ui.dialogsShown, 0);
}

// Exit to Main Menu and Open a File from Disk pressed together: Exit's delayed click closes the
// menu inside a deeper loop (a message box's, a wait), and Open's click, already on its way,
// runs on the closed menu and opens the file dialog. The menu's deletion comes due inside the
// dialog's loop; the menu must outlive the dialog and the command that opened it.
TEST(WindowCloseGuard, AMenuClosedJustBeforeItsFileDialogIsFreedOnlyOnceTheCommandIsDone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AppState state;
    state.desktop.rememberLastDirectory(FileKind::Portfolio, folder.path());
    test::ScriptedInteraction ui;
    QPointer<FundMenu> menu = new FundMenu(state, ui);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->show();
    auto* exitButton = menu->findChild<QPushButton*>(QStringLiteral("Exitbutton"));
    auto* openButton = menu->findChild<QPushButton*>(QStringLiteral("Loadfile"));
    ASSERT_TRUE(exitButton && openButton);

    bool dialogRan = false;
    bool aliveAfterTheDialog = false;
    qsizetype waitingInTheDialog = 0;
    ui.dialogScripts.push_back([&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("FileDir"));
        QTimer::singleShot(100, &dialog, [&] {
            waitingInTheDialog = WindowCloseGuard::deletionsWaiting();
            dialog.reject();
        });
        dialog.exec();
        dialogRan = true;
        aliveAfterTheDialog = !menu.isNull();
    });
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        {
            QEventLoop inner;
            QTimer::singleShot(0, &inner, [&] {
                exitButton->click();
                inner.quit();
            });
            inner.exec();
        }
        EXPECT_FALSE(menu.isNull());
        EXPECT_FALSE(menu->isVisible()); // closed; its deletion is on its way
        openButton->click();
        outer.quit();
    });
    outer.exec();

    EXPECT_TRUE(dialogRan);
    EXPECT_TRUE(aliveAfterTheDialog) << "the menu was freed under its own file dialog";
    EXPECT_EQ(waitingInTheDialog, 1);
    // Once the command is done the menu goes as its close asked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, 3000));
    EXPECT_EQ(WindowCloseGuard::deletionsWaiting(), 0);
}

// The rule itself: while a modal dialog runs, only that dialog (and what it opened) closes.
TEST(WindowCloseGuard, RefusesEveryCloseButTheRunningDialogsOwn)
{
    QWidget window;
    window.show();
    QDialog dialog(&window);
    QWidget opened(&dialog, Qt::Window);
    bool windowClosed = true;
    bool openedClosed = false;
    bool dialogClosed = false;
    QTimer::singleShot(50, [&] {
        EXPECT_TRUE(WindowCloseGuard::mustStayOpen(window));
        windowClosed = window.close();
        opened.show();
        openedClosed = opened.close();
        dialogClosed = dialog.close();
    });
    dialog.exec();
    EXPECT_FALSE(windowClosed);
    EXPECT_TRUE(openedClosed);
    EXPECT_TRUE(dialogClosed);
    EXPECT_FALSE(WindowCloseGuard::mustStayOpen(window));
    EXPECT_TRUE(window.close());
}

TEST(WindowCloseGuard, NoWindowClosesInsideALoopThatTakesNoInput)
{
    // A printout written aside waits in such a loop; a delayed access-key click fires in it.
    QWidget window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    bool closedInside = true;
    {
        const WindowCloseGuard::NoCloseWhileWaiting noClose;
        EXPECT_TRUE(WindowCloseGuard::waiting());
        QEventLoop loop;
        QTimer::singleShot(20, [&] {
            closedInside = window.close();
            loop.quit();
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    EXPECT_FALSE(closedInside);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(WindowCloseGuard::waiting());
    EXPECT_TRUE(window.close());
}

TEST(WindowCloseGuard, ADelayedClickWaitsUntilThePrintoutIsWrittenAside)
{
    // An access key pressed just before To Printer: its button's click would run a command,
    // and open its dialog, inside the loop that waits for the printout.
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("&History"), &window);
    window.show();
    int clicks = 0;
    bool clickedInside = false;
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++clicks;
        clickedInside = WindowCloseGuard::waiting();
    });
    button->animateClick();
    {
        const WindowCloseGuard::NoCloseWhileWaiting noClose;
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 3000));
    EXPECT_FALSE(clickedInside);
    QTest::qWait(300);
    EXPECT_EQ(clicks, 1); // clicked once, when the printout was done
}

} // namespace
} // namespace tv
