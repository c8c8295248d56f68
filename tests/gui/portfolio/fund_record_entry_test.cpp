/*
 * These tests take the form through its whole use: opening, choosing a fund, adding, correcting,
 * deleting, stepping between records, naming funds and closing. Choosing a fund either shows its
 * first record or, if it has none, starts an entry. The AddaRec button both starts an entry and
 * saves it, so many tests click it twice with typing between. Figures typed into cells reach
 * EntryValues when the cell is left or saved, and a save that is accepted moves them into the
 * record tables and sets FileChanged. Answers and dialog scripts must be queued before the click
 * that uses them.
 */
#include "gui/portfolio/fund_record_entry_fixture.h"
#include "gui/ui/captions.h"

namespace tv {
namespace {

using test::FundRecordEntryTest;
using test::fx;
using test::kSaleRefused;
using test::kThousand;

TEST_F(FundRecordEntryTest, OpensIdleWithTheFundsListedAndTheHelpText)
{
    addFund(QStringLiteral("Alpha"));
    addFund(QStringLiteral("Beta"));
    addRecord(1, TransactionCode::B, {2024, 1, 5}, "2", "10", "5");
    // Set before open(), because the form puts the name in Done when it opens.
    state.portfolio.PortfolioFileName = QStringLiteral("sample.kxs");
    open();
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Add,  Delete  or  Correct  Records.  Add New Funds"));
    auto* funds = w<QComboBox>("Funds");
    EXPECT_EQ(funds->count(), 2);
    EXPECT_EQ(funds->itemText(1), QStringLiteral("Beta"));
    // No fund is chosen at first; with index -1 the list shows its placeholder instead of a name.
    EXPECT_EQ(funds->currentIndex(), -1);
    EXPECT_EQ(funds->placeholderText(), QStringLiteral("Click Dn/Arrow for Funds List"));
    EXPECT_FALSE(funds->isEditable());
    EXPECT_EQ(text("NumFunds"), QStringLiteral(" 2"));
    EXPECT_EQ(text("NumRec"), QStringLiteral(" 1"));
    EXPECT_EQ(text("Done"), QStringLiteral("      sample.kxs"));
    EXPECT_EQ(w<QPushButton>("AddaRec")->text(), QStringLiteral("&Add Record"));
    for (const char* c : {"InTrans", "InDate", "InPrice", "InNumber", "InComm", "InCashDiv"})
        EXPECT_FALSE(cell(c)->isEnabled()) << c;
    // The buddy makes the label's access key move the focus to the shares cell.
    EXPECT_EQ(w<QLabel>("Label4")->buddy(), cell("InNumber"));
    EXPECT_EQ(w<QLabel>("DateCaption")->text(),
              captionText(QStringLiteral(" Transaction Date."), CaptionLines::One));
    EXPECT_FALSE(w("Label11")->isVisible());
    EXPECT_TRUE(w<QTextEdit>("TxtBox")->toPlainText().startsWith(u"On startup the edit"));
}

TEST_F(FundRecordEntryTest, CommandsWithoutAChosenFundSayWhatIsMissing)
{
    addFund(QStringLiteral("Alpha"));
    open();
    const struct {
        const char* button;
        const char* title;
        const char* text;
    } cases[] = {
        {"AddaRec", "Add Record", "No Fund selected. See Entry Help."},
        {"Correctrec", "Correct Record", "No Record selected. See Entry Help."},
        {"DelRec", "Delete Record", "No Record Selected. See Entry Help."},
    };
    for (const auto& c : cases) {
        // Cleared in each round, so that the count of 1 belongs to this button alone.
        ui.messages.clear();
        click(c.button);
        ASSERT_EQ(ui.messages.size(), 1) << c.button;
        EXPECT_EQ(ui.messages[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(ui.messages[0].text, QString::fromLatin1(c.text));
        EXPECT_FALSE(form->isEntering());
    }
    // Delete can also remove a fund that has no records, as Alpha is here. With no fund chosen it
    // must leave Alpha in place.
    EXPECT_EQ(state.portfolio.FundCount, 1);
}

// There is no record to show, so choosing the fund does what the Add button would do: the button
// turns into Save, the toolbar hides and the cells open for typing.
TEST_F(FundRecordEntryTest, AFundWithoutRecordsGoesStraightIntoAdding)
{
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    EXPECT_TRUE(form->isEntering());
    EXPECT_EQ(w<QPushButton>("AddaRec")->text(), QStringLiteral("&Save Record"));
    EXPECT_FALSE(w("ExBut")->isVisible());
    EXPECT_FALSE(w("NextRec")->isVisible());
    EXPECT_TRUE(cell("InTrans")->isEnabled());
    EXPECT_TRUE(cell("InTrans")->hasFocus());
    EXPECT_TRUE(w("Label11")->isVisible()); // the code legend shows while the type cell has focus
    EXPECT_EQ(w<QLabel>("Label9")->text(), QStringLiteral(" Transaction Type Code."));
}

TEST_F(FundRecordEntryTest, AddingABuyStoresItShowsItAndMarksTheFileChanged)
{
    addFund(QStringLiteral("Alpha"));
    open();
    // The spy starts before the fund is chosen, so the single signal expected below covers
    // choosing, typing and saving together.
    QSignalSpy info(form.get(), &FundRecordEntry::infoLineChanged);
    chooseFund(1);
    // The code is typed in lower case and must be stored as B.
    typeEnter("InTrans", QStringLiteral("b"));
    EXPECT_TRUE(cell("InDate")->hasFocus());
    typeEnter("InDate", QStringLiteral("3/14/2024"));
    EXPECT_TRUE(cell("InPrice")->hasFocus());
    typeEnter("InPrice", QStringLiteral("1234.5"));
    EXPECT_EQ(text("InPrice"), QStringLiteral("$1,234.5000"));
    typeEnter("InNumber", QStringLiteral("10"));
    EXPECT_EQ(text("InNumber"), QStringLiteral("10.0000")); // no currency symbol for shares
    typeEnter("InComm", QStringLiteral("5"));
    // Enter in the commission cell skips the cash dividend, which a buy does not use, and goes to
    // the save button.
    EXPECT_TRUE(w("AddaRec")->hasFocus());
    click("AddaRec");

    EXPECT_TRUE(ui.messages.isEmpty()) << messageTexts().join(u'|').toStdString();
    const PortfolioTables& p = state.portfolio;
    ASSERT_EQ(p.RecordCount, 1);
    EXPECT_EQ(p.RecordInfo[1].code, QStringLiteral("B"));
    EXPECT_EQ(p.RecordInfo[1].date.date, QDate(2024, 3, 14));
    EXPECT_EQ(figure(1, RecordColumn::Fund), QStringLiteral("1"));
    // Book value of a buy is price times shares plus commission: 1234.5 x 10 + 5 = 12350.
    EXPECT_EQ(figure(1, RecordColumn::BookValue), QStringLiteral("12350"));
    EXPECT_EQ(p.FileChanged, 1);
    EXPECT_EQ(info.count(), 1);
    EXPECT_FALSE(form->isEntering());
    EXPECT_TRUE(toolbarVisible());
    EXPECT_FALSE(cell("InPrice")->isEnabled());
    // Once saved, the record is shown again in the disabled cells, with the code written out as a
    // padded word instead of the letter.
    EXPECT_EQ(text("InTrans"), QStringLiteral("Bought  "));
    EXPECT_EQ(text("BookValue"), QStringLiteral("$12,350.0000"));
    EXPECT_EQ(text("RecordNumber"), QStringLiteral(" 1"));
    EXPECT_EQ(text("NumRec"), QStringLiteral(" 1"));
    // No file name is set, so just the six leading blanks remain.
    EXPECT_EQ(text("Done"), QStringLiteral("      "));
}

TEST_F(FundRecordEntryTest, UnderACommaLocaleTheFigureCellsTakeTheCommaAsTheDecimalPoint)
{
    // The locale has to be in place before the form opens, and the object lives until the test
    // ends. Dates keep the US form, since the fixture sets that separately.
    const test::UserLocale french(QLocale(QLocale::French, QLocale::France));
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    typeEnter("InTrans", QStringLiteral("b"));
    typeEnter("InDate", QStringLiteral("3/14/2024"));
    typeEnter("InPrice", QStringLiteral("12,5"));
    // The comma is for typing; the formatted cell shows a point, so 12,5 becomes $12.5000.
    EXPECT_EQ(text("InPrice"), QStringLiteral("$12.5000"));
    typeEnter("InNumber", QStringLiteral("10,25"));
    typeEnter("InComm", QStringLiteral("1,5"));
    click("AddaRec");
    EXPECT_TRUE(ui.messages.isEmpty()) << messageTexts().join(u'|').toStdString();
    ASSERT_EQ(state.portfolio.RecordCount, 1);
    EXPECT_EQ(figure(1, RecordColumn::Price), QStringLiteral("12.5"));
    EXPECT_EQ(figure(1, RecordColumn::Shares), QStringLiteral("10.25"));
    EXPECT_EQ(figure(1, RecordColumn::Commission), QStringLiteral("1.5"));
    // The comma counts as an accepted key here, so it must not beep.
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(FundRecordEntryTest, DoneFlashesInstructionCompletedBeforeTheFileNameReturns)
{
    addFund(QStringLiteral("Alpha"));
    state.portfolio.PortfolioFileName = QStringLiteral("mine.kxs");
    open();
    // Must follow open(), which sets the interval to 0. With a real interval the completion text
    // stays long enough to be read before the file name returns.
    form->setFlashInterval(5);
    chooseFund(1);
    typeEnter("InTrans", QStringLiteral("F"));
    typeEnter("InDate", QStringLiteral("1/2/2024"));
    typeEnter("InComm", QStringLiteral("30"));
    click("AddaRec");
    ASSERT_EQ(state.portfolio.RecordCount, 1);
    EXPECT_EQ(text("Done"), QStringLiteral(" Instruction completed"));
    // The file name comes back by timer, so this waits for it instead of checking once.
    QTRY_COMPARE(text("Done"), QStringLiteral("      mine.kxs"));
    EXPECT_EQ(figure(1, RecordColumn::BookValue), QStringLiteral("30"));
}

// Each code needs its own figures: price, shares and commission for B and S, price and shares for
// D and U, commission for F, cash dividend for C. Upper and lower case are mixed on purpose in the
// table, as the form takes both.
TEST_F(FundRecordEntryTest, EachCodeLeavesOnlyItsOwnCellsShowing)
{
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    const struct {
        const char* typed;
        std::array<bool, 4> shown; // price, shares, commission, cash dividend
    } cases[] = {
        {"s", {true, true, true, false}},   {"B", {true, true, true, false}},
        {"c", {false, false, false, true}}, {"D", {true, true, false, false}},
        {"u", {true, true, false, false}},  {"F", {false, false, true, false}},
    };
    const char* cells[] = {"InPrice", "InNumber", "InComm", "InCashDiv"};
    for (const auto& c : cases) {
        cell("InTrans")->setFocus();
        // The cell still holds the letter of the round before. The new one must replace it, and it
        // keeps its case until the cell is left.
        QTest::keyClicks(cell("InTrans"), QString::fromLatin1(c.typed));
        EXPECT_EQ(text("InTrans"), QString::fromLatin1(c.typed)); // only the letter just typed
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(cell(cells[i])->isVisible(), c.shown[i]) << c.typed << " " << cells[i];
    }
    // Leaving the cell turns the letter into the code; the Delete key empties the cell and shows
    // every cell again.
    QTest::keyClicks(cell("InTrans"), QStringLiteral("s"));
    cell("InDate")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("InTrans"), QStringLiteral("S"));
    EXPECT_FALSE(w("Label11")->isVisible());
    // The key goes to the type cell although the date cell has the focus. The cash dividend cell
    // was hidden by the S, so seeing it again shows that the code's choice of cells is undone.
    QTest::keyClick(cell("InTrans"), Qt::Key_Delete);
    EXPECT_EQ(text("InTrans"), QString());
    EXPECT_TRUE(cell("InCashDiv")->isVisible());
}

TEST_F(FundRecordEntryTest, AnotherTypeLetterResetsTheEnteredFigures)
{
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    typeEnter("InTrans", QStringLiteral("B"));
    typeEnter("InDate", QStringLiteral("3/14/2024"));
    typeEnter("InPrice", QStringLiteral("2"));
    typeEnter("InNumber", QStringLiteral("10"));
    // Enter has already committed the price, so there is a figure for the new letter to reset.
    ASSERT_EQ(state.portfolio.EntryValues[1], fx("2"));
    cell("InTrans")->setFocus();
    QTest::keyClicks(cell("InTrans"), QStringLiteral("S"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(state.portfolio.EntryValues[i].isZero()) << i;
    EXPECT_EQ(text("InPrice"), QStringLiteral("$2.0000")); // the cell still shows what was typed
    click("AddaRec");
    ASSERT_EQ(ui.messages.size(), 1); // price and shares are 0 now: refused
    EXPECT_EQ(ui.messages[0].text, kSaleRefused);
}

// Runs through the keys each kind of cell refuses, then through edits it must accept. Beeps add up
// over the test (2 for the date, 1 for the price), while messages are cleared once in between.
TEST_F(FundRecordEntryTest, CellsDropKeysTheyRefuse)
{
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    typeEnter("InTrans", QStringLiteral("X"));
    // The letter is refused, and so is the Enter in the now empty cell.
    ASSERT_EQ(ui.messages.size(), 2);
    for (const auto& m : ui.messages) {
        EXPECT_EQ(m.title, QStringLiteral("Help"));
        EXPECT_EQ(m.text,
                  QStringLiteral("Transaction Code, one letter, must be:\r\nB=Bought, S=Sold, "
                                 "C=Cash Div, D=Div. Shares, \r\nF=Fee Cash or U=Unit Fee"));
    }
    EXPECT_EQ(text("InTrans"), QString());
    EXPECT_TRUE(cell("InTrans")->hasFocus());
    ui.messages.clear();

    typeEnter("InTrans", QStringLiteral("B"));
    // The a and the quotation mark are dropped with a beep each, leaving 3/14.
    QTest::keyClicks(cell("InDate"), QStringLiteral("3/a\"14"));
    EXPECT_EQ(text("InDate"), QStringLiteral("3/14"));
    EXPECT_EQ(ui.beeps, 2);
    // Leaving the cell checks the date. The message's example comes from the seam's todaysDate in
    // the state's own date format, so it is built the same way here.
    cell("InPrice")->setFocus(Qt::TabFocusReason); // "3/14" is no date
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Invalid Date"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Correct date format is ") + state.dates.toText(ui.todaysDate));
    // The focus comes back to the date cell after the refused move has finished, so the test waits
    // for it.
    QTRY_VERIFY(cell("InDate")->hasFocus());

    // Typed after the kept 3/14, which completes it to 3/14/2024.
    QTest::keyClicks(cell("InDate"), QStringLiteral("/2024"));
    // The x beeps and is dropped, so 12 remains.
    typeEnter("InPrice", QStringLiteral("1x2"));
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(text("InPrice"), QStringLiteral("$12.0000"));
    // The first key typed into a cell replaces the figure shown.
    typeEnter("InPrice", QStringLiteral("7"));
    EXPECT_EQ(text("InPrice"), QStringLiteral("$7.0000"));
    ASSERT_EQ(state.portfolio.EntryValues[1], fx("7"));

    // The Delete key edits without beeping, and its edit is committed on leaving.
    const int beeps = ui.beeps;
    // Both counts are kept here and compared at the end, to show that the edits below cause
    // neither beep nor message.
    const qsizetype messages = ui.messages.size();
    cell("InDate")->setFocus(Qt::TabFocusReason);
    // Home drops the selection, so Delete removes the 3 alone and the 4 takes its place.
    QTest::keyClick(cell("InDate"), Qt::Key_Home);
    QTest::keyClick(cell("InDate"), Qt::Key_Delete);
    QTest::keyClicks(cell("InDate"), QStringLiteral("4"));
    EXPECT_EQ(text("InDate"), QStringLiteral("4/14/2024"));
    cell("InPrice")->setFocus(Qt::TabFocusReason);
    // Two deletes from the start take the currency symbol and the 7 off $7.0000. What is left,
    // .0000, must be read as zero and not refused.
    QTest::keyClick(cell("InPrice"), Qt::Key_Home);
    QTest::keyClick(cell("InPrice"), Qt::Key_Delete);
    QTest::keyClick(cell("InPrice"), Qt::Key_Delete);
    cell("InNumber")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text("InPrice"), QStringLiteral("$0.0000")); // ".0000" has no leading digits
    EXPECT_TRUE(state.portfolio.EntryValues[1].isZero());
    EXPECT_EQ(ui.beeps, beeps);
    EXPECT_EQ(ui.messages.size(), messages);
}

TEST_F(FundRecordEntryTest, ASaleWithoutPriceIsRefusedAndTheEntryStartsAnew)
{
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    typeEnter("InTrans", QStringLiteral("S"));
    typeEnter("InDate", QStringLiteral("3/14/2024"));
    // The price cell is passed over, so its figure stays zero and the save is refused.
    typeEnter("InNumber", QStringLiteral("10"));
    click("AddaRec");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Entry Error"));
    EXPECT_EQ(ui.messages[0].text, kSaleRefused);
    EXPECT_EQ(state.portfolio.RecordCount, 0);
    EXPECT_EQ(state.portfolio.FileChanged, 0);
    // Unlike a figure that is too large, this refusal ends the entry: the cells are emptied and
    // disabled.
    EXPECT_FALSE(form->isEntering());
    EXPECT_EQ(text("InNumber"), QString());
    EXPECT_FALSE(cell("InTrans")->isEnabled());

    // Starts a second entry with a type and nothing else. The message about the date shows that
    // the first entry's date is gone, and that the date is checked before price and shares, which
    // are missing too.
    click("AddaRec");
    QTest::keyClicks(cell("InTrans"), QStringLiteral("S"));
    click("AddaRec");
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Record not saved. Must have a date."));
}

// A sale is stored with negative shares but shown and typed with positive ones, so the sign has to
// be turned both on showing and on saving.
TEST_F(FundRecordEntryTest, CorrectingASaleShowsSharesPositiveAndStoresThemNegative)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::S, {2024, 2, 1}, "2", "10", "5");
    open();
    chooseFund(1);
    EXPECT_EQ(text("InTrans"), QStringLiteral("Sold    "));
    EXPECT_EQ(text("InNumber"), QStringLiteral("10.0000"));
    // The sale brings 2 x 10 = 20 less 5 commission, and this 15 is taken off the book value.
    EXPECT_EQ(text("BookValue"), QStringLiteral("$-15.0000"));
    click("Correctrec");
    EXPECT_TRUE(form->isEntering());
    EXPECT_EQ(text("InTrans"), QStringLiteral("S"));
    EXPECT_FALSE(cell("InTrans")->isEnabled()); // the code cannot be corrected
    // A sale has no cash dividend, so that cell stays closed in a correction too.
    EXPECT_FALSE(cell("InCashDiv")->isEnabled());
    typeEnter("InComm", QStringLiteral("1"));
    click("AddaRec");
    EXPECT_TRUE(ui.messages.isEmpty()) << messageTexts().join(u'|').toStdString();
    EXPECT_EQ(state.portfolio.RecordCount, 1);
    EXPECT_EQ(figure(1, RecordColumn::Shares), QStringLiteral("-10"));
    // With the commission now 1, the sale brings 20 - 1 = 19. Shares saved with the wrong sign
    // would show here and in the line above.
    EXPECT_EQ(figure(1, RecordColumn::BookValue), QStringLiteral("-19"));
    // The fixture's addRecord leaves FileChanged at 0, so the 1 comes from the correction.
    EXPECT_EQ(state.portfolio.FileChanged, 1);
}

TEST_F(FundRecordEntryTest, DeletingOneDigitOfAShownFigureEditsThatFigure)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::B, {2024, 2, 1}, "1234.5", "10", "5");
    open();
    chooseFund(1);
    click("Correctrec");
    QLineEdit* price = cell("InPrice");
    ASSERT_EQ(price->text(), QStringLiteral("$1,234.5000"));
    price->setFocus(Qt::TabFocusReason);
    // End drops the selection made by Tab. Four steps left from the end of $1,234.5000 put the
    // cursor before the 5, which is the digit that Delete removes.
    QTest::keyClick(price, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(price, Qt::Key_Left);
    QTest::keyClick(price, Qt::Key_Delete); // "$1,234.000": the symbol and grouping stay
    cell("InNumber")->setFocus(Qt::TabFocusReason);
    // Reading the cell must accept the symbol and the grouping comma that are still in it;
    // stopping at the comma would give 1.
    EXPECT_EQ(state.portfolio.EntryValues[1], fx("1234"));
    EXPECT_EQ(price->text(), QStringLiteral("$1,234.0000"));
    click("AddaRec");
    EXPECT_TRUE(ui.messages.isEmpty()) << messageTexts().join(u'|').toStdString();
    EXPECT_EQ(figure(1, RecordColumn::Price), QStringLiteral("1234"));
}

// The darkest grey level of a widget as it is drawn.
int darkest(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    // Starts at white, 255; lower levels are darker, so the smallest one found is the darkest.
    int level = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            level = std::min(level, qGray(image.pixel(x, y)));
    return level;
}

TEST_F(FundRecordEntryTest, AShownRecordIsReadableWhileItsCellsAreDisabled)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::B, {2024, 2, 1}, "8888.8888", "10", "5");
    open();
    chooseFund(1);
    QLineEdit* price = cell("InPrice");
    ASSERT_FALSE(price->isEnabled());
    // Measured before the correction starts, because that enables the same cell.
    const int disabled = darkest(price);
    click("Correctrec");
    ASSERT_TRUE(price->isEnabled());
    const int enabled = darkest(price);
    // Makes sure there is dark text to compare with. If the figure were not drawn at all, both
    // levels could match and the check below would pass.
    ASSERT_LT(enabled, 110); // the figure is drawn in dark text
    // The disabled text may be a little lighter: with 20 for the enabled cell, the disabled one
    // must stay below 60.
    EXPECT_LT(disabled, enabled + 40);
}

TEST_F(FundRecordEntryTest, CorrectingIntoAnInvalidRecordLeavesTheStoredRecordAlone)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::B, {2024, 2, 1}, "2", "10", "5");
    // A copy of the row, so that a change to the stored record would show against it.
    const RecordFigureRow before = state.portfolio.RecordFigures[1];
    open();
    chooseFund(1);
    click("Correctrec");
    typeEnter("InPrice", QStringLiteral("0"));
    click("AddaRec");
    ASSERT_EQ(ui.messages.size(), 1);
    // Corrections have their own wording, "not Corrected" where a new entry has "not Saved".
    EXPECT_TRUE(
        ui.messages[0].text.startsWith(u"Record not Corrected. Entries must be exactly\r\n"));
    EXPECT_EQ(state.portfolio.RecordFigures[1], before);
    EXPECT_EQ(state.portfolio.FileChanged, 0);
    // The typed 0 is dropped from the cell as well as from the entry.
    EXPECT_EQ(text("InPrice"), QStringLiteral("$2.0000")); // the stored record is shown again
    EXPECT_FALSE(form->isEntering());
}

// The limit is tested on reaching kMaxRecords, and it stops a correction too, although that would
// add no row.
TEST_F(FundRecordEntryTest, AThousandRecordsRefuseBothAddingAndCorrecting)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::B, {2024, 2, 1}, "2", "10", "5");
    PortfolioTables& p = state.portfolio;
    // Rows 2 and up are copied from row 1 past the form, so they all belong to fund 1; the count
    // is then set by hand to match.
    for (int r = 2; r <= kMaxRecords; ++r) {
        p.RecordFigures[r] = p.RecordFigures[1];
        p.RecordInfo[r] = p.RecordInfo[1];
    }
    p.RecordCount = kMaxRecords;
    open();
    chooseFund(1);
    click("Correctrec");
    typeEnter("InPrice", QStringLiteral("3"));
    click("AddaRec");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Help"));
    EXPECT_EQ(ui.messages[0].text, kThousand);
    EXPECT_EQ(figure(1, RecordColumn::Price), QStringLiteral("2"));
    EXPECT_TRUE(cell("InPrice")->isEnabled()); // this refusal leaves the cells enabled

    // This click starts a new entry instead of saving once more: the refused correction has ended,
    // although its cells stayed open. A repeated save would add a message and break the count of 2
    // below.
    click("AddaRec");
    typeEnter("InTrans", QStringLiteral("F"));
    typeEnter("InDate", QStringLiteral("3/14/2024"));
    typeEnter("InComm", QStringLiteral("4"));
    click("AddaRec");
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].text, kThousand);
    EXPECT_EQ(p.RecordCount, kMaxRecords);
    EXPECT_EQ(p.FileChanged, 0);
}

// Drives the fund-name prompt: types the name and accepts, or cancels when name is null.
std::function<void(QDialog&)> fundName(const QString& name)
{
    // The name is captured by value, because the script runs later, when the caller's string may
    // be gone.
    return [name](QDialog& d) {
        // Null and empty are different here: QString() clicks NAcept to cancel, while an empty
        // literal types nothing and clicks Acept.
        if (name.isNull()) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("NAcept")), Qt::LeftButton);
            return;
        }
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("InFName")), name);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Acept")), Qt::LeftButton);
    };
}

TEST_F(FundRecordEntryTest, AddNewFundAppendsTheFundAndStartsItsFirstRecord)
{
    addFund(QStringLiteral("Alpha"));
    open();
    // The click on createfund runs the dialog and returns after it closes, so the script has to be
    // queued first. It checks the prompt's texts and then hands over to fundName to answer it.
    ui.dialogScripts.push_back([](QDialog& d) {
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Acept"))->text(),
                  QStringLiteral("&Add Fund Name"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("FName"))->text(),
                  QStringLiteral(" Type in the name of the fund or company."));
        fundName(QStringLiteral("Gamma Growth"))(d);
    });
    click("createfund");
    const PortfolioTables& p = state.portfolio;
    ASSERT_EQ(p.FundCount, 2);
    EXPECT_EQ(p.FundNames[2].name, QStringLiteral("Gamma Growth"));
    // The number is kept as text with a leading blank, as fundNumberText writes it in the fixture.
    EXPECT_EQ(p.FundNames[2].number, QStringLiteral(" 2"));
    EXPECT_EQ(w<QComboBox>("Funds")->currentText(), QStringLiteral("Gamma Growth"));
    EXPECT_EQ(text("NumFunds"), QStringLiteral(" 2"));
    // The new fund is chosen at once and has no records, so the form goes straight into adding.
    EXPECT_TRUE(form->isEntering());
    EXPECT_TRUE(cell("InTrans")->hasFocus());
    EXPECT_EQ(p.FileChanged, 0); // a fund alone changes nothing worth saving

    typeEnter("InTrans", QStringLiteral("C"));
    typeEnter("InDate", QStringLiteral("3/14/2024"));
    // Price, shares and commission are hidden for a C, so Enter in the date cell moves on to the
    // cash dividend.
    EXPECT_TRUE(cell("InCashDiv")->hasFocus());
    typeEnter("InCashDiv", QStringLiteral("40"));
    click("AddaRec");
    ASSERT_EQ(p.RecordCount, 1);
    EXPECT_EQ(figure(1, RecordColumn::Fund), QStringLiteral("2"));
    // A cash dividend lowers the book value by its amount, so 40 is stored as -40.
    EXPECT_EQ(figure(1, RecordColumn::BookValue), QStringLiteral("-40"));
}

// The name 1 could be mistaken for a number or a flag. It must be stored as the name of fund 2,
// like any other text.
TEST_F(FundRecordEntryTest, AFundMayBeNamedOne)
{
    addFund(QStringLiteral("Alpha"));
    open();
    ui.dialogScripts.push_back(fundName(QStringLiteral("1")));
    click("createfund");
    ASSERT_EQ(state.portfolio.FundCount, 2);
    EXPECT_EQ(state.portfolio.FundNames[2].name, QStringLiteral("1"));
    EXPECT_EQ(w<QComboBox>("Funds")->count(), 2);
    EXPECT_TRUE(form->isEntering());
}

TEST_F(FundRecordEntryTest, NoFundIsAddedForCancelAnEmptyNameOrAFullList)
{
    addFund(QStringLiteral("Alpha"));
    open();
    // The null string cancels the prompt; the empty one accepts it without a name. Neither may add
    // a fund or give a message.
    for (const QString& name : {QString(), QStringLiteral("")}) {
        ui.dialogScripts.push_back(fundName(name));
        click("createfund");
    }
    EXPECT_EQ(state.portfolio.FundCount, 1);
    EXPECT_EQ(w<QComboBox>("Funds")->count(), 1);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(form->isEntering());

    // The list is filled in the state while the form is open, so the refusal shows that the limit
    // is checked against FundCount there.
    for (int f = 2; f <= kMaxFunds; ++f)
        addFund(QStringLiteral("Fund %1").arg(f));
    ui.dialogScripts.push_back(fundName(QStringLiteral("One too many")));
    click("createfund");
    EXPECT_EQ(ui.dialogsShown, 3); // the name is asked before the limit is checked
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(
        ui.messages[0].text,
        QStringLiteral("Funds are limited to 30. \r\nYou will have to start a new\r\n File."));
    EXPECT_EQ(state.portfolio.FundCount, kMaxFunds);
    EXPECT_FALSE(form->isEntering());
}

TEST_F(FundRecordEntryTest, PreviousAndNextStepThroughTheFundAndStopAtItsEnds)
{
    addFund(QStringLiteral("Alpha"));
    addFund(QStringLiteral("Beta"));
    addRecord(1, TransactionCode::B, {2024, 1, 1}, "1", "10");
    // Beta's record lies between Alpha's two, so stepping has to skip a row of another fund.
    addRecord(2, TransactionCode::B, {2024, 1, 2}, "2", "20");
    addRecord(1, TransactionCode::B, {2024, 1, 3}, "3", "30");
    open();
    chooseFund(1);
    EXPECT_EQ(text("InPrice"), QStringLiteral("$1.0000"));
    click("NextRec");
    EXPECT_EQ(text("InPrice"), QStringLiteral("$3.0000")); // Beta's record is passed over
    // The number counts within the fund: Alpha's second record is in row 3 but is shown as 2.
    EXPECT_EQ(text("RecordNumber"), QStringLiteral(" 2"));
    EXPECT_EQ(ui.beeps, 0);
    // The button still works on the last record. It is the step past the end that beeps, disables
    // it and leaves the record as it was.
    click("NextRec");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_FALSE(w("NextRec")->isEnabled());
    EXPECT_EQ(text("InPrice"), QStringLiteral("$3.0000"));
    // Stepping back makes the other direction possible again, so the disabled button must be
    // enabled.
    click("PrevRec");
    EXPECT_TRUE(w("NextRec")->isEnabled());
    EXPECT_EQ(text("InPrice"), QStringLiteral("$1.0000"));
    EXPECT_EQ(text("RecordNumber"), QStringLiteral(" 1"));
    click("PrevRec");
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_FALSE(w("PrevRec")->isEnabled());
    // PrevRec is now disabled and cannot keep the focus, so it passes to the opposite button.
    EXPECT_TRUE(w("NextRec")->hasFocus());
    click("NextRec");
    EXPECT_TRUE(w("PrevRec")->isEnabled());
    EXPECT_EQ(text("InPrice"), QStringLiteral("$3.0000"));
}

TEST_F(FundRecordEntryTest, DeletingTheLastRecordThenTheEmptyFundClosesTheForm)
{
    addFund(QStringLiteral("Alpha"));
    addFund(QStringLiteral("Beta"));
    // Beta's record is added first, so Alpha's lies in row 2 and its deletion must leave row 1
    // alone.
    addRecord(2, TransactionCode::B, {2024, 1, 2}, "2", "20");
    addRecord(1, TransactionCode::B, {2024, 1, 1}, "1", "10");
    open();
    QSignalSpy closed(form.get(), &FundRecordEntry::closedToMenu);
    chooseFund(1);
    // Cancel at the question must leave both records in place.
    ui.answers.push_back(MessageAnswer::Cancel);
    click("DelRec");
    EXPECT_EQ(state.portfolio.RecordCount, 2);

    ui.answers.push_back(MessageAnswer::Ok);
    click("DelRec");
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("Help"));
    EXPECT_EQ(ui.messages[1].text,
              QStringLiteral("Are you sure you wish to delete the current record."));
    EXPECT_EQ(ui.messages[1].buttons, MessageButtons::OkCancel);
    const PortfolioTables& p = state.portfolio;
    EXPECT_EQ(p.RecordCount, 1);
    // The fund has no records now but is still there and still chosen, so the next delete applies
    // to the fund itself.
    EXPECT_EQ(p.recordCountOfFund(1), 0);
    EXPECT_EQ(p.FileChanged, 1);
    EXPECT_EQ(text("InTrans"), QString());
    EXPECT_EQ(text("NumRec"), QStringLiteral(" 1"));
    EXPECT_TRUE(form->isVisible());

    // With Alpha gone, Beta moves from fund 2 to fund 1, and the fund number in its record has to
    // change with it.
    ui.answers.push_back(MessageAnswer::Ok); // the empty fund goes as well
    click("DelRec");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(p.FundCount, 1);
    EXPECT_EQ(p.FundNames[1].name, QStringLiteral("Beta"));
    EXPECT_EQ(p.fundOfRecord(1), 1); // Beta's record follows its fund to row 1
}

// Rows keep the order in which they were added until a delete sorts them. Here they start as May,
// March and January 2024 and January 2023, with prices 1 to 4 to tell them apart.
TEST_F(FundRecordEntryTest, DeletingARecordLeavesAllRecordsInDateOrder)
{
    addFund(QStringLiteral("Alpha"));
    addFund(QStringLiteral("Beta"));
    addRecord(1, TransactionCode::B, {2024, 5, 1}, "1", "1");
    addRecord(2, TransactionCode::B, {2024, 3, 1}, "2", "1");
    addRecord(1, TransactionCode::B, {2024, 1, 1}, "3", "1");
    addRecord(2, TransactionCode::B, {2023, 1, 1}, "4", "1");
    open();
    chooseFund(1); // shows row 1, the record of May
    ui.answers.push_back(MessageAnswer::Ok);
    click("DelRec");
    const PortfolioTables& p = state.portfolio;
    ASSERT_EQ(p.RecordCount, 3);
    // No two dates are equal, so each row must be strictly earlier than the next.
    for (int r = 1; r < p.RecordCount; ++r)
        EXPECT_LT(*p.RecordInfo[r].date.toDate(state.dates),
                  *p.RecordInfo[r + 1].date.toDate(state.dates));
    // After sorting, the prices run 4, 3, 2. The first row is Beta's, so Alpha's first record is
    // row 2, with price 3.
    EXPECT_EQ(text("InPrice"), QStringLiteral("$3.0000")); // the fund's first record is shown
    EXPECT_EQ(text("RecordNumber"), QStringLiteral(" 1"));
}

TEST_F(FundRecordEntryTest, TypingIntoTheFundListOrTheHelpBoxOnlyBeeps)
{
    addFund(QStringLiteral("Alpha"));
    addFund(QStringLiteral("Beta"));
    open();
    auto* funds = w<QComboBox>("Funds");
    funds->setFocus();
    // A plain list would jump to Beta on these letters. Here they beep twice and the choice stays
    // empty.
    QTest::keyClicks(funds, QStringLiteral("Be"));
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(funds->currentIndex(), -1);
    // Enter is a command in the list, moving the focus on without a beep.
    QTest::keyClick(funds, Qt::Key_Return);
    EXPECT_TRUE(w("NextRec")->hasFocus());

    auto* help = w<QTextEdit>("TxtBox");
    const QString before = help->toPlainText();
    help->setFocus();
    QTest::keyClicks(help, QStringLiteral("xy"));
    QTest::keyClick(help, Qt::Key_Return);
    // Two beeps from the list and three from the help box, where Enter is refused like a letter.
    EXPECT_EQ(ui.beeps, 5);
    EXPECT_EQ(help->toPlainText(), before);
    // Paging keys are let through, since the help must still scroll.
    QTest::keyClick(help, Qt::Key_PageDown);
    EXPECT_GT(help->verticalScrollBar()->value(), 0);
}

TEST_F(FundRecordEntryTest, ChangingFundWhileEnteringIsRefused)
{
    addFund(QStringLiteral("Alpha"));
    addFund(QStringLiteral("Beta"));
    open();
    chooseFund(1); // no records: entering at once
    // The list has already moved to Beta when the form hears of it, so the form must set it back
    // to Alpha as well as refuse.
    chooseFund(2);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Save Record before changing Fund."));
    EXPECT_EQ(w<QComboBox>("Funds")->currentText(), QStringLiteral("Alpha"));
    EXPECT_TRUE(form->isEntering());
}

TEST_F(FundRecordEntryTest, ClosingIsRefusedWhileEnteringAndOtherwiseReturnsToTheMenu)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::B, {2024, 1, 1}, "1", "10");
    open();
    QSignalSpy closed(form.get(), &FundRecordEntry::closedToMenu);
    chooseFund(1);
    click("AddaRec");
    // close() returns false when the form refuses it; the entry stays open and no signal is sent.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(closed.count(), 0);

    typeEnter("InTrans", QStringLiteral("S")); // saved without figures: refused, entry ends
    typeEnter("InDate", QStringLiteral("1/5/2024"));
    click("AddaRec");
    ASSERT_FALSE(form->isEntering());
    // There must be a figure left at this point, or the zeros checked after closing would prove
    // nothing.
    ASSERT_FALSE(state.portfolio.EntryValues[1].isZero()); // the shown record's figures
    click("ExBut");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(form->isVisible());
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(state.portfolio.EntryValues[i].isZero());
}

} // namespace
} // namespace tv
