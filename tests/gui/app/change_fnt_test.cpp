/*
 * Drives the ChangeFnt window with simulated keys and clicks and compares what it leaves in three
 * places: the text on screen, the settings held in the AppState and the bytes of the settings
 * file. A test first puts its values into the state, then calls open(), which builds the window on
 * that state, and leaves through exit(), Escape or a key on the exit button. The settings file is
 * checked after the window is left, while the state can change earlier, as with the user name or
 * the font option. The desktop's file dialog choice goes another way: it is stored at the click.
 */
#include "gui/app/change_fnt.h"

#include "domain/state/app_state.h"
#include "domain/state/personal_settings.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

// Each test gets a new fixture and so a new temporary home, which means no settings file exists
// until the window or the test writes one.
class ChangeFntTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_state.homeDirectory = m_home.path();
    }

    // Opens the window as the menu does and makes it active, so that focus moves as it does
    // for a user.
    void open()
    {
        // A second call builds the new window before the old one is destroyed, and only the state
        // carries over between them.
        m_window = std::make_unique<ChangeFnt>(m_state);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    template <typename T> T* control(const char* name)
    {
        // The search covers nested children, and both the type and the object name must match.
        // These names are therefore part of what the tests rely on.
        T* found = m_window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* inCurrency() { return control<QLineEdit>("InCurrency"); }
    QLineEdit* inMyName() { return control<QLineEdit>("InMyName"); }
    QPushButton* exitFonts() { return control<QPushButton>("ExitFonts"); }

    void exit() { QTest::mouseClick(exitFonts(), Qt::LeftButton); }

    QByteArray settingsFile() const
    {
        QFile file(settingsFilePath(m_home.path()));
        // The marker differs from every expected line, so a file that was not written shows up as
        // such in a failure. The file is read without text translation, which keeps the "\r\n"
        // visible to the comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_home;
    // Must be declared before the window: members are destroyed in reverse order, and the window
    // works on this state.
    AppState m_state;
    std::unique_ptr<ChangeFnt> m_window;
};

TEST_F(ChangeFntTest, ShowsTheSettingsWithTheSymbolInTwoCharacters)
{
    m_state.settings.CurrencySymbol = QStringLiteral("$");
    m_state.settings.PrinterFontChoice = 1;
    m_state.settings.UserName = QStringLiteral("Ann Lee");
    open();
    EXPECT_EQ(m_window->windowTitle(), "Personalize");
    // A single character is padded on the left, so "$" is shown as " $".
    EXPECT_EQ(inCurrency()->text(), " $");
    EXPECT_EQ(inMyName()->text(), "Ann Lee");
    EXPECT_FALSE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(exitFonts()->text(), "E&xit to Menu");
}

TEST_F(ChangeFntTest, TypedSymbolReplacesTheOldOneAndKeepsTwoCharacters)
{
    open();
    inCurrency()->setFocus();
    // The first key replaces the old symbol. All three letters stay while the box is edited;
    // leaving it cuts "USD" to its first two, "US".
    QTest::keyClicks(inCurrency(), "USD");
    EXPECT_EQ(inCurrency()->text(), "USD");
    QTest::keyClick(inCurrency(), Qt::Key_Tab);
    EXPECT_EQ(inCurrency()->text(), "US");
    exit();
    EXPECT_EQ(m_state.settings.CurrencySymbol, "US");
    // One line holds the symbol in quotes, the font choice as a bare number and the name in
    // quotes, ended by CR LF.
    EXPECT_EQ(settingsFile(), "\"US\",0,\"\"\r\n");
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(ChangeFntTest, OneCharacterSymbolIsPaddedOnScreenAndStoredWithoutBlanks)
{
    open();
    inCurrency()->setFocus();
    QTest::keyClicks(inCurrency(), "E");
    QTest::keyClick(inCurrency(), Qt::Key_Return);
    EXPECT_EQ(inCurrency()->text(), " E");
    EXPECT_TRUE(inMyName()->hasFocus());
    exit();
    // The padding belongs to the screen only: " E" is stored as "E".
    EXPECT_EQ(m_state.settings.CurrencySymbol, "E");
}

TEST_F(ChangeFntTest, ClickingTheSymbolEmptiesItAndAnEmptySymbolReadsBackAsDollar)
{
    open();
    // A click empties the box at once, whereas setFocus() alone leaves the old text until a key is
    // typed.
    QTest::mouseClick(inCurrency(), Qt::LeftButton);
    EXPECT_EQ(inCurrency()->text(), "");
    exit();
    EXPECT_EQ(m_state.settings.CurrencySymbol, "");
    EXPECT_EQ(settingsFile(), "\"\",0,\"\"\r\n");

    // The state and the file both keep the empty symbol; it becomes "$" only when the file is
    // read.
    PersonalSettings next;
    readPersonalSettings(settingsFilePath(m_home.path()), next);
    EXPECT_EQ(next.CurrencySymbol, "$");
}

TEST_F(ChangeFntTest, EnterMovesOnAndDoubleQuotesAreDropped)
{
    open();
    inCurrency()->setFocus();
    QTest::keyClicks(inCurrency(), "\"$\"");
    EXPECT_EQ(inCurrency()->text(), "$");
    QTest::keyClick(inCurrency(), Qt::Key_Return);
    ASSERT_TRUE(inMyName()->hasFocus());
    QTest::keyClicks(inMyName(), "Bo \"B\"");
    EXPECT_EQ(inMyName()->text(), "Bo B");
    // Key_Enter is the keypad's key and Key_Return the main one; both have to move the focus on.
    QTest::keyClick(inMyName(), Qt::Key_Enter);
    EXPECT_TRUE(exitFonts()->hasFocus());
    EXPECT_EQ(m_state.settings.UserName, "Bo B");
    // Enter did not press the exit button on the way.
    EXPECT_TRUE(m_window->isVisible());
    QTest::keyClick(exitFonts(), Qt::Key_Return);
    EXPECT_EQ(settingsFile(), "\"$\",0,\"Bo B\"\r\n");
}

TEST_F(ChangeFntTest, OnlyTheFirstKeyReplaces)
{
    m_state.settings.CurrencySymbol = QStringLiteral("kr");
    open();
    inCurrency()->setFocus();
    QTest::keyClicks(inCurrency(), "F");
    QTest::keyClick(inCurrency(), Qt::Key_Backspace);
    // If every key replaced the text, "r" would push out the "F" and leave " r". The replacement
    // is used up by the first "F", even though Backspace has emptied the box since.
    QTest::keyClicks(inCurrency(), "Fr");
    QTest::keyClick(inCurrency(), Qt::Key_Tab);
    EXPECT_EQ(inCurrency()->text(), "Fr");
}

TEST_F(ChangeFntTest, FontChoiceFollowsTheOptions)
{
    open();
    QTest::mouseClick(control<QRadioButton>("Option2"), Qt::LeftButton);
    EXPECT_EQ(m_state.settings.PrinterFontChoice, 1);
    QTest::mouseClick(control<QRadioButton>("Option1"), Qt::LeftButton);
    EXPECT_EQ(m_state.settings.PrinterFontChoice, 0);
    QTest::mouseClick(control<QRadioButton>("Option2"), Qt::LeftButton);
    exit();
    EXPECT_EQ(settingsFile(), "\"$\",1,\"\"\r\n");
}

TEST_F(ChangeFntTest, TheDesktopsFileDialogIsChosenHereAndRememberedAtOnce)
{
    const QString config = m_home.filePath(QStringLiteral("config"));
    // Keeps the choice under the temporary home, where a second DesktopSettings on the same path
    // can read it back.
    m_state.desktop = DesktopSettings(config);
    open();
    auto* desktop = control<QCheckBox>("DesktopDialog");
    EXPECT_EQ(desktop->text(), "Use the &desktop's file dialog");
    EXPECT_FALSE(desktop->isChecked());
    QTest::mouseClick(desktop, Qt::LeftButton);
    EXPECT_TRUE(m_state.desktop.useDesktopFileDialog());
    EXPECT_TRUE(DesktopSettings(config).useDesktopFileDialog()); // before the window is left

    exit();
    open();
    EXPECT_TRUE(control<QCheckBox>("DesktopDialog")->isChecked());
    QTest::mouseClick(control<QCheckBox>("DesktopDialog"), Qt::LeftButton);
    EXPECT_FALSE(DesktopSettings(config).useDesktopFileDialog());
}

TEST_F(ChangeFntTest, ExitingUntouchedRewritesTheSameValues)
{
    const QByteArray before("\"Fr\",1,\"Ann Lee\"\r\n");
    {
        // The scope closes the file, so its bytes are on disk before they are read below.
        QFile file(settingsFilePath(m_home.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    readPersonalSettings(settingsFilePath(m_home.path()), m_state.settings);
    open();
    exit();
    EXPECT_EQ(settingsFile(), before);
}

TEST_F(ChangeFntTest, EscapeLeavesLikeTheExitButtonWithTheBoxBeingEdited)
{
    open();
    inMyName()->setFocus();
    QTest::keyClicks(inMyName(), "Ann");
    QTest::mouseClick(inCurrency(), Qt::LeftButton);
    QTest::keyClicks(inCurrency(), "CHF");
    // Escape arrives while the symbol box still has the focus, so its text must be taken over and
    // cut, "CHF" to "CH", without a Tab first.
    QTest::keyClick(inCurrency(), Qt::Key_Escape);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(settingsFile(), "\"CH\",0,\"Ann\"\r\n");
}

TEST_F(ChangeFntTest, FailedWriteIsIgnoredAndTheSettingsStay)
{
    // The parent directories do not exist, so the settings file cannot be created there.
    m_state.homeDirectory = m_home.filePath("no/such/dir");
    open();
    QTest::mouseClick(inCurrency(), Qt::LeftButton);
    QTest::keyClicks(inCurrency(), "R");
    inMyName()->setFocus();
    QTest::keyClicks(inMyName(), "Ann");
    exit();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_state.settings.CurrencySymbol, "R");
    EXPECT_EQ(m_state.settings.UserName, "Ann");
}

} // namespace
} // namespace tv
