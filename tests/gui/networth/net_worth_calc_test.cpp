/*
 * Tests the net worth window from the outside: real mouse clicks and keystrokes go to the widgets,
 * and the results are read back from the grids, the labels and the shared AppState. Each fixture
 * test gets its own window, state and temporary directory. Message boxes and dialogs go through
 * ScriptedInteraction, so an answer or dialog script has to be queued before the click that needs
 * it, and the messages, beeps and printed documents it records are checked afterwards. Several
 * tests begin with a calculated statement of two assets and then save, open, undo or leave,
 * watching NetChanged to see whether the window still regards the work as unsaved.
 */
#include "gui/networth/net_worth_calc.h"

#include "domain/networth/net_worth_file.h"
#include "domain/networth/net_worth_help.h"
#include "domain/networth/net_worth_printout.h"
#include "domain/state/app_state.h"
#include "gui/ui/captions.h"
#include "gui/ui/grid.h"
#include "support/file_dialog_script.h"
#include "support/menu_button_check.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"
#include "support/test_print.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

constexpr auto A = SheetSide::Assets;
constexpr auto L = SheetSide::Liabilities;
// The sample is located relative to TV_TEST_DATA_DIR, a macro that must expand to a string literal
// so it can be joined to the rest of the path at compile time.
const QString kSamplePath
    = QStringLiteral(TV_TEST_DATA_DIR "/../../resources/samples/NetSampl.KXW");

// Reads without text translation, so line endings take part in byte comparisons. A file that
// cannot be opened gives an empty array.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using test::typeFileName;

// Holds one open window together with the state and scripted answers it works on. The window is
// built on state and ui, so it has to be gone before those members are destroyed; TearDown sees to
// that.
class NetWorthCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The trailing slash lets tests form a path as dir + name.
        dir = m_tmp.path() + u'/';
        // File dialogs start in the remembered directory, which is why tests can type a bare file
        // name such as COPY.KXW and then find the file under dir.
        state.desktop.rememberLastDirectory(FileKind::NetWorth, dir);
        window = new NetWorthCalc(state, ui);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        // Keystrokes and focus checks depend on an active window, so a test does not start until
        // activation has really happened.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Checks the scripts first and closes the window second. In the other order, the extra answer
    // queued below could be counted as a script the test left unused.
    void TearDown() override
    {
        // Every answer the test scripted was asked for.
        ui.expectAllScriptsUsed();
        if (window) {
            // A statement the test left changed is dropped; a saved one asks nothing.
            ui.answers.push_back(MessageAnswer::No);
            window->close();
            // If closing asked nothing, the queued No is still there and is removed.
            ui.answers.clear();
        }
        // WA_DeleteOnClose only schedules the deletion. Running the event loop once carries it out
        // while state and ui still exist.
        QTest::qWait(0);
    }

    // Finds a button by object name, so the names in the tests must match those set in the window,
    // odd spellings included. A missing one is reported with the name that was asked for.
    QPushButton* button(const char* name) const
    {
        auto* found = window->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLabel* label(const char* name) const
    {
        return window->findChild<QLabel*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    Grid& grid(SheetSide side) const { return window->grid(side); }
    // Clicks a cell, as the user does before typing.
    void pick(SheetSide side, int row, int column)
    {
        Grid& g = grid(side);
        const QModelIndex index = g.model()->index(row - 1, column);
        // The click lands at viewport coordinates, so a row further down, such as 31, must be
        // scrolled into view before its rectangle is taken.
        g.scrollTo(index);
        QCoreApplication::processEvents(); // lays the view out at its new scroll position
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
        // Confirms that the click reached the intended cell, since the keys typed next go to
        // whichever cell is current. A failed ASSERT here leaves only this helper, and the calling
        // test carries on.
        ASSERT_EQ(g.currentRow(), row);
        ASSERT_EQ(g.currentColumn(), column);
    }
    void type(SheetSide side, const QString& keys) { QTest::keyClicks(&grid(side), keys); }
    void key(SheetSide side, Qt::Key k) { QTest::keyClick(&grid(side), k); }
    bool netInfoShown() const { return label("NetInfo")->isVisible(); }
    // Opens the file in binary mode, so a \r\n in the given bytes reaches the disk unchanged on
    // every platform.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Two calculated asset rows, changed since the last save.
    void fillAndCalculate()
    {
        pick(A, 1, 0);
        type(A, QStringLiteral("House"));
        pick(A, 1, 1);
        type(A, QStringLiteral("300"));
        pick(A, 2, 0);
        type(A, QStringLiteral("Car"));
        click("NCalc");
        ASSERT_EQ(state.networth.AssetCount, 2);
        ASSERT_EQ(state.networth.NetChanged, 1);
    }

    QTemporaryDir m_tmp;
    QString dir;
    AppState state;
    test::ScriptedInteraction ui;
    QPointer<NetWorthCalc> window;
};

TEST_F(NetWorthCalcTest, OpensWithTwoEmptySheetsAndTheirTotalsRows)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Net Worth Statement"));
    const std::pair<const char*, const char*> captions[] = {
        {"NCalc", "&Calculate"},
        {"InsertAss", "&Insert asset line"},
        {"InsertLiab", "Insert &liability line"},
        {"Loadnet", "&Open File"},
        {"SaveNet", "&Save File"},
        {"NHelp", "Quick &Help"},
        {"NPrinter", "To &Printer"},
        {"NExit", "E&xit to Menu"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(button(name)->text(), QString::fromLatin1(caption)) << name;
    EXPECT_EQ(label("NetInfo")->text(), QStringLiteral("Changes made, Calculate"));
    EXPECT_FALSE(netInfoShown());
    EXPECT_EQ(label("Label3")->text(),
              captionText(QStringLiteral(" Net Worth  ="), CaptionLines::One));
    EXPECT_EQ(label("Net")->text(), QStringLiteral("$.00"));
    EXPECT_FALSE(window->findChild<QPlainTextEdit*>(QStringLiteral("NTextBox"))->isVisible());

    for (const SheetSide side : {A, L}) {
        Grid& g = grid(side);
        EXPECT_EQ(g.rowCount(), 35);
        EXPECT_EQ(g.columnCount(), 2);
        EXPECT_EQ(g.columnAlignment(1), Qt::AlignRight);
        EXPECT_GT(g.columnWidth(0), g.columnWidth(1));
        // The totals row stands three below the last counted row: with no rows it is row 3, with
        // two it is row 5. The row numbers expected in the other tests follow from this.
        EXPECT_EQ(g.cell(3, 1), QStringLiteral("$0.00"));
    }
    EXPECT_EQ(grid(A).objectName(), QStringLiteral("NGrid1"));
    EXPECT_EQ(grid(A).cell(0, 0), QStringLiteral(" Assets"));
    EXPECT_EQ(grid(A).cell(3, 0), QStringLiteral("Total Assets"));
    EXPECT_EQ(grid(L).objectName(), QStringLiteral("NGrid2"));
    EXPECT_EQ(grid(L).cell(0, 0), QStringLiteral(" Liabilities"));
    EXPECT_EQ(grid(L).cell(3, 0), QStringLiteral("Total Liabilities"));
}

TEST_F(NetWorthCalcTest, TypedKeysFillTheCellsAndCalculateTotalsThem)
{
    pick(A, 1, 0);
    // The quotation mark is expected to vanish from the name, leaving House.
    type(A, QStringLiteral("Ho\"use"));
    key(A, Qt::Key_Return);
    EXPECT_EQ(grid(A).currentRow(), 2);
    // Return has already moved to row 2, so this text goes there without another click. As the
    // exact words Sub Total, it makes Calculate fill in the amount of the group above.
    type(A, QStringLiteral("Sub Total"));
    EXPECT_TRUE(netInfoShown());
    pick(A, 1, 1);
    type(A, QStringLiteral("1x.234"));
    // The quotation mark, the x and the third decimal all leave no trace in the cells, yet only
    // one beep is expected for the three of them.
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(grid(A).cell(1, 0), QStringLiteral("House"));
    EXPECT_EQ(grid(A).cell(1, 1), QStringLiteral("1.23"));
    pick(L, 1, 0);
    type(L, QStringLiteral("Loan"));
    pick(L, 1, 1);
    type(L, QStringLiteral("5"));
    key(L, Qt::Key_Backspace);
    EXPECT_EQ(grid(L).cell(1, 1), QString());
    // Deleting the last digit leaves the amount unset, which is different from an amount of zero.
    EXPECT_EQ(state.networth.LiabilitySheet[1].amount, std::nullopt);
    type(L, QStringLiteral("0.5"));

    click("NCalc");
    EXPECT_FALSE(netInfoShown());
    EXPECT_EQ(state.networth.NetChanged, 1);
    EXPECT_EQ(grid(A).cell(2, 1), QStringLiteral("1.23"));
    EXPECT_EQ(grid(A).cell(5, 0), QStringLiteral("Total Assets"));
    // The subtotal of 1.23 in row 2 is not added again; otherwise the total would be 2.46.
    EXPECT_EQ(grid(A).cell(5, 1), QStringLiteral("$1.23"));
    EXPECT_EQ(grid(L).cell(4, 1), QStringLiteral("$0.50"));
    // 1.23 in assets less 0.50 in liabilities gives 0.73. The net label drops the zero before the
    // point, while the totals rows keep it, as in $0.50.
    EXPECT_EQ(label("Net")->text(), QStringLiteral("$.73"));
}

TEST_F(NetWorthCalcTest, UnderACommaLocaleAnAmountTakesTheCommaAsItsDecimalPoint)
{
    // The German locale applies for as long as this object lives, so it has to be a named variable
    // that lasts to the end of the test.
    const test::UserLocale german(QLocale(QLocale::German, QLocale::Germany));
    pick(A, 1, 0);
    type(A, QStringLiteral("Boat, small"));
    pick(A, 1, 1);
    type(A, QStringLiteral("1500,25"));
    EXPECT_EQ(grid(A).cell(1, 0), QStringLiteral("Boat, small")); // a name keeps its comma
    // Only the typing follows the locale. The cell still shows a comma for thousands and a point
    // for decimals, so 1500,25 becomes 1,500.25.
    EXPECT_EQ(grid(A).cell(1, 1), QStringLiteral("1,500.25"));
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(NetWorthCalcTest, RowsBelowThirtyAnswerWithTheRowLimit)
{
    pick(L, 31, 0);
    type(L, QStringLiteral("x"));
    key(L, Qt::Key_Delete);
    // The typed letter and the Delete key are each refused with a message of their own, hence two.
    ASSERT_EQ(ui.messages.size(), 2);
    for (const auto& m : ui.messages) {
        EXPECT_EQ(m.title, QStringLiteral("Help"));
        EXPECT_EQ(m.text, QStringLiteral("30 Row limit."));
    }
    EXPECT_FALSE(netInfoShown());
    EXPECT_EQ(grid(L).cell(31, 0), QString());
}

TEST_F(NetWorthCalcTest, BackInTheGridTheRememberedCellIsSelectedAndTheFirstKeyReplaces)
{
    pick(A, 2, 1);
    type(A, QStringLiteral("12"));
    click("NCalc"); // the grid loses the focus
    EXPECT_FALSE(grid(A).hasFocus());
    grid(A).setFocus(Qt::TabFocusReason);
    EXPECT_EQ(grid(A).currentRow(), 2);
    EXPECT_EQ(grid(A).currentColumn(), 1);
    type(A, QStringLiteral("7"));
    // The amount must be 7 and not 127: the first key after the focus returns starts the cell
    // afresh instead of adding to the earlier 12.
    EXPECT_EQ(state.networth.AssetSheet[2].amount, Fixed::fromInt(7));
    key(A, Qt::Key_Delete);
    EXPECT_EQ(grid(A).cell(2, 1), QString());
    EXPECT_EQ(state.networth.AssetSheet[2].amount, std::nullopt);
}

TEST_F(NetWorthCalcTest, InsertingABlankLineAsksForTheLineNumber)
{
    for (int row = 1; row <= 5; ++row) {
        pick(L, row, 0);
        type(L, QStringLiteral("L%1").arg(row));
    }
    // Calculating first turns the five typed names into counted rows, so the insertion works on a
    // filled sheet.
    click("NCalc");
    pick(L, 3, 1);
    ui.dialogScripts.push_back([this](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("   Insert a blank line       at line number 3 ?"));
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("CurVal")), QStringLiteral("3"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Accept")), Qt::LeftButton);
    });
    click("InsertLiab");
    EXPECT_EQ(ui.dialogsShown, 1);
    const QStringList names = {"L1", "L2", "BlankLine", "L3", "L4", "L5"};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(grid(L).cell(row, 0), names[row - 1]) << "row " << row;
    // Five rows and the inserted one make six, so the totals row moves to 6 + 3 = 9.
    EXPECT_EQ(grid(L).cell(9, 0), QStringLiteral("Total Liabilities"));

    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel); // nothing inserted
    click("InsertAss");
    EXPECT_EQ(ui.dialogsShown, 2);
    EXPECT_EQ(state.networth.AssetCount, 0);
}

TEST_F(NetWorthCalcTest, TheSampleOpensWithoutMarkingAChangeAndSavesBackUnchanged)
{
    writeFile(QStringLiteral("NetSampl.KXW"), readBytes(kSamplePath));
    ui.dialogScripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Open"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("FileTypes"))->text(),
                  QStringLiteral("Net Worth Data (*.kxw)"));
        // The name is typed in lower case on purpose. The file must still be found, and
        // NetFileName must take the spelling on disk, NetSampl.KXW.
        typeFileName(QStringLiteral("netsampl.kxw"))(d);
    });
    click("Loadnet");
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(state.networth.NetFileName, QStringLiteral("NetSampl.KXW"));
    EXPECT_EQ(state.networth.NetChanged, 0);
    EXPECT_EQ(grid(A).cell(4, 0), QStringLiteral("Sub Total"));
    EXPECT_EQ(grid(A).cell(4, 1), QStringLiteral("25,650.75"));
    EXPECT_EQ(grid(A).cell(14, 1), QStringLiteral("$523,326.15"));
    EXPECT_EQ(grid(L).cell(9, 1), QStringLiteral("$228,034.60"));
    // 523,326.15 in assets less 228,034.60 in liabilities leaves 295,291.55.
    EXPECT_EQ(label("Net")->text(), QStringLiteral("$295,291.55"));

    ui.dialogScripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Save As"));
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("DlgButton0"))->text(),
                  QStringLiteral("&Save"));
        typeFileName(QStringLiteral("COPY.KXW"))(d);
    });
    click("SaveNet");
    EXPECT_TRUE(ui.messages.isEmpty());
    // Opening and saving must reproduce the sample byte for byte, so a change in number format,
    // quoting or line endings shows up here.
    EXPECT_EQ(readBytes(dir + QStringLiteral("COPY.KXW")), readBytes(kSamplePath));
    EXPECT_EQ(state.networth.NetFileName, QStringLiteral("COPY.KXW"));

    // Opened, not calculated: leaving asks nothing and empties the statement.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(state.networth.AssetCount, 0);
    EXPECT_EQ(state.networth.NetFileName, QString());
}

TEST_F(NetWorthCalcTest, ReopenLastFileOpensTheNewestStatementWithoutTheDialog)
{
    EXPECT_FALSE(button("ReopenNet")->isEnabled());
    EXPECT_EQ(button("ReopenNet")->text(), QStringLiteral("&Reopen Last File"));
    ASSERT_TRUE(QFile::copy(kSamplePath, dir + QStringLiteral("Home.KXW")));
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("Home.KXW")));
    click("Loadnet");
    // A copy of the values as loaded, kept to show later that reopening brings back the file's
    // figures and not the edited ones.
    const NetWorthValues opened = state.networth;
    EXPECT_EQ(button("ReopenNet")->toolTip(), dir + QStringLiteral("Home.KXW"));

    pick(A, 1, 1);
    type(A, QStringLiteral("5"));
    click("NCalc");
    ASSERT_NE(state.networth.TotalAssets, opened.TotalAssets);
    ui.answers.push_back(MessageAnswer::No); // drop the change
    click("ReopenNet");
    // The one dialog counted is from the first open; reopening goes straight to the file.
    EXPECT_EQ(ui.dialogsShown, 1);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Changed File in Memory"));
    EXPECT_EQ(state.networth.NetFileName, QStringLiteral("Home.KXW"));
    EXPECT_EQ(state.networth.TotalAssets, opened.TotalAssets);
    EXPECT_EQ(state.networth.NetChanged, 0);
}

TEST_F(NetWorthCalcTest, ADamagedFileSaysSoAndLeavesAnEmptyStatement)
{
    fillAndCalculate();
    // An old name is set so that its clearing can be seen, and NetChanged is reset so that opening
    // does not first ask about unsaved work.
    state.networth.NetFileName = QStringLiteral("OLD.KXW");
    state.networth.NetChanged = 0;
    // The data starts with 2,0 but has only one row after it, so the load fails. By then the
    // earlier House and Car are gone too, and the totals row is back at row 3.
    writeFile(QStringLiteral("BAD.KXW"), "2,0\r\n\"House\",300,,\r\n");
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("BAD.KXW")));
    click("Loadnet");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Loading Error"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("File not found or wrong format. Check Filename and/or Directory."));
    EXPECT_EQ(state.networth.AssetCount, 0);
    EXPECT_EQ(state.networth.NetFileName, QString());
    EXPECT_EQ(grid(A).cell(1, 0), QString());
    EXPECT_EQ(grid(A).cell(3, 0), QStringLiteral("Total Assets"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(NetWorthCalcTest, SavingBeforeAnyCalculationIsRefusedAndTheRowStaysUnsaved)
{
    pick(A, 1, 0);
    type(A, QStringLiteral("House"));
    click("SaveNet");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No Records to Save"));
    EXPECT_EQ(ui.dialogsShown, 0);
    // Typing alone marks the statement as changed, although no row is counted before Calculate.
    // That is why there is nothing to save and yet leaving still asks.
    EXPECT_EQ(state.networth.NetChanged, 1);
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());

    ui.answers.push_back(MessageAnswer::Yes);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("Changed File in Memory"));
}

TEST_F(NetWorthCalcTest, ARowTypedAfterTheLastSaveIsUnsavedWorkWhereverTheUserLeaves)
{
    fillAndCalculate();
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("MINE.KXW")));
    click("SaveNet");
    ASSERT_EQ(state.networth.NetChanged, 0);
    ASSERT_TRUE(ui.messages.isEmpty());
    // Asks the usual question, once; Yes goes back to the statement.
    const auto expectQuestion = [this](const std::function<void()>& leave) {
        // Messages pile up over the whole test, and Calculate can add its own, as it does for the
        // nameless liability amount below. So the question is counted from the number present just
        // before leaving.
        const qsizetype before = ui.messages.size();
        ui.answers.push_back(MessageAnswer::Yes);
        leave();
        ASSERT_EQ(ui.messages.size(), before + 1);
        EXPECT_EQ(ui.messages.back().title, QStringLiteral("Changed File in Memory"));
        EXPECT_EQ(ui.messages.back().keepAnswer, MessageAnswer::Yes);
        EXPECT_TRUE(window->isVisible());
    };
    // A name, an amount, an inserted line: each is work the question guards.
    const std::function<void()> changes[] = {
        [this] {
            pick(A, 3, 0);
            type(A, QStringLiteral("Boat"));
        },
        [this] {
            pick(L, 1, 1);
            type(L, QStringLiteral("5000"));
        },
        [this] {
            ui.dialogScripts.push_back([](QDialog& d) {
                QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("CurVal")),
                                 QStringLiteral("1"));
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Accept")),
                                  Qt::LeftButton);
            });
            click("InsertAss");
        },
    };
    for (const auto& change : changes) {
        // Each round calculates and saves first, which brings NetChanged to 0, so the question
        // that follows can only come from the change made in this round.
        click("NCalc");
        ui.dialogScripts.push_back(typeFileName(QStringLiteral("MINE.KXW")));
        click("SaveNet");
        ASSERT_EQ(state.networth.NetChanged, 0) << ui.messages.back().text.toStdString();
        change();
        expectQuestion([this] { click("NExit"); });
        const int dialogs = ui.dialogsShown;
        expectQuestion([this] { click("Loadnet"); });
        EXPECT_EQ(ui.dialogsShown, dialogs); // Yes: back to the statement, no file dialog
        expectQuestion([this] { EXPECT_FALSE(window->close()); }); // the title bar
    }
}

TEST_F(NetWorthCalcTest, AnAmountWithoutANameIsNamedBeforeTheTotals)
{
    pick(A, 1, 0);
    type(A, QStringLiteral("House"));
    pick(A, 2, 1);
    type(A, QStringLiteral("5000"));
    pick(L, 2, 1);
    type(L, QStringLiteral("12.5"));
    click("NCalc");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Rows with an amount but no name were left out:\r\n"
                             "Assets row 2: 5,000.00\r\nLiabilities row 2: 12.50\r\n"
                             "Give a row a name to keep its amount."));
    // Only House is counted, so the total stands in row 1 + 3 = 4. It is zero because the 5,000.00
    // belonged to a row without a name.
    EXPECT_EQ(grid(A).cell(4, 1), QStringLiteral("$0.00"));

    click("NCalc"); // nothing more is dropped, nothing more is said
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(NetWorthCalcTest, OpeningAFileStartsItUnchanged)
{
    writeFile(QStringLiteral("NetSampl.KXW"), readBytes(kSamplePath));
    fillAndCalculate();
    ui.answers.push_back(MessageAnswer::No); // drop the calculated statement
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("NetSampl.KXW")));
    click("Loadnet");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(state.networth.NetFileName, QStringLiteral("NetSampl.KXW"));
    EXPECT_EQ(state.networth.NetChanged, 0);
    EXPECT_TRUE(window->close()); // nothing changed since the open: nothing to ask
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(NetWorthCalcTest, AFailedSaveKeepsTheChangeSoLeavingStillAsks)
{
    fillAndCalculate();
    state.networth.NetFileName = QStringLiteral("OLD.KXW");
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("no-such-dir/x.kxw")));
    click("SaveNet");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Saving Error"));
    // The name is fine; the folder is missing, and the message says so.
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("x.kxw could not be saved: No such file or directory"));
    EXPECT_EQ(state.networth.NetChanged, 1);
    // A failed save must not take over the new name, and the later question has to speak of
    // OLD.KXW.
    EXPECT_EQ(state.networth.NetFileName, QStringLiteral("OLD.KXW"));
    EXPECT_TRUE(window->isVisible());

    // Yes (and Escape) goes back to the statement.
    ui.answers.push_back(MessageAnswer::Yes);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("Changed File in Memory"));
    EXPECT_EQ(ui.messages[1].text,
              QStringLiteral("OLD.KXW file in memory will be erased. Do you want to go back and "
                             "save it to Disk?"));
    EXPECT_EQ(ui.messages[1].keepAnswer, MessageAnswer::Yes);
    EXPECT_EQ(state.networth.AssetCount, 2);

    ui.answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(window->close());
    // The statement is emptied during close itself, so it can be checked at once, before the
    // window object is deleted.
    EXPECT_EQ(state.networth.AssetCount, 0);
    EXPECT_EQ(state.networth.NetChanged, 0);
}

TEST_F(NetWorthCalcTest, ACancelledSaveClearsTheChangeSoLeavingAsksNothing)
{
    fillAndCalculate();
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    click("SaveNet");
    EXPECT_EQ(ui.dialogsShown, 1);
    // Unlike a failed save, a cancelled dialog takes NetChanged from 1 to 0, so the close below
    // needs no scripted answer.
    EXPECT_EQ(state.networth.NetChanged, 0);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(NetWorthCalcTest, OpeningOverACalculatedStatementAsksFirst)
{
    fillAndCalculate();
    ui.answers.push_back(MessageAnswer::Yes);
    click("Loadnet");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Changed File in Memory"));
    // Yes stops the command before the file dialog, so no dialog script is queued for this click.
    EXPECT_EQ(ui.dialogsShown, 0);
    EXPECT_EQ(state.networth.AssetCount, 2);

    ui.answers.push_back(MessageAnswer::No);
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    click("Loadnet"); // No, then the dialog is cancelled: the sheets stay
    EXPECT_EQ(ui.dialogsShown, 1);
    // Answering No does not empty the sheets by itself; with the dialog cancelled, the old rows
    // and their changed mark remain.
    EXPECT_EQ(state.networth.AssetCount, 2);
    EXPECT_EQ(state.networth.NetChanged, 1);
}

TEST_F(NetWorthCalcTest, QuickHelpOpensAndClosesWithOneClickEach)
{
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("NTextBox"));
    click("NHelp");
    EXPECT_EQ(button("NHelp")->text(), QStringLiteral("Close &Help"));
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(text->hasFocus());
    EXPECT_FALSE(grid(A).isVisible());
    const QStringList lines = text->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 18); // a line break, then nine paragraphs with an empty line between
    EXPECT_EQ(lines[1],
              QStringLiteral("Open File or start a new file. Load NetSampl.KXW to try out "
                             "the various features."));
    // Paragraphs stand on the odd lines, 1, 3, 5 and 7, so this is the fourth.
    EXPECT_EQ(lines[7],
              QStringLiteral("Enter the exact words Sub Total in first column at the end "
                             "of each group where you want it to appear."));
    EXPECT_TRUE(text->toPlainText().endsWith(QString(70, u' ') + QStringLiteral("End")));
    QTest::keyClicks(text, QStringLiteral("ab"));
    QTest::keyClick(text, Qt::Key_Return);
    // The help text takes no input: a, b and Return each give a beep.
    EXPECT_EQ(ui.beeps, 3);

    click("NHelp"); // one click closes it, although the help text loses the focus first
    EXPECT_EQ(button("NHelp")->text(), QStringLiteral("Quick &Help"));
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_TRUE(grid(A).isVisible());

    // So does its access key, which gives the button the focus before it presses it.
    click("NHelp");
    ASSERT_TRUE(text->hasFocus());
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    // The access key works through the event loop, so the test waits for the text to disappear.
    // The further wait below makes sure that the end of the button's animation does not open it
    // again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !text->isVisible(); }));
    QTest::qWait(300); // the button's animated click has come and gone
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(button("NHelp")->text(), QStringLiteral("Quick &Help"));

    click("NHelp");
    EXPECT_TRUE(text->isVisible());
    click("NCalc"); // any other command closes it too
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(button("NHelp")->text(), QStringLiteral("Quick &Help"));
    // The help is left open on purpose, so TearDown closes the window in that state as well.
    click("NHelp");
    EXPECT_TRUE(text->isVisible());
}

TEST_F(NetWorthCalcTest, PrintsTheStatementAfterTheHeaderPrompt)
{
    fillAndCalculate();
    ui.dialogScripts.push_back(test::ScriptedInteraction::cancel); // the header prompt
    click("NPrinter");
    EXPECT_TRUE(ui.documents.isEmpty());

    ui.dialogScripts.push_back([](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("InFName")),
                         QStringLiteral("Our statement"));
        // This dialog's button has the object name Acept, unlike Accept in the insert dialog; the
        // lookup needs it spelled exactly so.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Acept")), Qt::LeftButton);
    });
    click("NPrinter");
    ASSERT_EQ(ui.documents.size(), 1);
    // The expected printout is built from a copy of the settings, which leaves state.settings
    // untouched.
    PersonalSettings settings = state.settings;
    EXPECT_EQ(ui.documents[0].toText(),
              netWorthPrintout(state.networth, settings, QStringLiteral("Our statement")).toText());
    // The comparison above uses the same printout function on both sides, so this line checks
    // separately that a typed row really reaches the page.
    EXPECT_TRUE(ui.documents[0].toText().contains(QStringLiteral(" House")));
}

TEST(NetWorthFromTheMenu, TheNetWorthButtonOpensTheStatementAndItsExitReturns)
{
    test::expectMenuButtonOpensAndExitReturns<NetWorthCalc>(QStringLiteral("NetWorth"),
                                                            QStringLiteral("NExit"));
}

TEST_F(NetWorthCalcTest, CtrlZTakesBackATypedAmountThenTheCalculateAndCtrlYMakesThemAgain)
{
    fillAndCalculate();
    pick(A, 1, 1);
    type(A, QStringLiteral("450"));
    type(A, QStringLiteral("5"));
    ASSERT_EQ(grid(A).cell(1, 1), QStringLiteral("4,505.00"));
    ASSERT_TRUE(netInfoShown());

    // The keys typed into the cell are one step.
    const auto undo = [this] { QTest::keyClick(&grid(A), Qt::Key_Z, Qt::ControlModifier); };
    undo();
    EXPECT_EQ(grid(A).cell(1, 1), QStringLiteral("300.00"));
    EXPECT_EQ(state.networth.AssetSheet[1].amount, Fixed::fromInt(300));
    EXPECT_FALSE(netInfoShown()); // as the calculation left it
    EXPECT_EQ(state.networth.NetChanged, 1);

    undo(); // the Calculate: the rows as typed, no totals yet
    EXPECT_EQ(state.networth.AssetCount, 0);
    EXPECT_EQ(grid(A).cell(2, 0), QStringLiteral("Car"));
    EXPECT_EQ(label("Net")->text(), QStringLiteral("$.00"));
    EXPECT_TRUE(netInfoShown());
    // Three steps remain after the Calculate is undone: Car, 300 and House.
    for (int i = 0; i < 3; ++i)
        undo();
    EXPECT_EQ(grid(A).cell(1, 0), QString());
    EXPECT_EQ(state.networth.NetChanged, 0); // back at the empty statement the window opened
    EXPECT_FALSE(window->session().asksBeforeLeaving());

    // Four redos bring back House, 300, Car and Calculate. The fifth step, the 4,505.00, is left
    // for Ctrl+Shift+Z, which must also redo.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&grid(A), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state.networth.AssetCount, 2);
    EXPECT_EQ(grid(A).cell(5, 1), QStringLiteral("$300.00")); // Total Assets
    QTest::keyClick(&grid(A), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid(A).cell(1, 1), QStringLiteral("4,505.00"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
} // namespace tv
