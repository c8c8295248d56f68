/*
 * Presses the fund menu's buttons and checks the portfolio in memory, the files on disk and the
 * messages shown. The menu works on the shared state, so tests change the portfolio behind it and
 * read results there. Answers and dialog scripts are queued in the scripted interaction before the
 * click that uses them, and its message and dialog counts add up over a whole test. FileChanged
 * links most commands: while it is set, opening, reopening or leaving asks first, where Yes goes
 * back and No carries on.
 */
#include "gui/portfolio/fund_menu.h"

#include "domain/portfolio/portfolio_file.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/file_dir.h"
#include "gui/portfolio/fund_record_entry.h"
#include "gui/ui/window_placement.h"
#include "support/file_dialog_script.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"
#include "support/test_print.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

const QString kNoRecords = QStringLiteral("No Records in Memory");

using test::typeFileName;

class FundMenuTest : public ::testing::Test {
protected:
    // The temporary folder is remembered as the last portfolio folder before the menu exists, so a
    // bare name typed into a file dialog lands there. US dates are fixed so that saved and parsed
    // dates do not depend on the machine.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The trailing slash lets tests build a path as dir + name.
        dir = m_tmp.path() + u'/';
        state.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
        state.desktop.rememberLastDirectory(FileKind::Portfolio, dir);
        menu = std::make_unique<FundMenu>(state, ui);
        menu->show();
    }

    void addFund(const QString& name)
    {
        PortfolioTables& p = state.portfolio;
        p.FundCount += 1;
        p.FundNames[p.FundCount] = {name, fundNumberText(p.FundCount)};
    }
    // Ten shares at the given price. EntryValues carries the figures into addRecord and is cleared
    // again, so no entry is left behind in the portfolio under test.
    void addBuy(int fund, const QDate& date, int price)
    {
        PortfolioTables& p = state.portfolio;
        p.EntryValues = {Fixed(), Fixed::fromInt(price), Fixed::fromInt(10), Fixed(), Fixed()};
        ASSERT_NE(tv::addRecord(p, fund, TransactionCode::B, date), 0);
        p.EntryValues = {};
    }
    // Two funds with a record each, changed since the last save.
    void fill()
    {
        // Beta comes before Alpha and has the later date, so both names and dates are out of order
        // and a sort has something to move.
        addFund(QStringLiteral("Beta"));
        addFund(QStringLiteral("Alpha"));
        addBuy(1, {2024, 3, 1}, 2);
        addBuy(2, {2024, 1, 1}, 3);
        // Set by hand so that the menu treats the portfolio as unsaved. Tests that want no
        // question put it back to 0 after calling this.
        state.portfolio.FileChanged = 1;
    }

    void click(const char* name)
    {
        QTest::mouseClick(menu->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    QString infoLine() const { return menu->findChild<QLabel*>(QStringLiteral("InfoBox"))->text(); }
    // True only if every byte was accepted. The file closes when f goes out of scope, so the
    // contents are on disk before the menu opens it.
    bool writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir + name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir m_tmp;
    QString dir;
    AppState state;
    test::ScriptedInteraction ui;
    // Declared last, so it is destroyed while the state and the interaction it uses still exist.
    std::unique_ptr<FundMenu> menu;
};

TEST_F(FundMenuTest, OpensWithAnEmptyPortfolioAndItsCommands)
{
    state.portfolio.RecordCount = 3; // left over: the menu starts a portfolio of its own
    menu = std::make_unique<FundMenu>(state, ui);
    EXPECT_EQ(state.portfolio.RecordCount, 0);
    EXPECT_EQ(state.portfolio.FundNames[kAllRecordsRow].name, QStringLiteral("All Records"));
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Fund Management Menu"));
    EXPECT_EQ(infoLine(), QStringLiteral("Funds = 0    Records = 0"));
    EXPECT_EQ(menu->findChild<QGroupBox*>(QStringLiteral("InfoFrame"))->title(),
              QStringLiteral("   Information"));
    const std::pair<const char*, const char*> captions[] = {
        {"Editrec", "&Add and Edit Records"},
        {"CompCurr", "&Compute Current Value"},
        {"Display", "&Display Data"},
        {"SortRec", "S&ort Records"},
        {"SaveFile", "&Save Current File to Disk"},
        {"Loadfile", "&Open a File from Disk"},
        {"Help7", "Quick &Help"},
        {"Exitbutton", "E&xit to Main Menu"},
    };
    for (const auto& [name, caption] : captions) {
        auto* b = menu->findChild<QPushButton*>(QString::fromLatin1(name));
        // Checked before the caption is read, since findChild gives null for a name that is not
        // there.
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromLatin1(caption));
    }
}

TEST_F(FundMenuTest, SavingAnEmptyPortfolioOnlySaysSo)
{
    // Marked as changed although there is nothing in it: the save must clear the mark, show no
    // dialog and write no file.
    state.portfolio.FileChanged = 1;
    click("SaveFile");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No Records to Save"));
    EXPECT_EQ(ui.dialogsShown, 0);
    EXPECT_EQ(state.portfolio.FileChanged, 0);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
}

TEST_F(FundMenuTest, SaveWritesThePortfolioUnderTheNameAsTyped)
{
    fill();
    ui.dialogScripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Save As"));
        // typeFileName returns a script, which is called here on the dialog at once so that the
        // title can be checked in the same step.
        typeFileName(QStringLiteral("sample.kxs"))(d);
    });
    click("SaveFile");
    EXPECT_TRUE(ui.messages.isEmpty());
    QFile saved(dir + QStringLiteral("sample.kxs"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The expected bytes are made from the portfolio after the save, so the file must match what
    // is in memory, dates included.
    EXPECT_EQ(saved.readAll(), portfolioFileBytes(state.portfolio, state.dates));
    // Only the name is stored, without the folder it was saved in.
    EXPECT_EQ(state.portfolio.PortfolioFileName, QStringLiteral("sample.kxs"));
    EXPECT_EQ(state.portfolio.FileChanged, 0);
    EXPECT_EQ(infoLine(), QStringLiteral("sample.kxs    Funds = 2    Records = 2"));
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(FundMenuTest, CancellingSaveAsClearsTheChangeSoLeavingAsksNothing)
{
    fill();
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    click("SaveFile");
    EXPECT_EQ(ui.dialogsShown, 1);
    EXPECT_EQ(state.portfolio.FileChanged, 0);
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    // The cancelled Save As has already cleared the change mark, so close() goes through without a
    // question and empties the portfolio.
    EXPECT_TRUE(menu->close());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(state.portfolio.RecordCount, 0);
}

TEST_F(FundMenuTest, AFailedSaveSaysSoAndLeavingStillOffersToSave)
{
    fill();
    state.portfolio.PortfolioFileName = QStringLiteral("old.kxs");
    // The subfolder does not exist, so the file cannot be created. The menu has to keep the change
    // mark, the old name and the records.
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("no-such-dir/x.kxs")));
    click("SaveFile");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Saving Error"));
    // The name is fine; the folder is missing, and the message says so.
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("x.kxs could not be saved: No such file or directory"));
    EXPECT_EQ(state.portfolio.FileChanged, 1);
    EXPECT_EQ(state.portfolio.PortfolioFileName, QStringLiteral("old.kxs"));
    EXPECT_EQ(state.portfolio.RecordCount, 2);

    // No means leave without going back to save, so close() succeeds even though the save failed.
    ui.answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(menu->close());
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("Changed File in Memory"));
    // Escape on the question must keep the portfolio: it answers Yes, "go back".
    EXPECT_EQ(ui.messages[1].keepAnswer, MessageAnswer::Yes);
}

TEST_F(FundMenuTest, LoadingReplacesThePortfolioAndClearsCurrentPrices)
{
    fill();
    ASSERT_TRUE(
        writeFile(QStringLiteral("DtaMine.KXS"), portfolioFileBytes(state.portfolio, state.dates)));
    // The file already holds Beta and Alpha. Memory is now given a different fund with a price, so
    // each later check can only pass if the load replaced it. Clearing also removes the change
    // mark that fill() set, which is why no question appears.
    state.portfolio.clear();
    addFund(QStringLiteral("Other"));
    state.portfolio.FundTotals[1][TotalsColumn::CurrentPrice] = Fixed::fromInt(5);
    ui.dialogScripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Open"));
        typeFileName(QStringLiteral("dtamine.kxs"))(d); // the one file of that name, any case
    });
    click("Loadfile");
    EXPECT_TRUE(ui.messages.isEmpty());
    const PortfolioTables& p = state.portfolio;
    EXPECT_EQ(p.FundCount, 2);
    EXPECT_EQ(p.RecordCount, 2);
    EXPECT_EQ(p.FundNames[1].name, QStringLiteral("Beta"));
    // The name is taken as it is spelled on disk, not as typed in lower case.
    EXPECT_EQ(p.PortfolioFileName, QStringLiteral("DtaMine.KXS"));
    EXPECT_EQ(p.FileChanged, 0);
    // Prices belong to the portfolio that was in memory; the 5 entered for Other must not be
    // applied to Beta.
    EXPECT_TRUE(p.FundTotals[1][TotalsColumn::CurrentPrice].isZero());
    EXPECT_EQ(infoLine(), QStringLiteral("DtaMine.KXS    Funds = 2    Records = 2"));
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(FundMenuTest, FitsItsTitleAndKeepsItsSizeWhateverFileLoads)
{
    EXPECT_GE(menu->frameGeometry().width(),
              WindowPlacement::titleBarWidth(QStringLiteral("Fund Management Menu"), *menu));
    // Taken before any file is loaded, as the size both loads are compared with.
    const QSize opened = menu->size();
    fill();
    const QByteArray bytes = portfolioFileBytes(state.portfolio, state.dates);
    state.portfolio.FileChanged = 0;
    // The sample's name, and a longer one that has to wrap.
    for (const QString& name :
         {QStringLiteral("DTASAMPL.KXS"), QStringLiteral("Family Savings and Pension Plan.KXS")}) {
        ASSERT_TRUE(writeFile(name, bytes));
        ui.dialogScripts.push_back(typeFileName(name));
        click("Loadfile");
        // Lets any pending layout work run, so that a window about to grow has done so before its
        // size is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(infoLine(), name + QStringLiteral("    Funds = 2    Records = 2"));
        EXPECT_EQ(menu->size(), opened) << name.toStdString();
    }
}

TEST_F(FundMenuTest, OpeningAFileOverAChangedPortfolioAsksFirst)
{
    fill();
    // A complete file with both counts at zero: loading it succeeds and leaves an empty portfolio
    // under its own name.
    ASSERT_TRUE(writeFile(QStringLiteral("other.kxs"), "0,0,\"All Records\",\"31\"\r\n"));
    state.portfolio.PortfolioFileName = QStringLiteral("mine.kxs");
    ui.answers.push_back(MessageAnswer::Yes); // go back and save
    click("Loadfile");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Changed File in Memory"));
    EXPECT_EQ(
        ui.messages[0].text,
        QStringLiteral("mine.kxs file in memory will be erased. Do you want to go back and Save "
                       "Current File to Disk?"));
    // Yes returns to the menu, so the file dialog is not reached and the portfolio stays as it
    // was, still marked as changed.
    EXPECT_EQ(ui.dialogsShown, 0);
    EXPECT_EQ(state.portfolio.RecordCount, 2);
    EXPECT_EQ(state.portfolio.FileChanged, 1);
    EXPECT_TRUE(menu->isVisible());

    ui.answers.push_back(MessageAnswer::No);
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("other.kxs")));
    click("Loadfile");
    // The second message is the same question again. With No the dialog opens and the load goes
    // ahead.
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.dialogsShown, 1);
    EXPECT_EQ(state.portfolio.RecordCount, 0);
    EXPECT_EQ(state.portfolio.PortfolioFileName, QStringLiteral("other.kxs"));

    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    click("Loadfile"); // nothing changed since: no question
    EXPECT_EQ(ui.messages.size(), 2);
    // One dialog loaded other.kxs and this second one was cancelled.
    EXPECT_EQ(ui.dialogsShown, 2);
}

TEST_F(FundMenuTest, ReopenLastFileOpensTheNewestFileSavedOrOpenedWithoutTheDialog)
{
    auto* reopen = menu->findChild<QPushButton*>(QStringLiteral("ReopenFile"));
    ASSERT_NE(reopen, nullptr);
    EXPECT_EQ(reopen->text(), QStringLiteral("&Reopen Last File"));
    // The reopen button uses R as its shortcut letter, so no other caption on the menu may mark an
    // R, in either case.
    for (const QPushButton* b : menu->findChildren<QPushButton*>()) {
        if (b != reopen) {
            EXPECT_FALSE(b->text().contains(QStringLiteral("&R"), Qt::CaseInsensitive));
        }
    }
    EXPECT_FALSE(reopen->isEnabled()); // nothing opened or saved yet

    fill();
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("Mine.KXS")));
    click("SaveFile");
    EXPECT_TRUE(reopen->isEnabled());
    // The tooltip gives the full path, since the caption does not say which file will open.
    EXPECT_EQ(reopen->toolTip(), dir + QStringLiteral("Mine.KXS"));
    EXPECT_EQ(state.desktop.recentFiles(FileKind::Portfolio),
              QStringList{dir + QStringLiteral("Mine.KXS")});

    // Over a changed portfolio it asks first, as Open does.
    state.portfolio.FileChanged = 1;
    ui.answers.push_back(MessageAnswer::Yes);
    click("ReopenFile");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Changed File in Memory"));

    // Clearing removes the change mark too, so the next click asks nothing. The price of 5 is
    // planted to show that reopening clears prices just as opening does.
    state.portfolio.clear();
    state.portfolio.FundTotals[1][TotalsColumn::CurrentPrice] = Fixed::fromInt(5);
    click("ReopenFile");
    EXPECT_EQ(ui.dialogsShown, 1); // only the save's
    EXPECT_EQ(ui.messages.size(), 1);
    // Both records come from the file, since memory was empty before the click.
    EXPECT_EQ(state.portfolio.RecordCount, 2);
    EXPECT_TRUE(state.portfolio.FundTotals[1][TotalsColumn::CurrentPrice].isZero());
    EXPECT_EQ(infoLine(), QStringLiteral("Mine.KXS    Funds = 2    Records = 2"));

    // A file that went away is dropped without a word.
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("Mine.KXS")));
    // The path fails to open, so it leaves the recent files; it was the only one, and the button
    // goes grey again.
    click("ReopenFile");
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_FALSE(reopen->isEnabled());
}

TEST_F(FundMenuTest, AFileShortOfItsRecordsLeavesAnEmptyPortfolio)
{
    // The header's counts of 3 and 1 promise four lines, but only two follow: one fund and one
    // record.
    ASSERT_TRUE(writeFile(QStringLiteral("short.kxs"),
                          "3,1,\"All Records\",\"31\"\r\n\"Alpha\",\" 1\"\r\n"
                          "1,2,10,5,0,25,\"B\",\"3/14/2024\"\r\n"));
    // Memory starts with two funds so that the empty result proves a failed load discards the old
    // portfolio and does not keep it.
    fill();
    state.portfolio.FileChanged = 0; // saved, so opening asks nothing
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("short.kxs")));
    click("Loadfile");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Load File"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("File not found or wrong format. Check Filename and/or Directory"));
    EXPECT_EQ(state.portfolio.RecordCount, 0);
    EXPECT_EQ(state.portfolio.FundCount, 0);
    EXPECT_EQ(infoLine(), QStringLiteral("Funds = 0    Records = 0"));
}

TEST_F(FundMenuTest, OpeningAFileAndCancellingStillClearsCurrentPrices)
{
    fill();
    state.portfolio.FileChanged = 0;
    state.portfolio.FundTotals[2][TotalsColumn::CurrentPrice] = Fixed::fromInt(7);
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    click("Loadfile");
    // Prices go as soon as a file is to be opened, whatever the dialog gives; the funds and
    // records are kept when it is cancelled.
    EXPECT_TRUE(state.portfolio.FundTotals[2][TotalsColumn::CurrentPrice].isZero());
    EXPECT_EQ(state.portfolio.RecordCount, 2);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FundMenuTest, SortOrdersFundsAndRecordsAndMarksTheFileChanged)
{
    fill();
    state.portfolio.FileChanged = 0;
    // Before: Beta with 1 March in row 1, Alpha with 1 January in row 2. Afterwards Alpha and its
    // January record are both first.
    click("SortRec");
    const PortfolioTables& p = state.portfolio;
    EXPECT_EQ(p.FundNames[1].name, QStringLiteral("Alpha"));
    EXPECT_EQ(p.RecordInfo[1].date.toDate(state.dates), QDate(2024, 1, 1));
    EXPECT_EQ(p.fundOfRecord(1), 1); // Alpha's record follows it
    EXPECT_EQ(p.FileChanged, 1);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(infoLine(), QStringLiteral("Funds = 2    Records = 2"));

    // No month is 13 or 31, so this text is not a date in either day or month order and the sort
    // has to refuse.
    state.portfolio.RecordInfo[2].date = RecordDate::fromText(QStringLiteral("31/13/2023"));
    click("SortRec");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Cannot sort file as dates are different format."));
}

TEST_F(FundMenuTest, CurrentValueAndDisplayNeedRecordsInEveryFund)
{
    QSignalSpy currentValue(menu.get(), &FundMenu::currentValueRequested);
    QSignalSpy records(menu.get(), &FundMenu::recordsRequested);
    // The portfolio is still empty, so both commands stop at the same message and Display does not
    // get as far as its chooser.
    click("CompCurr");
    click("Display");
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0].text, kNoRecords);
    EXPECT_EQ(ui.messages[1].text, kNoRecords);
    EXPECT_EQ(ui.dialogsShown, 0);

    fill();
    // A third fund without a record is enough to block the command, although the other two are
    // complete.
    addFund(QStringLiteral("Empty"));
    click("CompCurr");
    ASSERT_EQ(ui.messages.size(), 3);
    EXPECT_EQ(ui.messages[2].title, QStringLiteral("Help"));
    EXPECT_EQ(
        ui.messages[2].text,
        QStringLiteral("You have Added a Fund Name but have not entered a record in it. Either "
                       "delete the Fund name or add a record. I cannot work with an empty Fund."));
    EXPECT_EQ(currentValue.count(), 0);
    // Lowering the count takes the empty fund out of use, and the same click now emits the signal.
    state.portfolio.FundCount = 2;
    click("CompCurr");
    EXPECT_EQ(currentValue.count(), 1);

    // A cancelled chooser gives no fund, so recordsRequested must not be emitted.
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    click("Display"); // chooser cancelled
    EXPECT_EQ(records.count(), 0);
    ui.dialogScripts.push_back([](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("AllRec")), Qt::LeftButton);
    });
    click("Display");
    ASSERT_EQ(records.count(), 1);
    // The signal carries the chooser's number, which is 31 for all records.
    EXPECT_EQ(records[0][0].toInt(), 31);
}

TEST_F(FundMenuTest, QuickHelpTellsHowToStart)
{
    click("Help7");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(
        ui.messages[0].text,
        QStringLiteral("To use all commands you must have a file in memory.\r\n"
                       "Either go to 'Add and Edit Records' to start a new file or 'Open a File "
                       "from Disk'.\r\nOpen the Dtasampl.Kxs to learn/use all the features.\r\n"
                       "Be sure to read 'How to Use the Program' for full details."));
}

TEST_F(FundMenuTest, LeavingAChangedPortfolioAsksAndYesStays)
{
    fill();
    state.portfolio.PortfolioFileName = QStringLiteral("mine.kxs");
    ui.answers.push_back(MessageAnswer::Yes);
    click("Exitbutton");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Changed File in Memory"));
    EXPECT_EQ(
        ui.messages[0].text,
        QStringLiteral("mine.kxs file in memory will be erased. Do you want to go back and Save "
                       "Current File to Disk?"));
    // Yes and No are the only buttons, so there is no separate Cancel: Yes is the answer that
    // stays.
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(state.portfolio.RecordCount, 2);

    ui.answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(menu->close()); // the title bar asks the same
    EXPECT_EQ(ui.messages.size(), 2);
    // Leaving empties the shared portfolio, its name and its change mark included, so nothing of
    // it remains in the state after the menu has closed.
    EXPECT_EQ(state.portfolio.RecordCount, 0);
    EXPECT_EQ(state.portfolio.FileChanged, 0);
    EXPECT_TRUE(state.portfolio.PortfolioFileName.isEmpty());
}

TEST_F(FundMenuTest, RecordEntryOpensInPlaceOfTheMenuAndIsClosedBeforeIt)
{
    fill();
    state.portfolio.FileChanged = 0;
    click("Editrec");
    ASSERT_NE(menu->recordEntry(), nullptr);
    EXPECT_TRUE(menu->close()); // an idle form is closed by its exit command, then the menu
    EXPECT_EQ(menu->recordEntry(), nullptr);
    EXPECT_EQ(state.portfolio.RecordCount, 0);

    // Closing emptied the portfolio, and a new menu starts an empty one as well, so fill() has to
    // come after the menu is built.
    menu = std::make_unique<FundMenu>(state, ui);
    menu->show();
    fill();
    state.portfolio.FileChanged = 0;
    click("Editrec");
    FundRecordEntry* entry = menu->recordEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("ExBut")), Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    // The exit button both brings the menu back and makes it forget the form; the next click on
    // Editrec provides one again.
    EXPECT_EQ(menu->recordEntry(), nullptr);

    click("Editrec");
    entry = menu->recordEntry();
    auto* funds = entry->findChild<QComboBox*>(QStringLiteral("Funds"));
    funds->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to make the form take up the fund.
    emit funds->activated(0);
    QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("AddaRec")), Qt::LeftButton);
    ASSERT_TRUE(entry->isEntering());
    EXPECT_FALSE(menu->close()); // a record is being typed: the form refuses, so does the menu
    EXPECT_TRUE(entry->isVisible());
    // The refused close must not have emptied the portfolio: the two saved records are still
    // there.
    EXPECT_EQ(state.portfolio.RecordCount, 2);
}

TEST(FundMenuBesideOtherWindows, AnOpenRecordEntryFormGoesWithTheMenu)
{
    AppState state;
    test::ScriptedInteraction ui;
    QWidget backdrop;
    // Made with new because the backdrop becomes its parent. Deleting it below first takes it out
    // of the backdrop's children, so it is not deleted twice.
    auto* menu = new FundMenu(state, ui);
    // setParent replaces the window flags, and without Qt::Window the menu would become an
    // embedded child of the backdrop.
    menu->setParent(&backdrop, menu->windowFlags() | Qt::Window); // as the main menu shows it
    menu->show();
    QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("Editrec")), Qt::LeftButton);
    // A QPointer turns null when its object is destroyed, which a plain pointer could not show.
    const QPointer<FundRecordEntry> entry = menu->recordEntry();
    ASSERT_NE(entry, nullptr);
    // The form is the menu's sibling, not its child, so Qt's ownership alone would leave it open
    // when the menu is deleted. The menu has to delete it itself, as the last check shows.
    EXPECT_EQ(entry->parentWidget(), &backdrop);
    delete menu;
    EXPECT_TRUE(entry.isNull());
}

TEST(FundMenuFromMainMenu, TheInvestmentManagerButtonOpensTheMenuAndLeavingReturns)
{
    // The shared helper is given the main menu button that opens this menu and the button here
    // that returns.
    test::expectMenuButtonOpensAndExitReturns<FundMenu>(QStringLiteral("Manager"),
                                                        QStringLiteral("Exitbutton"));
}

} // namespace
} // namespace tv
