// The standard keys of the windows: F1 for help, Ctrl+P to print, Ctrl+O and Ctrl+S for a
// window's file, Ctrl+Q to end the program from the main menu.

#include "domain/state/app_state.h"
#include "gui/app/bakgnd.h"
#include "gui/app/help_window.h"
#include "gui/app/menu_main.h"
#include "gui/calculators/savings_calc.h"
#include "gui/loans/mortgage_calc.h"
#include "gui/networth/net_worth_calc.h"
#include "gui/portfolio/fund_menu.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tv {
namespace {

// One row of the table below. The window is made by a function, not held ready, because each case
// needs a new one on its own state and interaction.
struct KeyCase {
    const char* window;
    std::function<std::unique_ptr<QWidget>(AppState&, Interaction&)> make;
    QKeySequence::StandardKey key;
    const char* button; // the command the key presses
    int dialogs; // what the command asks of an empty window: the file dialog or the header prompt
};

// The makers return the base class so that windows of different types fit the one signature in
// KeyCase.
std::unique_ptr<QWidget> fundMenu(AppState& s, Interaction& i)
{
    return std::make_unique<FundMenu>(s, i);
}
std::unique_ptr<QWidget> netWorth(AppState& s, Interaction& i)
{
    return std::make_unique<NetWorthCalc>(s, i);
}
std::unique_ptr<QWidget> savings(AppState& s, Interaction& i)
{
    return std::make_unique<SavingsCalc>(s, i);
}
std::unique_ptr<QWidget> mortgage(AppState& s, Interaction& i)
{
    return std::make_unique<MortgageCalc>(s, i);
}

// Sends the key where a user's would go: to the widget with the focus, or to the window itself if
// nothing has it. It must return void because the ASSERT macro leaves the function without a
// value.
void pressInActiveWindow(QWidget& window, const QKeySequence& key)
{
    // Standard keys are bound by the platform, and one without a binding gives an empty sequence,
    // which has no first combination to press.
    ASSERT_FALSE(key.isEmpty());
    const QKeyCombination combination = key[0];
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

TEST(CommandKeys, EachKeyPressesItsWindowsCommand)
{
    // A zero in the last column is checked too: saving an empty window, for example, must open no
    // dialog.
    const KeyCase cases[] = {
        {"FundMenu", fundMenu, QKeySequence::HelpContents, "Help7", 0},
        {"FundMenu", fundMenu, QKeySequence::Open, "Loadfile", 1},
        {"FundMenu", fundMenu, QKeySequence::Save, "SaveFile", 0},
        {"NetWorthCalc", netWorth, QKeySequence::HelpContents, "NHelp", 0},
        {"NetWorthCalc", netWorth, QKeySequence::Print, "NPrinter", 1},
        {"NetWorthCalc", netWorth, QKeySequence::Open, "Loadnet", 1},
        {"NetWorthCalc", netWorth, QKeySequence::Save, "SaveNet", 0},
        {"SavingsCalc", savings, QKeySequence::HelpContents, "SHelp", 0},
        {"SavingsCalc", savings, QKeySequence::Print, "SPrinter", 0},
        {"MortgageCalc", mortgage, QKeySequence::HelpContents, "MHelp", 0},
        {"MortgageCalc", mortgage, QKeySequence::Print, "MPrinter", 0},
    };
    for (const KeyCase& c : cases) {
        const QString what = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromLatin1(c.window), QKeySequence(c.key).toString(),
                                      QString::fromLatin1(c.button));
        // New for each case, so that dialogsShown counts from zero. Both are declared before the
        // window and so outlive it.
        AppState state;
        test::ScriptedInteraction ui;
        // The file dialog or the header prompt the command opens is cancelled.
        for (int i = 0; i < c.dialogs; ++i)
            ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
        std::unique_ptr<QWidget> window = c.make(state, ui);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << what.toStdString();
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << what.toStdString();
        // Watching starts before the key is sent. A count of exactly one rules out a key that is
        // not connected as well as one that presses the button twice.
        QSignalSpy pressed(button, &QPushButton::clicked);
        pressInActiveWindow(*window, c.key);
        EXPECT_EQ(pressed.count(), 1) << what.toStdString();
        EXPECT_EQ(ui.dialogsShown, c.dialogs) << what.toStdString();
        // Takes this window off the screen before the next one has to become active.
        window->hide();
    }
}

// Shows a started main menu as the active window. The menu is declared last because it is built
// from the other three members and must be destroyed before them.
class MenuKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_menu.startUp();
        m_menu.show();
        m_menu.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_menu));
    }
    AppState m_state;
    test::ScriptedInteraction m_ui;
    Backdrop m_backdrop;
    MenuMain m_menu{m_state, m_ui, m_backdrop};
};

TEST_F(MenuKeys, CtrlQEndsTheProgramAndF1OpensTheGuide)
{
    // The request to end is a signal that the test only counts, so the same menu can go on to
    // answer F1.
    QSignalSpy exit(&m_menu, &MenuMain::exitRequested);
    pressInActiveWindow(m_menu, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(exit.count(), 1);

    pressInActiveWindow(m_menu, QKeySequence::HelpContents);
    HelpWindow* guide = m_menu.helpWindow(HelpDocument::HowToUse);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    guide->close();
}

TEST_F(MenuKeys, F1InAWindowWithoutQuickHelpOpensTheGuide)
{
    // A bare QWidget does nothing with F1 itself, so the guide can only open if the key is served
    // from outside this window.
    QWidget window;
    window.setObjectName(QStringLiteral("PlainWindow"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    HelpWindow* guide = m_menu.helpWindow(HelpDocument::HowToUse);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    guide->close();

    // A window whose Quick Help takes F1 keeps it.
    auto fundMenuWindow = std::make_unique<FundMenu>(m_state, m_ui);
    fundMenuWindow->show();
    fundMenuWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fundMenuWindow.get()));
    // Lets pending events run, including any left over from closing the guide, since the check
    // below expects no guide to exist.
    QTest::qWait(0);
    QTest::keyClick(fundMenuWindow.get(), Qt::Key_F1);
    EXPECT_EQ(m_menu.helpWindow(HelpDocument::HowToUse), nullptr);
    // The key went to the window's own Quick Help, which shows one message instead of opening the
    // guide.
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.messages.front().title, "Help");
}

} // namespace
} // namespace tv
