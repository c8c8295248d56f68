/*
 * Drives the main menu the way a user would, by clicks, keys and window closes, and checks the
 * state and the windows that result. Each test gets a fresh fixture with its own home folder,
 * program state, scripted interaction, backdrop and menu. A test first puts settings, part
 * factories or dialog scripts in place, then starts the menu, presses a button and looks at what
 * opened, what was hidden and whether the exit signal came. Most tests open fake parts; the last
 * two register the real ones and let the idle warm-up run in an event loop.
 */
#include "gui/app/menu_main.h"

#include "domain/state/app_state.h"
#include "domain/state/personal_settings.h"
#include "gui/app/bakgnd.h"
#include "gui/app/help_window.h"
#include "gui/app/part_registry.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tv {
namespace {

// A part window whose exit command can refuse, as one that asks "save changes?" does.
class FakePart : public QWidget {
public:
    // Read afresh at every close request, so a test can change the answer while the part is open.
    bool refuseClose = false;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Counted before the decision, so refused requests count too. An ignored event makes
        // close() return false and leaves the window showing.
        ++closeRequests;
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

class MenuMainTest : public ::testing::Test {
protected:
    // The home folder has to be in the state before start(), since the settings file is looked for
    // under it. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_state.homeDirectory = m_home.path();
    }

    // Opening for writing truncates, so a second call replaces the earlier contents. The file is
    // closed when the function returns, which puts the bytes on disk before start() reads them.
    void writeSettings(const QByteArray& bytes)
    {
        QFile file(settingsFilePath(m_home.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Whatever start-up reads, such as the settings file and the scripted date, must be prepared
    // before this call.
    void start()
    {
        m_menu.startUp();
        m_menu.show();
    }

    // A missing button is recorded as a failure but null is still returned, so a caller that goes
    // on to use the pointer needs its own check.
    QPushButton* button(const QString& name)
    {
        auto* found = m_menu.findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QLabel* myName() { return m_menu.findChild<QLabel*>(QStringLiteral("MyName")); }

    void leavePart() { test::leaveOpenPart(m_menu); }

    // The order of these members matters: the menu is built from references to the state, the
    // interaction and the backdrop, so it comes last, is constructed after them and is destroyed
    // before them. The folder, being first, is removed last.
    QTemporaryDir m_home;
    AppState m_state;
    test::ScriptedInteraction m_ui;
    Backdrop m_backdrop;
    MenuMain m_menu{m_state, m_ui, m_backdrop};
};

TEST_F(MenuMainTest, CaptionsAndButtons)
{
    EXPECT_EQ(m_menu.windowTitle(), "Tallyvane Win3");
    EXPECT_EQ(m_backdrop.windowTitle(), "Tallyvane Win3");
    EXPECT_EQ(m_backdrop.objectName(), "bakgnd");
    auto* title = m_menu.findChild<QLabel*>(QStringLiteral("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Tallyvane Win3");

    // The character after each ampersand is the button's Alt key. All fourteen differ, and a new
    // caption has to keep it so, because Qt treats a shared key as ambiguous and clicks neither
    // button.
    const std::pair<const char*, const char*> buttons[] = {
        {"Manager", "&Investment Manager"},
        {"NetWorth", "&Net Worth"},
        {"Canadian", "&Mortgages"},
        {"LoanPmt", "&Payment on a Loan"},
        {"Savings", "Planning your &Savings"},
        {"SavingComp", "Sa&vings Comparisons"},
        {"Compound", "&Find Annual Compound Growth"},
        {"Retirement", "Planning your &Retirement"},
        {"HowMuch", "Amount of &Capital Required"},
        {"Plan401K", "Planning your &401(k)"},
        {"PTrFnt", "Personali&ze Settings"},
        {"HowTo", "&How to Use the Program"},
        {"Getrich", "How to &Get Rich and Stay Rich"},
        {"ExitButten", "E&xit Tallyvane"},
    };
    for (const auto& [name, caption] : buttons) {
        QPushButton* b = button(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromLatin1(caption)) << name;
    }
    // Catches a button that was added to the menu but has no row in the table above.
    EXPECT_EQ(m_menu.findChildren<QPushButton*>().size(), 14);
    // The backdrop holds no controls of its own; only windows sit on it.
    for (QWidget* child : m_backdrop.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(child->isWindow()) << child->objectName().toStdString();
}

TEST_F(MenuMainTest, StartsWithoutSettingsFile)
{
    // A value other than the expected 53, so the check below proves that start-up sets the field
    // even when there is no file.
    m_state.settings.LinesPerPage = 58;
    // A fixed date keeps the result independent of the day the test runs.
    m_ui.todaysDate = QDate(2031, 7, 9);
    start();
    EXPECT_EQ(m_state.settings.CurrencySymbol, "$");
    EXPECT_EQ(m_state.settings.LinesPerPage, 53);
    EXPECT_TRUE(myName()->isHidden());
    EXPECT_EQ(m_state.menu.FirstPaymentDate, QDate(2031, 7, 9));
    EXPECT_TRUE(m_backdrop.isVisible());
    EXPECT_TRUE(m_menu.isVisible());
    // A missing settings file is an ordinary first start and brings up no message.
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(MenuMainTest, ShowsTheUserNameOnlyWhenSet)
{
    struct Case {
        const char* file;
        bool shown;
        const char* text;
    };
    // The last field of the settings line is the user name: "Ann Lee" shows the label with that
    // text, while a pair of quotes with nothing between them hides it.
    for (const Case& c :
         {Case{"\"$\",0,\"Ann Lee\"\r\n", true, "Ann Lee"}, Case{"\"$\",0,\"\"\r\n", false, ""}}) {
        // Both cases run on the same menu, so the settings are reset to keep the first name from
        // carrying over into the second pass.
        m_state.settings = PersonalSettings{};
        writeSettings(c.file);
        start();
        EXPECT_EQ(!myName()->isHidden(), c.shown) << c.file;
        EXPECT_EQ(myName()->text(), QString::fromLatin1(c.text)) << c.file;
    }
}

TEST_F(MenuMainTest, ModeButtonsSetTheModeBeforeTheirPartOpens)
{
    QList<int> mortgageModes;
    QList<int> savingsModes;
    // The mode is noted while the part is being made, not after the click. If the menu set the
    // mode only after calling the factory, the list would hold the previous value.
    const auto recordMortgage = [&] {
        mortgageModes << int(m_state.menu.MortgageMode); // the numbers the windows read
        return std::make_unique<FakePart>();
    };
    const auto recordSavings = [&] {
        savingsModes << int(m_state.menu.SavingsMode);
        return std::make_unique<FakePart>();
    };
    m_menu.setPartFactory("Canadian", recordMortgage);
    m_menu.setPartFactory("LoanPmt", recordMortgage);
    m_menu.setPartFactory("Savings", recordSavings);
    m_menu.setPartFactory("SavingComp", recordSavings);
    start();

    click("Canadian");
    leavePart();
    click("LoanPmt");
    leavePart();
    EXPECT_EQ(mortgageModes, (QList<int>{1, 2}));
    // Closing the part does not put the mode back; the last one chosen stays.
    EXPECT_EQ(m_state.menu.MortgageMode, MortgageMode::PersonalLoan);

    // Comparisons goes first this time, so the expected 2, 1 follows from which button was pressed
    // and not from the order of the presses.
    click("SavingComp");
    leavePart();
    click("Savings");
    leavePart();
    EXPECT_EQ(savingsModes, (QList<int>{2, 1}));
}

TEST_F(MenuMainTest, PartReplacesTheMenuUntilItCloses)
{
    // Becomes null by itself if the part is deleted, so it can outlast the window without
    // dangling. It is filled in before ownership leaves the factory with the returned pointer.
    QPointer<FakePart> part;
    m_menu.setPartFactory("Manager", [&] {
        auto made = std::make_unique<FakePart>();
        part = made.get();
        return made;
    });
    start();
    click("Manager");
    ASSERT_FALSE(part.isNull());
    EXPECT_EQ(m_menu.openPart(), part.data());
    EXPECT_FALSE(m_menu.isVisible());
    EXPECT_TRUE(part->isVisible());
    // The part has the backdrop as its parent and is still a window of its own, not a control
    // embedded in it.
    EXPECT_TRUE(part->isWindow());
    EXPECT_EQ(part->parentWidget(), &m_backdrop);

    leavePart();
    EXPECT_TRUE(m_menu.isVisible());
    EXPECT_EQ(m_menu.openPart(), nullptr);
}

TEST_F(MenuMainTest, ButtonWithoutItsPartYetDoesNothing)
{
    start();
    // No factory has been set for these names, so a press must neither hide the menu nor leave a
    // part recorded as open.
    for (const char* name : {"NetWorth", "Canadian", "HowTo", "Getrich"}) {
        click(QString::fromLatin1(name));
        EXPECT_TRUE(m_menu.isVisible()) << name;
        EXPECT_EQ(m_menu.openPart(), nullptr) << name;
    }
    EXPECT_EQ(m_state.menu.MortgageMode, MortgageMode::Mortgage);
}

TEST_F(MenuMainTest, MnemonicPressesItsButton)
{
    int opened = 0;
    m_menu.setPartFactory("LoanPmt", [&] {
        ++opened;
        return std::make_unique<FakePart>();
    });
    start();
    // Shortcuts reach only the active window, so the key is sent once activation has been
    // confirmed.
    m_menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_menu));
    QTest::keyClick(&m_menu, Qt::Key_P, Qt::AltModifier);
    // A mnemonic shows the button going down and clicks it a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened == 1; }));
    EXPECT_EQ(m_state.menu.MortgageMode, MortgageMode::PersonalLoan);
}

TEST_F(MenuMainTest, ExitButtonAndClosingTheMenuEndTheProgram)
{
    start();
    QSignalSpy ended(&m_menu, &MenuMain::exitRequested);
    // The button only emits the signal. Nothing here acts on it, so the menu still exists to be
    // closed below, and that close brings the count from 1 to 2.
    click("ExitButten");
    EXPECT_EQ(ended.size(), 1);
    EXPECT_TRUE(m_menu.close());
    EXPECT_EQ(ended.size(), 2);
}

TEST_F(MenuMainTest, ClosingTheBackdropAsksTheOpenPartFirst)
{
    QPointer<FakePart> part;
    m_menu.setPartFactory("Retirement", [&] {
        auto made = std::make_unique<FakePart>();
        made->refuseClose = true;
        part = made.get();
        return made;
    });
    start();
    click("Retirement");
    QSignalSpy ended(&m_menu, &MenuMain::exitRequested);

    // The request travels from the backdrop to the open part. The part's refusal makes the
    // backdrop refuse as well, so no exit signal is sent and both windows stay up.
    EXPECT_FALSE(m_backdrop.close());
    EXPECT_EQ(part->closeRequests, 1);
    EXPECT_EQ(ended.size(), 0);
    EXPECT_TRUE(m_backdrop.isVisible());
    EXPECT_TRUE(part->isVisible());

    // With the part now willing, the same request goes through and the signal is sent once.
    part->refuseClose = false;
    EXPECT_TRUE(m_backdrop.close());
    EXPECT_EQ(ended.size(), 1);
}

TEST_F(MenuMainTest, ClosingTheBackdropWithoutAPartEndsTheProgram)
{
    start();
    QSignalSpy ended(&m_menu, &MenuMain::exitRequested);
    EXPECT_TRUE(m_backdrop.close());
    EXPECT_EQ(ended.size(), 1);
}

TEST_F(MenuMainTest, PersonalizeIsModalAndAClearedNameHidesMyNameAtOnce)
{
    writeSettings("\"$\",0,\"Ann Lee\"\r\n");
    start();
    ASSERT_FALSE(myName()->isHidden());

    bool menuHiddenMeanwhile = false;
    // The script plays the user inside the modal dialog, so it must be queued before the click
    // that opens it. The menu's visibility is sampled in here because the menu is back by the time
    // the click returns.
    m_ui.dialogScripts.push_back([&](QDialog& dialog) {
        menuHiddenMeanwhile = !m_menu.isVisible();
        dialog.show();
        dialog.activateWindow();
        // A failed assertion in the script leaves only the script, not the whole test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("InMyName"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->clear();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ExitFonts")),
                          Qt::LeftButton);
    });
    click("PTrFnt");

    EXPECT_EQ(m_ui.dialogsShown, 1);
    EXPECT_TRUE(menuHiddenMeanwhile);
    EXPECT_TRUE(m_menu.isVisible());
    EXPECT_EQ(m_state.settings.UserName, "");
    EXPECT_TRUE(myName()->isHidden());
}

TEST_F(MenuMainTest, PersonalizeShowsANewNameOnReturn)
{
    start();
    m_ui.dialogScripts.push_back([&](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("InMyName"));
        name->setFocus();
        // This time the keyboard alone is used: the name is typed, Return is pressed in the field,
        // and Space presses the button that ends the dialog.
        QTest::keyClicks(name, "Bo");
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClick(dialog.findChild<QPushButton*>(QStringLiteral("ExitFonts")), Qt::Key_Space);
    });
    click("PTrFnt");
    EXPECT_FALSE(myName()->isHidden());
    EXPECT_EQ(myName()->text(), "Bo");
}

// Waits for input as the program's event loop does, which is when the warm-up runs, until it
// has finished; false when it did not within a long while.
bool warmUpFinishes(QEventLoop& waiting, bool& finished)
{
    // Tied to the loop object, so the 20 second limit is dropped if the loop is destroyed first.
    QTimer::singleShot(20000, &waiting, &QEventLoop::quit);
    // The warm-up may already have finished, and its quit() has no effect on a loop that is not
    // running. Entering the loop then would wait out the whole limit.
    if (!finished)
        waiting.exec();
    return finished;
}

// The warm-up builds every calculator on a scratch state: the program's own values, which a
// calculator's opening would reset, stay as they were, and no window is left behind: only the
// guide, kept for its window.
TEST_F(MenuMainTest, WarmingUpLeavesTheStateAndTheScreenAsTheyWere)
{
    registerParts(m_menu, m_state, m_ui);
    m_state.menu.MortgageMode = MortgageMode::PersonalLoan;
    m_state.menu.SavingsMode = SavingsMode::Comparisons;
    m_state.mortgage.DaysInYearChoice = 6;
    m_state.calc.ResultCount = 3;
    m_state.calc.GraphTitle = QStringLiteral("kept");
    // Gives each input its own nonzero value, 7 for the first, 8 for the second and so on, so that
    // a reset or a shifted entry shows.
    for (std::size_t i = 0; i < m_state.calc.CalcInputs.size(); ++i)
        m_state.calc.CalcInputs[i] = Fixed::fromInt(int(i) + 7);
    const AppState before = m_state;
    start();
    // Taken after start(), so the menu and the backdrop do not count as added.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    QEventLoop waiting;
    bool finished = false;
    // The flag tells a real finish from a timeout, since both end the loop.
    warmUpWhenIdle(m_menu, [&] {
        finished = true;
        waiting.quit();
    });
    ASSERT_TRUE(warmUpFinishes(waiting, finished));

    EXPECT_EQ(m_state.menu.MortgageMode, before.menu.MortgageMode);
    EXPECT_EQ(m_state.menu.SavingsMode, before.menu.SavingsMode);
    EXPECT_EQ(m_state.mortgage.DaysInYearChoice, before.mortgage.DaysInYearChoice);
    EXPECT_EQ(m_state.calc.CalcInputs, before.calc.CalcInputs);
    EXPECT_EQ(m_state.calc.ResultCount, before.calc.ResultCount);
    EXPECT_EQ(m_state.calc.GraphTitle, before.calc.GraphTitle);
    // Only the guide's browser is kept, read and laid out, for the guide's window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Widgets waiting for deferred deletion still appear among the top-level widgets, which is why
    // those deletions are carried out just before this list is built.
    QStringList added;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!windows.contains(window))
            added << QString::fromLatin1(window->metaObject()->className());
    }
    EXPECT_EQ(added, QStringList{QStringLiteral("tv::HelpBrowser")});
    EXPECT_EQ(m_menu.openPart(), nullptr);
    // The browser is ready, but the window that will hold it has not been made.
    EXPECT_EQ(m_menu.helpWindow(HelpDocument::HowToUse), nullptr);
    EXPECT_TRUE(m_menu.isVisible());
}

// A part opened while the warm-up runs ends it, with nothing built behind the part.
TEST_F(MenuMainTest, OpeningAPartEndsTheWarmUp)
{
    registerParts(m_menu, m_state, m_ui);
    start();
    QEventLoop waiting;
    bool finished = false;
    warmUpWhenIdle(m_menu, [&] {
        finished = true;
        waiting.quit();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_menu));
    QTest::mouseClick(m_menu.findChild<QPushButton*>(QStringLiteral("Compound")), Qt::LeftButton);
    ASSERT_NE(m_menu.openPart(), nullptr);
    // Counted with the part already open, so any later growth could come only from the warm-up.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // The finish callback is expected even when the warm-up is cut short.
    ASSERT_TRUE(warmUpFinishes(waiting, finished));
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows.size());
    m_menu.openPart()->close();
}

} // namespace
} // namespace tv
