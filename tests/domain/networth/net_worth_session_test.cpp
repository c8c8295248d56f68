/*
 * Drives the editing session of a net worth statement key by key and checks the sheets, the totals
 * and the texts it shows. Rows are either put straight into the values or typed; a calculation
 * then closes gaps and refreshes counts, sub-totals and totals. Session and tests work on the same
 * values, so results are read there or through the cell texts. A separate mark for unsaved work
 * follows typing, deleting, inserting, calculating and saving.
 */
#include "domain/networth/net_worth_session.h"

#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tv {
namespace {

using Key = NetWorthSession::KeyResult;
constexpr auto A = SheetSide::Assets;
constexpr auto L = SheetSide::Liabilities;

using test::fx;

class NetWorthSessionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so nothing carries over. open() also empties
    // the sheets, which is why some tests call it again to start afresh.
    void SetUp() override { session.open(); }

    // Rows typed straight into the sheet, as an opened file leaves them.
    void put(SheetSide side, int row, const QString& name, std::optional<Fixed> amount = {})
    {
        NetWorthSheet& s = side == A ? values.AssetSheet : values.LiabilitySheet;
        // Replaces the whole row, so leaving out the amount clears one that was there. The counts
        // are not touched here.
        s[std::size_t(row)] = {name, amount};
    }
    // Types each character of keys into the cell at (row, column), which becomes current.
    std::vector<Key> type(SheetSide side, int row, int column, const QString& keys)
    {
        // Selecting starts a new entry even when the cell is already current, so the first
        // ordinary character of keys replaces what the cell held.
        session.selectCell(side, row, column);
        std::vector<Key> results;
        for (const QChar c : keys)
            results.push_back(session.typeKey(side, c.unicode()));
        return results;
    }
    QString shown(SheetSide side, int row, int column) const
    {
        return session.cellText(side, row, column);
    }

    PersonalSettings settings;
    NetWorthValues values;
    // Declared last because members are built in the order of declaration and the session takes
    // both objects above. It goes on using them, so a currency symbol changed later still shows up
    // in its texts.
    NetWorthSession session{values, settings};
};

TEST_F(NetWorthSessionTest, SubTotalsSumTheRowsAboveThemAndCountOnceInTheTotal)
{
    put(A, 1, QStringLiteral("House"), Fixed::fromInt(300));
    put(A, 2, QStringLiteral("Car"), Fixed::fromInt(50));
    put(A, 3, QStringLiteral("Sub Total"), Fixed::fromInt(999)); // a stale figure is replaced
    put(A, 4, QStringLiteral("Bank"), Fixed::fromInt(20));
    put(A, 5, QStringLiteral("Sub Total"));
    put(A, 6, QStringLiteral("Sub Total"));
    put(L, 1, QStringLiteral("Loan"), Fixed::fromInt(100));
    session.CalculateSheets();

    EXPECT_EQ(values.AssetCount, 6);
    EXPECT_EQ(values.AssetSheet[3].amount, Fixed::fromInt(350));
    EXPECT_EQ(values.AssetSheet[5].amount, Fixed::fromInt(20));
    // Nothing stands between the sub-totals in rows 5 and 6, so the second one is 0; each sum
    // starts over after the sub-total before it.
    EXPECT_EQ(values.AssetSheet[6].amount, Fixed());
    EXPECT_EQ(values.TotalAssets, Fixed::fromInt(370));
    EXPECT_EQ(values.NetWorthTotal, Fixed::fromInt(270));
    EXPECT_EQ(shown(A, 3, kAmountColumn), QStringLiteral("350.00"));
    EXPECT_EQ(shown(A, 6, kAmountColumn), QString()); // a sub-total of 0 is shown blank
    EXPECT_EQ(session.netText(), QStringLiteral("$270.00"));
}

TEST_F(NetWorthSessionTest, OnlyTheTwoWordsWithOneBlankInAnyLetterCaseMakeASubTotal)
{
    const struct {
        const char* name;
        bool subTotal;
    } cases[] = {
        {"Sub Total", true}, {"SUB TOTAL", true},   {"sub total", true},   {"sUB tOTAL", true},
        {"SubTotal", false}, {"Sub  Total", false}, {" Sub Total", false}, {"Sub Totals", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.open();
        put(A, 1, QStringLiteral("Bank"), Fixed::fromInt(20));
        put(A, 2, QString::fromLatin1(c.name), Fixed::fromInt(5));
        session.CalculateSheets();
        EXPECT_EQ(isSubTotalName(QString::fromLatin1(c.name)), c.subTotal);
        // A sub-total row shows 20 and adds nothing; an ordinary row keeps and adds its 5.
        EXPECT_EQ(values.AssetSheet[2].amount, Fixed::fromInt(c.subTotal ? 20 : 5));
        EXPECT_EQ(values.TotalAssets, Fixed::fromInt(c.subTotal ? 20 : 25));
    }
}

TEST_F(NetWorthSessionTest, CalculatingDropsNamelessRowsAndClosesTheGaps)
{
    put(A, 2, QStringLiteral("Bank"), fx("10.5"));
    put(A, 4, QString(), Fixed::fromInt(1000));        // an amount without a name goes
    put(A, 7, QStringLiteral(" "), Fixed::fromInt(3)); // a single blank is a name
    put(A, 30, QStringLiteral("Last"));
    put(A, 31, QStringLiteral("Beyond the sheet"), Fixed::fromInt(7));
    put(L, 3, QString(), Fixed());      // an amount of 0 is still an amount typed
    put(L, 5, QString(), std::nullopt); // an empty row is no loss
    session.CalculateSheets();

    // Assets come before liabilities, and the row numbers are those from before the gaps were
    // closed, so they match where the user typed.
    const std::vector<LeftOutRow> leftOut = {{A, 4, Fixed::fromInt(1000)}, {L, 3, Fixed()}};
    EXPECT_EQ(session.leftOutRows(), leftOut);
    EXPECT_EQ(leftOutRowsMessage(leftOut),
              QStringLiteral("Rows with an amount but no name were left out:\r\n"
                             "Assets row 4: 1,000.00\r\nLiabilities row 3: 0.00\r\n"
                             "Give a row a name to keep its amount."));

    // Bank, the single blank and Last remain. Row 31 lies past the last usable row and is neither
    // counted nor listed among the rows left out.
    EXPECT_EQ(values.AssetCount, 3);
    EXPECT_EQ(values.AssetSheet[1], (SheetRow{QStringLiteral("Bank"), fx("10.5")}));
    EXPECT_EQ(values.AssetSheet[2], (SheetRow{QStringLiteral(" "), Fixed::fromInt(3)}));
    EXPECT_EQ(values.AssetSheet[3], (SheetRow{QStringLiteral("Last"), std::nullopt}));
    for (int row = 4; row < kSheetRows; ++row)
        EXPECT_EQ(values.AssetSheet[std::size_t(row)], SheetRow{}) << "row " << row;
    EXPECT_EQ(values.TotalAssets, fx("13.5"));

    session.CalculateSheets(); // the next calculation has nothing left to drop
    EXPECT_TRUE(session.leftOutRows().empty());
}

TEST_F(NetWorthSessionTest, TheTotalsRowIsThreeRowsBelowTheLastUsedRow)
{
    EXPECT_EQ(shown(A, 0, kNameColumn), QStringLiteral(" Assets"));
    EXPECT_EQ(shown(L, 0, kNameColumn), QStringLiteral(" Liabilities"));
    // With no rows the last used row counts as 0, so the totals stand in row 3; later 30 rows put
    // them in row 33 and a single loan in row 4.
    EXPECT_EQ(shown(A, 3, kNameColumn), QStringLiteral("Total Assets"));
    EXPECT_EQ(shown(A, 3, kAmountColumn), QStringLiteral("$0.00"));
    EXPECT_EQ(shown(L, 3, kNameColumn), QStringLiteral("Total Liabilities"));
    // The net figure drops the zero before the period, while the sheet totals keep it: $.00
    // against $0.00.
    EXPECT_EQ(session.netText(), QStringLiteral("$.00"));

    settings.CurrencySymbol = QStringLiteral("£");
    for (int row = 1; row <= 30; ++row)
        put(A, row, QStringLiteral("Row %1").arg(row), Fixed::fromInt(1000));
    put(L, 1, QStringLiteral("Loan"), Fixed::fromInt(40000));
    session.CalculateSheets();
    EXPECT_EQ(shown(A, 33, kNameColumn), QStringLiteral("Total Assets"));
    EXPECT_EQ(shown(A, 33, kAmountColumn), QStringLiteral("£30,000.00"));
    EXPECT_EQ(shown(A, 30, kAmountColumn), QStringLiteral("1,000.00"));
    EXPECT_EQ(shown(L, 4, kNameColumn), QStringLiteral("Total Liabilities"));
    EXPECT_EQ(session.netText(), QStringLiteral("£-10,000.00"));
}

TEST_F(NetWorthSessionTest, AmountsTakeDigitsAndOnePeriodWithTwoDecimalsAtMost)
{
    const struct {
        const char* keys;
        std::optional<const char*> stored;
        const char* shown;
    } cases[] = {
        {"1.234", "1.23", "1.23"}, // the third decimal is ignored
        {"1.2.", "1.2", "1.20"},   // a second period ends the figure
        {"12", "12", "12.00"},     {".5", "0.5", ".50"},
        {"0", "0", ".00"},         {"5\b", std::nullopt, ""}, // Backspace empties the whole amount
        {"12\b3", "3", "3.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The cases share one cell without clearing it, because the first key of each entry
        // replaces the figure left by the case before.
        type(A, 1, kAmountColumn, QString::fromLatin1(c.keys));
        const std::optional<Fixed> expected
            = c.stored ? std::optional<Fixed>(fx(*c.stored)) : std::nullopt;
        EXPECT_EQ(values.AssetSheet[1].amount, expected);
        EXPECT_EQ(shown(A, 1, kAmountColumn), QString::fromLatin1(c.shown));
    }
    // The fifth key is Ignored, not Refused: a decimal too many gets the same answer as a double
    // quote, not that of a letter.
    EXPECT_EQ(
        type(A, 1, kAmountColumn, QStringLiteral("1.234")),
        (std::vector<Key>{Key::Changed, Key::Changed, Key::Changed, Key::Changed, Key::Ignored}));
}

TEST_F(NetWorthSessionTest, TheFirstKeyReplacesACellAndBackspaceEditsAName)
{
    put(A, 1, QStringLiteral("House"), Fixed::fromInt(300));
    session.CalculateSheets();

    type(A, 1, kAmountColumn, QStringLiteral("7"));
    EXPECT_EQ(values.AssetSheet[1].amount, Fixed::fromInt(7));
    // Backspace as the first key keeps the name and shortens it, House to Hous to Hou, and the m
    // is then added. An ordinary first key would have replaced the name, as Car does next.
    type(A, 1, kNameColumn, QStringLiteral("\b\bm"));
    EXPECT_EQ(values.AssetSheet[1].name, QStringLiteral("Houm"));
    EXPECT_EQ(shown(A, 1, kNameColumn), QStringLiteral("Houm"));
    type(A, 1, kNameColumn, QStringLiteral("Car"));
    EXPECT_EQ(values.AssetSheet[1].name, QStringLiteral("Car"));
}

TEST_F(NetWorthSessionTest, KeysThatCellsRefuse)
{
    // A double quote is dropped in both columns; letters in an amount beep.
    EXPECT_EQ(type(A, 2, kNameColumn, QStringLiteral("a\"b")),
              (std::vector<Key>{Key::Changed, Key::Ignored, Key::Changed}));
    EXPECT_EQ(values.AssetSheet[2].name, QStringLiteral("ab"));
    EXPECT_EQ(type(A, 2, kAmountColumn, QStringLiteral("4x\"-")),
              (std::vector<Key>{Key::Changed, Key::Refused, Key::Ignored, Key::Refused}));
    EXPECT_EQ(values.AssetSheet[2].amount, Fixed::fromInt(4));
    // Thirteen whole digits fit; a fourteenth would let two full sheets overflow the totals.
    type(A, 2, kAmountColumn, QStringLiteral("9999999999999.99"));
    EXPECT_EQ(values.AssetSheet[2].amount, fx("9999999999999.99"));
    // back() is the answer to the fourteenth 9; the thirteen before it were taken and stay in the
    // cell. The limit is on whole digits, as the two decimals above still fit after thirteen.
    EXPECT_EQ(type(A, 3, kAmountColumn, QStringLiteral("99999999999999")).back(), Key::Refused);
    EXPECT_EQ(values.AssetSheet[3].amount, fx("9999999999999"));
}

TEST_F(NetWorthSessionTest, RowsBelowThirtyRefuseTypingAndDelete)
{
    for (const int row : {31, 34}) {
        session.selectCell(L, row, kNameColumn);
        EXPECT_EQ(session.typeKey(L, 'x'), Key::RowLimit);
        EXPECT_EQ(session.typeKey(L, 13), Key::RowLimit); // Enter too
        EXPECT_EQ(session.deleteKey(L), Key::RowLimit);
    }
    EXPECT_EQ(values.LiabilitySheet[31], SheetRow{});
    session.selectCell(L, 30, kNameColumn);
    EXPECT_EQ(session.typeKey(L, 'x'), Key::Changed);
}

TEST_F(NetWorthSessionTest, EnterMovesDownAndEmptiesTheBuffer)
{
    type(A, 1, kNameColumn, QStringLiteral("Car"));
    EXPECT_EQ(session.typeKey(A, 13), Key::MovedDown);
    EXPECT_EQ(session.currentRow(A), 2);
    EXPECT_EQ(session.currentColumn(A), kNameColumn);
    // No cell is selected here: x goes to row 2 because Enter moved there, and it stands alone
    // because Enter emptied the buffer. Otherwise the name would be Carx.
    EXPECT_EQ(session.typeKey(A, 'x'), Key::Changed);
    EXPECT_EQ(values.AssetSheet[2].name, QStringLiteral("x"));
    EXPECT_EQ(values.AssetSheet[1].name, QStringLiteral("Car"));
    session.selectCell(A, 30, kNameColumn);
    EXPECT_EQ(session.typeKey(A, 13), Key::MovedDown);
    EXPECT_EQ(session.currentRow(A), 31);
}

TEST_F(NetWorthSessionTest, DeleteEmptiesTheCellAndItsStoredValue)
{
    put(A, 1, QStringLiteral("House"), Fixed::fromInt(300));
    session.CalculateSheets();
    session.selectCell(A, 1, kAmountColumn);
    EXPECT_EQ(session.deleteKey(A), Key::Changed);
    // The amount becomes missing, not 0, and the name is untouched. Deleting the name too leaves a
    // nameless row, which the calculation then drops.
    EXPECT_EQ(values.AssetSheet[1], (SheetRow{QStringLiteral("House"), std::nullopt}));
    EXPECT_EQ(shown(A, 1, kAmountColumn), QString());
    session.selectCell(A, 1, kNameColumn);
    session.deleteKey(A);
    session.CalculateSheets();
    EXPECT_EQ(values.AssetCount, 0);
}

TEST_F(NetWorthSessionTest, InsertingAtLineThreeShiftsTheRowsBelowDown)
{
    for (int row = 1; row <= 5; ++row)
        put(L, row, QStringLiteral("L%1").arg(row), Fixed::fromInt(row));
    session.CalculateSheets();
    EXPECT_TRUE(session.insertBlankLine(L, QStringLiteral("3")));
    EXPECT_EQ(values.LiabilityCount, 6);
    const QStringList names = {"L1", "L2", "BlankLine", "L3", "L4", "L5"};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(values.LiabilitySheet[std::size_t(row)].name, names[row - 1]) << "row " << row;
    EXPECT_EQ(values.LiabilitySheet[3].amount, Fixed()); // a liabilities BlankLine holds 0
    EXPECT_EQ(shown(L, 3, kNameColumn), QStringLiteral("BlankLine"));
    // There are six rows now, so the totals have moved to row 9 without a separate calculation;
    // inserting brings the counts up to date itself.
    EXPECT_EQ(shown(L, 9, kNameColumn), QStringLiteral("Total Liabilities"));
    EXPECT_EQ(values.TotalLiabilities, Fixed::fromInt(15));

    // An assets BlankLine has no amount; a line below the last row lands right after it.
    EXPECT_TRUE(session.insertBlankLine(A, QStringLiteral("12.4")));
    EXPECT_EQ(values.AssetSheet[1], (SheetRow{QStringLiteral("BlankLine"), std::nullopt}));
}

TEST_F(NetWorthSessionTest, InsertingDoesNothingOutsideLinesOneToTwentyEightOrOnAFullSheet)
{
    put(A, 1, QStringLiteral("House"), Fixed::fromInt(300));
    session.CalculateSheets();
    for (const char* text : {"", "0", "0.4", "28.5", "29", "31"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(session.insertBlankLine(A, QString::fromLatin1(text)));
        EXPECT_EQ(values.AssetCount, 1);
    }
    EXPECT_TRUE(session.insertBlankLine(A, QStringLiteral("28.4")));

    for (int row = 1; row <= 30; ++row)
        put(L, row, QStringLiteral("L%1").arg(row));
    session.CalculateSheets();
    // A new line would push row 30 out of the usable rows, so a full sheet is left as it is. These
    // rows have names but no amounts; a name is enough to fill one.
    EXPECT_FALSE(session.insertBlankLine(L, QStringLiteral("1")));
    EXPECT_EQ(values.LiabilityCount, 30);
    EXPECT_EQ(values.LiabilitySheet[1].name, QStringLiteral("L1"));
}

TEST_F(NetWorthSessionTest, InsertingMovesRowsTypedSinceTheLastCalculationToo)
{
    put(A, 1, QStringLiteral("A1"));
    put(A, 2, QStringLiteral("A2"));
    session.CalculateSheets();
    type(A, 3, kNameColumn, QStringLiteral("Typed"));
    EXPECT_TRUE(session.insertBlankLine(A, QStringLiteral("2")));
    // Two rows counted before, the one typed since and the new BlankLine. An insert that went by
    // the old count of 2 would miss Typed.
    EXPECT_EQ(values.AssetCount, 4);
    EXPECT_EQ(values.AssetSheet[2].name, QStringLiteral("BlankLine"));
    EXPECT_EQ(values.AssetSheet[3].name, QStringLiteral("A2"));
    EXPECT_EQ(values.AssetSheet[4].name, QStringLiteral("Typed"));

    // A row typed into row 30 fills the sheet, whatever the last count.
    type(L, 30, kNameColumn, QStringLiteral("Far down"));
    // The liabilities count is still 0, so only a look at the rows themselves finds row 30 taken.
    EXPECT_FALSE(session.insertBlankLine(L, QStringLiteral("1")));
    EXPECT_EQ(values.LiabilitySheet[30].name, QStringLiteral("Far down"));
}

TEST_F(NetWorthSessionTest, CalculateMarksTheStatementChangedUntilASaveThatWrites)
{
    EXPECT_FALSE(session.asksBeforeLeaving());
    // calculate() sets the mark even on empty sheets, but the question needs both the mark and
    // something in the sheets.
    session.calculate();
    EXPECT_EQ(values.NetChanged, 1);
    EXPECT_FALSE(session.asksBeforeLeaving()); // nothing in the sheets to lose
    put(A, 1, QStringLiteral("House"), Fixed::fromInt(300));
    session.calculate();
    EXPECT_TRUE(session.asksBeforeLeaving());
    for (const SaveOutcome unsaved : {SaveOutcome::NothingToSave, SaveOutcome::Failed}) {
        // Neither outcome put the statement on disk, so the mark has to stay.
        session.finishSave(unsaved);
        EXPECT_EQ(values.NetChanged, 1);
    }
    session.finishSave(SaveOutcome::Written);
    EXPECT_EQ(values.NetChanged, 0);
    session.calculate();
    session.finishSave(SaveOutcome::Cancelled);
    EXPECT_EQ(values.NetChanged, 0);

    values.NetFileName = QStringLiteral("MINE.KXW");
    // Leaving empties the sheets, the counts and the file name. The question below gets the name
    // as an argument and so does not depend on the one just cleared.
    session.leave();
    EXPECT_EQ(values.AssetCount, 0);
    EXPECT_EQ(values.AssetSheet[1], SheetRow{});
    EXPECT_EQ(values.NetFileName, QString());
    EXPECT_EQ(changedStatementQuestion(QStringLiteral("MINE.KXW")),
              QStringLiteral("MINE.KXW file in memory will be erased. Do you want to go back and "
                             "save it to Disk?"));
}

TEST_F(NetWorthSessionTest, EveryTypedChangeIsUnsavedWorkUntilTheStatementIsReplaced)
{
    // Typed, not calculated: the counts are still 0, but the row is work to lose.
    type(A, 1, kNameColumn, QStringLiteral("Boat"));
    type(A, 1, kAmountColumn, QStringLiteral("5000"));
    EXPECT_EQ(values.AssetCount, 0);
    EXPECT_EQ(values.NetChanged, 1);
    EXPECT_TRUE(session.asksBeforeLeaving());

    session.replaced(); // another file was opened over it
    EXPECT_EQ(values.NetChanged, 0);
    EXPECT_FALSE(session.asksBeforeLeaving());

    session.selectCell(L, 2, kNameColumn);
    // Delete in an empty cell still marks a change. The question that follows comes from the Boat
    // row, which is still in the assets: replaced() clears the mark and not the rows.
    EXPECT_EQ(session.deleteKey(L), Key::Changed);
    EXPECT_TRUE(session.asksBeforeLeaving());
    session.replaced();
    EXPECT_TRUE(session.insertBlankLine(L, QStringLiteral("1")));
    EXPECT_TRUE(session.asksBeforeLeaving());

    // A change that leaves both sheets empty loses nothing.
    session.open();
    type(A, 1, kNameColumn, QStringLiteral("x"));
    // 8 is Backspace; it takes away the only letter, so the mark is set but no content is left to
    // ask about.
    session.typeKey(A, 8);
    EXPECT_EQ(values.NetChanged, 1);
    EXPECT_FALSE(session.asksBeforeLeaving());
}

} // namespace
} // namespace tv
