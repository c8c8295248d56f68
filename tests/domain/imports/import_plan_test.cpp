/*
 * Follows imported rows from CSV bytes to stored records. readCsv splits the text,
 * guessColumnMapping picks the columns and forms, mapImportRows makes records or refused lines,
 * planImport works out what would be stored, and applyImport stores it. The plan comes first so
 * that limits and duplicates are known before the tables change, and a plan with a refusal leaves
 * them as they were. The last test covers the file that remembers a mapping for each header
 * layout.
 */
#include "domain/common/short_date.h"
#include "domain/imports/csv_mapping.h"
#include "domain/imports/import_layouts.h"
#include "domain/imports/import_plan.h"
#include "support/test_helpers.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::fx;

// A fixed locale gives the stored text "1/2/2024" one meaning, 2 January, on every machine.
ShortDate usDates()
{
    return ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
}

CsvTable csv(const QByteArray& bytes)
{
    QString error;
    std::optional<CsvTable> table = readCsv(bytes, &error);
    EXPECT_TRUE(table.has_value()) << error.toStdString();
    // ASSERT cannot be used in a function that returns a value, so a failed read is reported above
    // and an empty table keeps the caller from touching an empty optional.
    return table.value_or(CsvTable{});
}

MappedImport mappedCsv(const QByteArray& bytes)
{
    const CsvTable table = csv(bytes);
    const ColumnMapping mapping = guessColumnMapping(table);
    // The order and decimal mark come from the same guess as the columns, so a wrong guess shows
    // up in the records.
    return mapImportRows(csvImportRows(table, mapping), mapping.dateOrder, mapping.decimalMark);
}

TEST(CsvMapping, GuessesColumnsFromTheHeaderAndTheFormsFromTheFigures)
{
    // The figures settle the forms: 15 in front can only be a day, and in 1.012,50 the comma comes
    // last, so it is the decimal mark. Semicolons delimit, which leaves the commas inside the
    // figures.
    const CsvTable table = csv("Trade Date;Security;Type;Quantity;Price;Fees;Net Amount;Memo\n"
                               "15.01.2024;Growth;Buy;10;1.012,50;5;-10.130,00;x\n");
    const ColumnMapping m = guessColumnMapping(table);
    // Columns count from 0. Memo, at 7, belongs to no field and so appears nowhere in the expected
    // mapping.
    ColumnMapping expected;
    expected.column(ImportField::Date) = 0;
    expected.column(ImportField::Fund) = 1;
    expected.column(ImportField::Action) = 2;
    expected.column(ImportField::Shares) = 3;
    expected.column(ImportField::Price) = 4;
    expected.column(ImportField::Commission) = 5;
    expected.column(ImportField::Amount) = 6;
    expected.dateOrder = DateOrder::DayMonthYear;
    expected.decimalMark = DecimalMark::Comma;
    EXPECT_EQ(m, expected);
    EXPECT_EQ(
        headerLayoutKey(table),
        QStringLiteral("Trade Date\tSecurity\tType\tQuantity\tPrice\tFees\tNet Amount\tMemo"));
    // Without a header there are no names to form a key, so the number of columns stands in: three
    // give "*3".
    EXPECT_EQ(headerLayoutKey(csv("2024-01-15,Growth,10\n")), QStringLiteral("*3"));
}

TEST(CsvMapping, EachLineBecomesARecordOrIsListedWithItsLineAndReason)
{
    const MappedImport mapped = mappedCsv("Date,Fund,Action,Price,Shares,Commission,Amount\n"
                                          "2024-01-15,Growth,Buy,12.50,10,5.00,-130.00\n"
                                          "2024-01-16,Growth,Sell,13,-4,1,51\n"
                                          "2024-01-17,,Dividend,,,,40\n"
                                          "2024-01-18,Growth,Transfer,,,,40\n"
                                          ",Growth,Buy,1,1,,\n"
                                          "2024-01-19,Growth,Buy,1,(1),,\n"
                                          "2024-01-20,Growth,Buy,abc,1,,\n"
                                          "2024-01-21,Growth,Fee,,,,(25)\n"
                                          "2024-01-22,Growth,B,1000000001,1,,\n");
    ASSERT_EQ(mapped.records.size(), 5u);
    EXPECT_EQ(mapped.records[0].line, 2);
    // 12.50 x 10 + 5 = 130. The file's amount of -130.00 has the opposite sign, so the stored
    // value is not a copy of it.
    EXPECT_EQ(mapped.records[0].figures[RecordColumn::BookValue], fx("130"));
    EXPECT_EQ(mapped.records[1].code, TransactionCode::S);
    EXPECT_EQ(mapped.records[1].figures[RecordColumn::Shares], fx("-4"));
    EXPECT_EQ(mapped.records[1].figures[RecordColumn::BookValue], fx("-51")); // 13 x -4 + 1
    // A missing fund is no reason to refuse the line here. The plan decides later which fund it
    // goes to.
    EXPECT_EQ(mapped.records[2].fund, QString());
    EXPECT_EQ(mapped.records[2].code, TransactionCode::C);
    // Shares in parentheses are taken by size, like a negative number.
    EXPECT_EQ(mapped.records[3].line, 7);
    EXPECT_EQ(mapped.records[3].figures[RecordColumn::Shares], fx("1"));
    EXPECT_EQ(mapped.records[4].code, TransactionCode::F);
    // The amount (25) reads as -25, but a fee is stored by its size.
    EXPECT_EQ(mapped.records[4].figures[RecordColumn::BookValue], fx("25"));
    // The last price, 1000000001, is a readable number, so its reason differs from that of "abc":
    // it is too large for a record.
    const std::vector<RefusedLine> refused{
        {5, QStringLiteral("the action \"Transfer\" has no record code")},
        {6, QStringLiteral("no date")},
        {8, QStringLiteral("the price \"abc\" is not an amount")},
        {10, QStringLiteral("a figure too large for a record")},
    };
    EXPECT_EQ(mapped.refused, refused);
}

// Records stored by the import equal those typed on the record entry form with the same
// figures: the same store rule runs on both.
TEST(ImportPlan, StoresRecordsAsTypedAndMakesTheFundsTheyName)
{
    PortfolioTables tables;
    tables.FundCount = 1;
    // Funds and records are numbered from 1, so index 0 is not used for the first one.
    tables.FundNames[1] = {QStringLiteral("Growth"), fundNumberText(1)};
    // The figures are price, shares, commission and cash dividend, from index 1 on.
    tables.EntryValues = {Fixed(), fx("2"), fx("10"), fx("5"), Fixed()};
    // addRecord takes its figures from EntryValues and returns the number of the new record, or 0
    // on failure.
    ASSERT_EQ(addRecord(tables, 1, TransactionCode::B, QDate(2024, 1, 2)), 1);
    tables.EntryValues = {};

    const MappedImport mapped = mappedCsv("Date,Fund,Action,Price,Shares,Commission,Amount\n"
                                          "2024-01-15,Growth,Sell,3,4,1,\n"
                                          "2024-01-16,\"Income \"\"A\"\"\",Buy,5,2,,\n"
                                          "2024-01-17,,Div,,,,40\n");
    const ImportPlan plan = planImport(tables, usDates(), mapped, QStringLiteral("Growth"));
    EXPECT_EQ(plan.refusal, QString());
    // The doubled quotes in the file stand for quotes in the name, and the new fund is named
    // without them: Income "A" becomes Income A.
    EXPECT_EQ(plan.newFunds, QStringList{QStringLiteral("Income A")});
    EXPECT_EQ(plan.fundCount, 2);
    // One record was there and all three rows count, as the row without a fund goes to Growth, the
    // fund named in the call.
    EXPECT_EQ(plan.recordCount, 4);

    // The reference copy starts from the same tables and gets the same three records through
    // addRecord, so equal arrays prove that both routes store alike.
    PortfolioTables typed = tables;
    const auto type = [&typed](int fund, TransactionCode code, QDate date, EntryFigures entry) {
        typed.EntryValues = entry;
        // A failed ASSERT leaves only this lambda, not the test, so the comparisons below still
        // run.
        ASSERT_NE(addRecord(typed, fund, code, date), 0);
        typed.EntryValues = {};
    };
    typed.FundCount = 2;
    typed.FundNames[2] = {QStringLiteral("Income A"), fundNumberText(2)};
    // The sale is typed as 4 shares, without a sign, just as the file gives it.
    type(1, TransactionCode::S, {2024, 1, 15}, {Fixed(), fx("3"), fx("4"), fx("1"), Fixed()});
    type(2, TransactionCode::B, {2024, 1, 16}, {Fixed(), fx("5"), fx("2"), Fixed(), Fixed()});
    type(1, TransactionCode::C, {2024, 1, 17}, {Fixed(), Fixed(), Fixed(), Fixed(), fx("40")});
    typed.FileChanged = 1;

    ASSERT_TRUE(applyImport(tables, plan));
    EXPECT_EQ(tables.FundCount, typed.FundCount);
    EXPECT_EQ(tables.RecordCount, typed.RecordCount);
    EXPECT_EQ(tables.FundNames, typed.FundNames);
    EXPECT_EQ(tables.RecordFigures, typed.RecordFigures);
    EXPECT_EQ(tables.RecordInfo, typed.RecordInfo);
    EXPECT_EQ(tables.FileChanged, 1);
}

TEST(ImportPlan, LeavesOutLikelyDuplicatesUnlessIncludedAndRecordsWithoutAFund)
{
    PortfolioTables tables;
    tables.FundCount = 1;
    tables.FundNames[1] = {QStringLiteral("Growth"), fundNumberText(1)};
    tables.RecordCount = 1;
    // As read from a file: the date is text in the short date format.
    tables.RecordFigures[1] = {Fixed::fromInt(1), fx("2"), fx("10"), fx("5"), Fixed(), fx("25")};
    // The stored date is text while the imported one is a QDate, so finding the duplicate depends
    // on the date format passed to planImport. The figures in front agree too: 2 x 10 + 5 = 25.
    tables.RecordInfo[1] = {QStringLiteral("B"), RecordDate::fromText(QStringLiteral("1/2/2024"))};
    const MappedImport mapped = mappedCsv("Date,Fund,Action,Price,Shares,Commission\n"
                                          "2024-01-02,Growth,Buy,2,10,5\n"
                                          "2024-01-02,Growth,Buy,2,10,4\n"
                                          "2024-01-03,,Buy,2,10,5\n");
    ImportPlan plan = planImport(tables, usDates(), mapped, QString());
    ASSERT_EQ(plan.records.size(), 3u);
    EXPECT_TRUE(plan.records[0].duplicate);
    EXPECT_FALSE(plan.records[0].included);
    EXPECT_FALSE(plan.records[1].duplicate); // another commission
    EXPECT_TRUE(plan.records[1].included);
    EXPECT_EQ(plan.records[2].fund, 0);
    EXPECT_FALSE(plan.records[2].included);
    EXPECT_EQ(plan.unnamed, 1);
    // The stored record plus the second row. The duplicate and the row without a fund are left
    // out.
    EXPECT_EQ(plan.recordCount, 2);

    // {2} names the duplicate by its line in the file, not by its index. With Growth for the row
    // without a fund, all three rows now count: 1 + 3 = 4.
    plan = planImport(tables, usDates(), mapped, QStringLiteral("Growth"), {2});
    EXPECT_TRUE(plan.records[0].duplicate);
    EXPECT_TRUE(plan.records[0].included);
    EXPECT_EQ(plan.recordCount, 4);
    EXPECT_EQ(plan.unnamed, 0);
}

TEST(ImportPlan, AnImportPastTheLimitsIsRefusedWholeSayingWhatItNeeds)
{
    PortfolioTables tables;
    for (int f = 1; f <= 29; ++f)
        tables.FundNames[f] = {QStringLiteral("Fund %1").arg(f), fundNumberText(f)};
    tables.FundCount = 29;
    QByteArray bytes = "Date,Fund,Action,Price,Shares\n";
    // Fund 3 exists and New A comes twice, so five rows need only three new funds: 29 + 3 = 32.
    for (const char* fund : {"Fund 3", "New A", "New B", "New C", "New A"})
        bytes += "2024-01-15," + QByteArray(fund) + ",Buy,1,1\n";
    PortfolioTables before = tables;
    ImportPlan plan = planImport(tables, usDates(), mappedCsv(bytes), QString());
    EXPECT_EQ(plan.fundCount, 32);
    EXPECT_EQ(plan.refusal,
              QStringLiteral("This import needs 32 funds. Files are limited to 30 funds."));
    EXPECT_FALSE(applyImport(tables, plan));
    EXPECT_EQ(tables.FundNames, before.FundNames);
    EXPECT_EQ(tables.FundCount, 29);

    tables = PortfolioTables{};
    tables.FundCount = 1;
    tables.FundNames[1] = {QStringLiteral("Growth"), fundNumberText(1)};
    tables.RecordCount = 998;
    for (int r = 1; r <= 998; ++r) {
        tables.RecordFigures[r] = {Fixed::fromInt(1), fx("1"), fx("1"), Fixed(), Fixed(), fx("1")};
        tables.RecordInfo[r] = {QStringLiteral("B"), RecordDate::fromDate({2020, 1, 1})};
    }
    before = tables;
    bytes = "Date,Fund,Action,Price,Shares\n";
    // The rows differ from the stored records in date and price, and from each other in shares, so
    // none drops out as a duplicate and 998 + 3 = 1001.
    for (int i = 0; i < 3; ++i)
        bytes += "2024-01-15,Growth,Buy,2," + QByteArray::number(i + 1) + "\n";
    plan = planImport(tables, usDates(), mappedCsv(bytes), QString());
    EXPECT_EQ(
        plan.refusal,
        QStringLiteral("This import needs 1,001 records. Files are limited to 1000 records."));
    EXPECT_FALSE(applyImport(tables, plan));
    EXPECT_EQ(tables.RecordCount, 998);
    EXPECT_EQ(tables.RecordFigures, before.RecordFigures);
}

TEST(ImportLayouts, RemembersTheMappingPerHeaderLayoutInAFileOfItsOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder without the file is the normal first start and gives an empty list.
    EXPECT_TRUE(loadImportLayouts(dir.path()).empty());

    ColumnMapping a;
    a.column(ImportField::Date) = 0;
    a.column(ImportField::Amount) = 11;
    a.dateOrder = DateOrder::DayMonthYear;
    a.decimalMark = DecimalMark::Comma;
    ColumnMapping b;
    b.column(ImportField::Fund) = 2;
    ImportLayouts layouts;
    // The latest use goes to the front. "*3" first pushes "Date\tAmount" back, and using the
    // latter again moves it forward instead of adding a third entry.
    rememberMapping(layouts, QStringLiteral("Date\tAmount"), a);
    rememberMapping(layouts, QStringLiteral("*3"), b);
    rememberMapping(layouts, QStringLiteral("Date\tAmount"), a); // used again: first
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0].first, QStringLiteral("Date\tAmount"));

    ASSERT_TRUE(saveImportLayouts(dir.path(), layouts));
    const ImportLayouts loaded = loadImportLayouts(dir.path());
    EXPECT_EQ(loaded, layouts);
    EXPECT_EQ(rememberedMapping(loaded, QStringLiteral("*3")), b);
    EXPECT_EQ(rememberedMapping(loaded, QStringLiteral("*4")), std::nullopt);
    // Columns are written counting from 1, so that 0 can mean none: Date at 0 becomes 1 and Amount
    // at 11 becomes 12. The last two figures are the date order and the decimal mark.
    EXPECT_EQ(importLayoutsBytes(layouts),
              QByteArray("\"Tallyvane import layouts\",1\r\n"
                         "\"Date\tAmount\",1,0,0,0,0,0,12,3,2\r\n"
                         "\"*3\",0,3,0,0,0,0,0,1,1\r\n"));

    // One bad row voids the whole file. The cases are another number after the title, a form
    // number of 4, a column of 1001, the same key twice, a row cut short and the title of another
    // file.
    for (const QByteArray& damaged :
         {QByteArray("\"Tallyvane import layouts\",2\r\n"),
          QByteArray("\"Tallyvane import layouts\",1\r\n\"k\",1,0,0,0,0,0,12,4,2\r\n"),
          QByteArray("\"Tallyvane import layouts\",1\r\n\"k\",1001,0,0,0,0,0,0,1,1\r\n"),
          QByteArray("\"Tallyvane import layouts\",1\r\n\"k\",1,0,0,0,0,0,0,1,1\r\n"
                     "\"k\",1,0,0,0,0,0,0,1,1\r\n"),
          QByteArray("\"Tallyvane import layouts\",1\r\n\"k\",1,0,0\r\n"),
          QByteArray("\"Personal\",1\r\n")}) {
        EXPECT_EQ(readImportLayouts(damaged), std::nullopt) << damaged.toStdString();
    }
}

} // namespace
} // namespace tv
