/*
 * Checks the arithmetic that turns typed figures into stored portfolio records, and the tables
 * that hold funds and records. Typed figures pass through EntryValues: storeRecord and addRecord
 * read them there, apply the rule of the transaction code and write one row across RecordFigures
 * and RecordInfo. Rows count from 1, and a fund's number is its row in FundNames, so deleting a
 * fund must also renumber the fund held in later records. Expected rows are written out as decimal
 * text and compared as whole rows, which makes a wrong sign or a stale cell fail the test. The
 * later tests cover names, derived values, deletion, dates and the info line.
 */
#include "domain/portfolio/portfolio_tables.h"

#include "domain/common/short_date.h"
#include "domain/portfolio/info_line.h"
#include "support/test_helpers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace tv {
namespace {

using test::fx;

// The leading Fixed{} fills index 0, which the entry cells leave unused, so price, shares,
// commission and cash dividend land at 1 to 4. Shares are passed as a positive number, the way
// they are typed even for a sale.
EntryFigures entry(const char* price, const char* shares, const char* commission,
                   const char* dividend)
{
    return {Fixed{}, fx(price), fx(shares), fx(commission), fx(dividend)};
}

// Builds an expected stored row with the fund number in the first cell. Nothing is calculated
// here: the caller writes the sign of the shares and the book value as the store rule should
// produce them.
RecordFigureRow figures(int fund, const char* price, const char* shares, const char* commission,
                        const char* dividend, const char* book)
{
    return {Fixed::fromInt(fund), fx(price), fx(shares), fx(commission), fx(dividend), fx(book)};
}

// Pairs the figures as typed with the complete row they must become for fund 3.
struct StoreCase {
    const char* name;
    TransactionCode code;
    EntryFigures typed;
    RecordFigureRow stored;
};

TEST(StoreRecord, StoredFiguresFollowEachCodesRule)
{
    // Worked values: the purchase gives 2 x 10 + 5 = 25, the sale -(2 x 10) + 5 = -15 with its
    // shares turned to -10. A cash dividend lowers the book value by 40 and a fee raises it by 30.
    // Dividend shares and unit fees change the share count but leave the book value at 0.
    const StoreCase cases[] = {
        {"purchase of 10 at 2.00 with 5.00 commission", TransactionCode::B,
         entry("2", "10", "5", "0"), figures(3, "2", "10", "5", "0", "25")},
        {"sale of 10 at 2.00 with 5.00 commission", TransactionCode::S, entry("2", "10", "5", "0"),
         figures(3, "2", "-10", "5", "0", "-15")},
        {"cash dividend of 40", TransactionCode::C, entry("0", "0", "0", "40"),
         figures(3, "0", "0", "0", "40", "-40")},
        {"dividend shares, 10 at 10.00", TransactionCode::D, entry("10", "10", "0", "0"),
         figures(3, "10", "10", "0", "0", "0")},
        {"2-for-1 split entered as dividend shares", TransactionCode::D,
         entry("0.0001", "350", "0", "0"), figures(3, "0.0001", "350", "0", "0", "0")},
        {"unit fee, 5 at 10.00", TransactionCode::U, entry("10", "5", "0", "0"),
         figures(3, "10", "-5", "0", "0", "0")},
        {"fee of 30", TransactionCode::F, entry("0", "0", "30", "0"),
         figures(3, "0", "0", "30", "0", "30")},
        // 1.2345 x 0.5 = 0.61725, a half rounded away from zero; -0.61725 + 0 for the sale.
        {"purchase product rounded to four decimals", TransactionCode::B,
         entry("1.2345", "0.5", "0", "0"), figures(3, "1.2345", "0.5", "0", "0", "0.6173")},
        {"sale product rounded to four decimals", TransactionCode::S,
         entry("1.2345", "0.5", "0", "0"), figures(3, "1.2345", "-0.5", "0", "0", "-0.6173")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stored = storedFigures(3, c.code, c.typed);
        // Stops here when the figures were refused, because the next line dereferences the
        // optional.
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.stored);
    }
}

// Writes to row 1 directly with storeRecord. That function fills the row it is given and leaves
// RecordCount alone; addRecord is the one that counts.
TEST(StoreRecord, FillsTheRowWithCodeAndDateAndStoresACorrectedSaleNegativeAgain)
{
    PortfolioTables tables;
    tables.EntryValues = entry("2", "10", "5", "0");
    const QDate date(2024, 3, 4);
    ASSERT_TRUE(storeRecord(tables, 1, 2, TransactionCode::S, date));
    EXPECT_EQ(tables.RecordInfo[1].code, QStringLiteral("S"));
    EXPECT_EQ(tables.RecordInfo[1].date, RecordDate::fromDate(date));
    EXPECT_EQ(tables.RecordCount, 0); // the caller counts its rows

    // Correcting shows the shares as a positive number again; saving must not flip them.
    tables.EntryValues[EntryIndex::Shares] = tables.RecordFigures[1][RecordColumn::Shares].abs();
    ASSERT_TRUE(storeRecord(tables, 1, 2, TransactionCode::S, date));
    // The second save starts from 10, the absolute value of the stored -10, and must arrive at -10
    // and -15 again. The fund changes nothing in the result but the first cell, here 2.
    EXPECT_EQ(tables.RecordFigures[1], figures(2, "2", "-10", "5", "0", "-15"));
}

// A refused store must leave figures and code as they were. A fee of 7 is stored first so that a
// partial overwrite would show up against real contents instead of an empty row.
TEST(StoreRecord, TooLargeAProductStoresNothing)
{
    PortfolioTables tables;
    tables.EntryValues = entry("0", "0", "7", "0");
    ASSERT_TRUE(storeRecord(tables, 1, 1, TransactionCode::F, QDate(2024, 1, 2)));
    const auto before = tables.RecordFigures[1];

    // The product is 8.1 x 10^17, while a 64-bit raw value with four decimals ends near 9.2 x
    // 10^14. The result must be a refusal and not a wrapped number.
    tables.EntryValues = entry("900000000", "900000000", "0", "0");
    EXPECT_FALSE(storeRecord(tables, 1, 1, TransactionCode::B, QDate(2024, 1, 3)));
    EXPECT_EQ(tables.RecordFigures[1], before);
    EXPECT_EQ(tables.RecordInfo[1].code, QStringLiteral("F"));

    // Product fits, commission on top does not.
    const Fixed largest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::max());
    // 1 x largest is exactly the largest value, so adding the commission of 1 would pass the end
    // of the raw range.
    EXPECT_FALSE(storedFigures(1, TransactionCode::B, {Fixed{}, fx("1"), largest, fx("1"), Fixed{}})
                     .has_value());
}

// The accepted purchase sits exactly on the limit: 10^9 x 99 + 10^9 = 10^11, and another 0.0001 of
// commission is too much. In the shares case the product is only about 100,000, so the
// single-figure bound alone refuses it. With 1000 x 100000001 both figures are in range and the
// product is what fails, even though dividend shares store a book value of 0.
TEST(StoreRecord, FiguresPastTheRecordBoundsAreNotStored)
{
    // A record holds what the file reader takes back: figures up to 10^9, price x shares and
    // book value up to 10^11.
    const struct {
        const char* name;
        TransactionCode code;
        EntryFigures typed;
        bool stored;
    } cases[] = {
        {"price and commission at the bound", TransactionCode::B,
         entry("1000000000", "99", "1000000000", "0"), true},
        {"book value just past the bound", TransactionCode::B,
         entry("1000000000", "99", "1000000000.0001", "0"), false},
        {"shares past the bound", TransactionCode::D, entry("0.0001", "1000000000.0001", "0", "0"),
         false},
        {"dividend shares worth more than 10^11", TransactionCode::D,
         entry("1000", "100000001", "0", "0"), false},
        {"cash dividend at the bound", TransactionCode::C, entry("0", "0", "0", "1000000000"),
         true},
        {"fee past the bound", TransactionCode::F, entry("0", "0", "1000000000.0001", "0"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storedFigures(1, c.code, c.typed).has_value(), c.stored);
    }
}

TEST(CellsUsedBy, EachCodeUsesTheCellsItsRuleLooksAt)
{
    using TC = TransactionCode;
    // Index 0 is false in each row because the cells start at 1.
    const struct {
        TC code;
        EntryCellsUsed used; // index 1 price, 2 shares, 3 commission, 4 cash dividend
    } cases[] = {
        {TC::B, {false, true, true, true, false}},   {TC::S, {false, true, true, true, false}},
        {TC::C, {false, false, false, false, true}}, {TC::D, {false, true, true, false, false}},
        {TC::U, {false, true, true, false, false}},  {TC::F, {false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(codeLetter(c.code).toLatin1());
        EXPECT_EQ(cellsUsedBy(c.code), c.used);
        // A record that puts a figure into a cell its code does not use is refused.
        for (int i = EntryIndex::First; i <= EntryIndex::Last; ++i) {
            if (c.used[i])
                continue;
            // Keeps the figures of the used cells plus the one in unused cell i, and zeroes the
            // other unused cells. For C with i = 1 that leaves a price of 2 beside the dividend of
            // 40, so the price is the sole reason for the refusal.
            EntryFigures typed = entry("2", "10", "5", "40");
            for (int j = EntryIndex::First; j <= EntryIndex::Last; ++j)
                if (!c.used[j] && j != i)
                    typed[j] = Fixed();
            EXPECT_FALSE(recordIsValid(c.code, typed)) << "figure in unused cell " << i;
        }
    }
}

// addRecord returns the row it filled, counting from 1, and 0 when there is no room. Callers have
// to test for 0 before using the result as a row.
TEST(StoreRecord, AddRecordAppendsUntilTheLimit)
{
    PortfolioTables tables;
    tables.EntryValues = entry("0", "0", "0", "12");
    EXPECT_EQ(addRecord(tables, 1, TransactionCode::C, QDate(2024, 1, 2)), 1);
    EXPECT_EQ(addRecord(tables, 1, TransactionCode::C, QDate(2024, 1, 3)), 2);
    EXPECT_EQ(tables.RecordCount, 2);

    // Raises the count by hand to reach the limit without storing a thousand records.
    tables.RecordCount = kMaxRecords;
    EXPECT_EQ(addRecord(tables, 1, TransactionCode::C, QDate(2024, 1, 4)), 0);
    EXPECT_EQ(tables.RecordCount, kMaxRecords);
    // Looks at the row just past the limit, where a missing check would have left the code C.
    EXPECT_TRUE(tables.RecordInfo[kMaxRecords + 1].code.isEmpty());
}

// Figures as typed, so shares are positive here for sales and unit fees too.
struct ValidityCase {
    const char* name;
    TransactionCode code;
    EntryFigures typed;
    bool valid;
};

TEST(RecordIsValid, EachCodeNeedsItsOwnCells)
{
    using enum TransactionCode;
    // Price and shares go together for purchases, sales and unit fees, while the commission of a
    // purchase may be 0. Cash dividends and fees take a single figure that must not be 0. The
    // split shows that a price as small as 0.0001 still counts as a price.
    const ValidityCase cases[] = {
        {"purchase", B, entry("10", "100", "50", "0"), true},
        {"purchase without commission", B, entry("10", "100", "0", "0"), true},
        {"purchase at price 0", B, entry("0", "100", "0", "0"), false},
        {"purchase of 0 shares", B, entry("10", "0", "0", "0"), false},
        {"purchase with a cash dividend", B, entry("10", "100", "0", "1"), false},
        {"sale", S, entry("10", "100", "50", "0"), true},
        {"sale at price 0", S, entry("0", "100", "50", "0"), false},
        {"cash dividend", C, entry("0", "0", "0", "100"), true},
        {"cash dividend with a price", C, entry("1", "0", "0", "100"), false},
        {"cash dividend with shares", C, entry("0", "1", "0", "100"), false},
        {"cash dividend with commission", C, entry("0", "0", "1", "100"), false},
        {"cash dividend of 0", C, entry("0", "0", "0", "0"), false},
        {"dividend shares", D, entry("10", "10", "0", "0"), true},
        {"stock split", D, entry("0.0001", "350", "0", "0"), true},
        {"dividend shares with commission", D, entry("10", "10", "1", "0"), false},
        {"dividend shares with a cash dividend", D, entry("10", "10", "0", "1"), false},
        {"unit fee", U, entry("10", "5", "0", "0"), true},
        {"unit fee without price", U, entry("0", "5", "0", "0"), false},
        {"unit fee with commission", U, entry("10", "5", "1", "0"), false},
        {"fee", F, entry("0", "0", "100", "0"), true},
        {"fee of 0", F, entry("0", "0", "0", "0"), false},
        {"fee with shares", F, entry("0", "1", "100", "0"), false},
        {"fee with a cash dividend", F, entry("0", "0", "100", "1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordIsValid(c.code, c.typed), c.valid);
    }
}

// Reads a code from text. Blanks around the letter and lower case are accepted, but the text must
// hold one letter: "BS" is not taken as B, and neither is the display name "Bought  ".
TEST(Codes, ParseAcceptsTheSixLettersInEitherCase)
{
    EXPECT_EQ(parseCode(QStringLiteral("B")), TransactionCode::B);
    EXPECT_EQ(parseCode(QStringLiteral("s")), TransactionCode::S);
    EXPECT_EQ(parseCode(QStringLiteral(" u ")), TransactionCode::U);
    for (const char* text : {"", "X", "BS", "Bought  "})
        EXPECT_EQ(parseCode(QString::fromLatin1(text)), std::nullopt) << text;
    // Each code must survive the way to its letter and back, since records keep the letter as
    // text.
    for (TransactionCode code : {TransactionCode::B, TransactionCode::S, TransactionCode::C,
                                 TransactionCode::D, TransactionCode::F, TransactionCode::U})
        EXPECT_EQ(parseCode(QString(codeLetter(code))), code);
}

// A row as it stands in the tables together with the display name it should get; an empty name
// means the row does not fit its code.
struct TypeNameCase {
    const char* name;
    const char* code;
    RecordFigureRow stored;
    const char* typeName;
};

// TypeName looks at the stored figures as well as the letter. Dividend shares of 10 at 10 with a
// book value of 100 get no name, because the store rule would have given them a book value of 0.
// The trailing blanks in "Bought  " and "Sold    " belong to the names and are compared too.
TEST(TypeName, NamesEachCodeAndNothingForAForeignRecordThatBreaksItsCondition)
{
    const TypeNameCase cases[] = {
        {"purchase", "B", figures(1, "2", "10", "5", "0", "25"), "Bought  "},
        {"sale", "S", figures(1, "2", "-10", "5", "0", "-15"), "Sold    "},
        {"cash dividend", "C", figures(1, "0", "0", "0", "40", "-40"), "Cash Div."},
        {"dividend shares", "D", figures(1, "10", "10", "0", "0", "0"), "Div. Shares"},
        {"fee", "F", figures(1, "0", "0", "30", "0", "30"), "Fee Cash"},
        {"unit fee", "U", figures(1, "10", "-5", "0", "0", "0"), "Unit Fee"},
        {"foreign cash dividend with a price", "C", figures(1, "1", "0", "0", "40", "-40"), ""},
        {"foreign dividend shares with a book value", "D", figures(1, "10", "10", "0", "0", "100"),
         ""},
        {"foreign fee with a price", "F", figures(1, "1", "0", "30", "0", "30"), ""},
        {"foreign unit fee without a price", "U", figures(1, "0", "-5", "0", "0", "0"), ""},
        {"unused row", "", RecordFigureRow{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PortfolioTables tables;
        // Row 1 is filled while RecordCount is still 0: TypeName goes by the row it is asked for
        // and does not check it against the count.
        tables.RecordFigures[1] = c.stored;
        tables.RecordInfo[1].code = QString::fromLatin1(c.code);
        EXPECT_EQ(TypeName(tables, 1), QString::fromLatin1(c.typeName));
    }
}

// The value is price x stored shares, so the negative shares of a unit fee give 10 x -5 = -50.
// Purchases and sales return 0 although their product is not 0.
TEST(DerivedFigures, DividendSharesValueCountsOnlyDividendSharesAndUnitFees)
{
    PortfolioTables tables;
    const struct {
        const char* code;
        RecordFigureRow stored;
        const char* value;
    } rows[] = {
        {"D", figures(1, "10", "10", "0", "0", "0"), "100"},
        {"U", figures(1, "10", "-5", "0", "0", "0"), "-50"},
        {"B", figures(1, "10", "10", "0", "0", "100"), "0"},
        {"S", figures(1, "10", "-10", "0", "0", "-100"), "0"},
    };
    for (const auto& row : rows) {
        tables.RecordFigures[1] = row.stored;
        tables.RecordInfo[1].code = QString::fromLatin1(row.code);
        EXPECT_EQ(dividendSharesValue(tables, 1), fx(row.value)) << row.code;
    }
}

// Divides book value by shares and rounds to four decimals, as in 10 / 3 = 3.3333. Tiny amounts
// count as nothing: 0.005 shares give 0, whereas 0.0051 shares with a book value of 0.0102 give 2.
// Negative shares or a negative book value give 0 as well.
TEST(DerivedFigures, AverageCostPerShare)
{
    const struct {
        const char* name;
        const char* shares;
        const char* book;
        const char* average;
    } cases[] = {
        {"book value over shares", "10", "25", "2.5"},
        {"rounded to four decimals", "3", "10", "3.3333"},
        {"no shares left", "0", "25", "0"},
        {"shares at the threshold", "0.005", "25", "0"},
        {"shares just above the threshold", "0.0051", "0.0102", "2"},
        {"book value below the threshold", "10", "0.0049", "0"},
        {"cash received exceeds cost", "10", "-3", "0"},
        {"negative holding", "-10", "25", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(averageCostPerShare(fx(c.shares), fx(c.book)), fx(c.average));
    }
    const Fixed largest = Fixed::fromRaw(std::numeric_limits<std::int64_t>::max());
    // Dividing by 0.01 multiplies by a hundred, which the type cannot hold. An empty result keeps
    // this apart from the 0 that means there is no average to show.
    EXPECT_EQ(averageCostPerShare(fx("0.01"), largest), std::nullopt);
}

// Three funds, records: Alpha 2, Beta none, Gamma 1, in the order Gamma, Alpha, Alpha.
PortfolioTables threeFunds()
{
    PortfolioTables tables;
    tables.FundCount = 3;
    tables.FundNames[1] = {QStringLiteral("Alpha"), QStringLiteral(" 1")};
    tables.FundNames[2] = {QStringLiteral("Beta"), QStringLiteral(" 2")};
    tables.FundNames[3] = {QStringLiteral("Gamma"), QStringLiteral(" 3")};
    // The three calls below share these typed figures, so the records differ only in fund and
    // date.
    tables.EntryValues = entry("0", "0", "0", "5");
    addRecord(tables, 3, TransactionCode::C, QDate(2024, 1, 1));
    addRecord(tables, 1, TransactionCode::C, QDate(2024, 1, 2));
    addRecord(tables, 1, TransactionCode::C, QDate(2024, 1, 3));
    return tables;
}

TEST(Deletion, DeletingAnEmptyFundMovesLaterFundsAndTheirRecordsUp)
{
    PortfolioTables tables = threeFunds();
    // Leaves a price in the last fund's row, so that the final check can tell whether the vacated
    // row was really emptied.
    tables.FundTotals[3][TotalsColumn::CurrentPrice] = fx("20");
    EXPECT_EQ(tables.firstFundWithoutRecords(), 2);

    ASSERT_TRUE(tables.deleteFund(2));
    EXPECT_EQ(tables.FundCount, 2);
    // The name moves up but the number text is made anew: Gamma's " 3" becomes " 2", matching its
    // new row.
    EXPECT_EQ(tables.FundNames[2], (FundNameRow{QStringLiteral("Gamma"), QStringLiteral(" 2")}));
    EXPECT_EQ(tables.FundNames[3], FundNameRow{});
    // This row lies behind the funds and must stay where it is when they move up.
    EXPECT_EQ(tables.FundNames[kAllRecordsRow].name, QStringLiteral("All Records"));
    // Record 1 belonged to Gamma as fund 3 and has to follow it to 2. Alpha stands before the gap,
    // so its records keep fund 1.
    EXPECT_EQ(tables.fundOfRecord(1), 2);
    EXPECT_EQ(tables.fundOfRecord(2), 1);
    // 0 means that no fund is without records, which works because fund rows start at 1.
    EXPECT_EQ(tables.firstFundWithoutRecords(), 0);
    EXPECT_EQ(tables.FundTotals[3][TotalsColumn::CurrentPrice], Fixed{});
}

// Fund 1 is refused for its two records; 0 and 4 lie on either side of the valid range 1 to 3.
TEST(Deletion, AFundWithRecordsOrOutsideThePortfolioIsNotDeleted)
{
    PortfolioTables tables = threeFunds();
    EXPECT_FALSE(tables.deleteFund(1));
    EXPECT_FALSE(tables.deleteFund(0));
    EXPECT_FALSE(tables.deleteFund(4));
    EXPECT_EQ(tables.FundCount, 3);
    EXPECT_EQ(tables.FundNames[1].name, QStringLiteral("Alpha"));
}

// Record 1 is Gamma's only one, so removing it also leaves fund 3 with a count of 0. Figures and
// info sit in separate tables and both must shift, or a date would end up beside another record's
// figures.
TEST(Deletion, DeletingARecordMovesLaterRowsUp)
{
    PortfolioTables tables = threeFunds();
    ASSERT_TRUE(tables.deleteRecord(1));
    EXPECT_EQ(tables.RecordCount, 2);
    EXPECT_EQ(tables.fundOfRecord(1), 1);
    EXPECT_EQ(tables.RecordInfo[1].date.date, QDate(2024, 1, 2));
    EXPECT_EQ(tables.RecordInfo[2].date.date, QDate(2024, 1, 3));
    EXPECT_TRUE(tables.RecordInfo[3].code.isEmpty());
    EXPECT_EQ(tables.RecordFigures[3], RecordFigureRow{});
    EXPECT_EQ(tables.recordCountOfFund(3), 0);

    // Two records are left, so row 3 is just past the end and must be refused although the table
    // has such a row.
    EXPECT_FALSE(tables.deleteRecord(3));
    EXPECT_FALSE(tables.deleteRecord(0));
    ASSERT_TRUE(tables.deleteRecord(2));
    ASSERT_TRUE(tables.deleteRecord(1));
    EXPECT_EQ(tables.RecordCount, 0);
    EXPECT_TRUE(tables.RecordInfo[1].code.isEmpty());
}

// Fills values in several tables first, because clear has to reset names, records, totals, file
// name and change mark together. The "All Records" row is restored with its number 31.
TEST(Tables, ClearEmptiesEverythingButTheAllRecordsRow)
{
    PortfolioTables tables = threeFunds();
    tables.FileChanged = 1;
    tables.PortfolioFileName = QStringLiteral("MINE.KXS");
    tables.FundTotals[kTotalsRow][TotalsColumn::Gain] = fx("3");
    tables.clear();
    EXPECT_EQ(tables.FundCount, 0);
    EXPECT_EQ(tables.RecordCount, 0);
    EXPECT_EQ(tables.FileChanged, 0);
    EXPECT_TRUE(tables.PortfolioFileName.isEmpty());
    EXPECT_EQ(tables.FundNames[1], FundNameRow{});
    EXPECT_TRUE(tables.RecordInfo[1].code.isEmpty());
    EXPECT_EQ(tables.FundTotals[kTotalsRow][TotalsColumn::Gain], Fixed{});
    EXPECT_EQ(tables.FundNames[kAllRecordsRow],
              (FundNameRow{QStringLiteral("All Records"), QStringLiteral("31")}));
}

// A record date may be held as text or as a date. Text is shown unchanged, whereas a real date is
// formatted by the locale, giving 3/4/2024 without leading zeros. The dotted text is read day
// first even under the US locale; 25/13/2023 fails because neither 25 nor 13 can be a month.
TEST(RecordDates, ATextDateIsReadInTheFormThatWroteItAndShownAsRead)
{
    const ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    const RecordDate read = RecordDate::fromText(QStringLiteral("12/25/2023"));
    EXPECT_EQ(read.toDate(dates), QDate(2023, 12, 25));
    EXPECT_EQ(read.toText(dates), QStringLiteral("12/25/2023"));
    EXPECT_EQ(RecordDate::fromText(QStringLiteral("25.12.2023")).toDate(dates),
              QDate(2023, 12, 25));
    EXPECT_EQ(RecordDate::fromText(QStringLiteral("25/13/2023")).toDate(dates), std::nullopt);
    EXPECT_EQ(RecordDate::fromDate(QDate(2024, 3, 4)).toText(dates), QStringLiteral("3/4/2024"));
}

// Without a file name the line starts at once with the funds, with no gap in front. The counts are
// printed as they are set here, although no rows were filled.
TEST(InfoLine, ShowsFileNameAndCountsWithOneBlankBeforeEachCount)
{
    PortfolioTables tables;
    EXPECT_EQ(infoLineText(tables), QStringLiteral("Funds = 0    Records = 0"));
    tables.PortfolioFileName = QStringLiteral("SAMPLE.KXS");
    tables.FundCount = 3;
    tables.RecordCount = 57;
    EXPECT_EQ(infoLineText(tables), QStringLiteral("SAMPLE.KXS    Funds = 3    Records = 57"));
    // A negative number gets no leading blank, unlike the " 1" of a one-digit fund.
    EXPECT_EQ(fundNumberText(-3), QStringLiteral("-3"));
}

} // namespace
} // namespace tv
