/*
 * Checks that an edit built from the tables before and after a change can turn either state into
 * the other. The tables are filled to the record limit, changed in three different ways, then
 * taken back with undo and forward with redo. Undo must come first, because the tables hold the
 * end state when the edit is made.
 */
#include "domain/portfolio/portfolio_edit.h"

#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tv {
namespace {

PortfolioTables fullPortfolio()
{
    PortfolioTables tables;
    tables.FundNames[1] = {QStringLiteral("Alpha"), fundNumberText(1)};
    tables.FundCount = 1;
    for (int r = 1; r <= kMaxRecords; ++r) {
        // addRecord takes its figures from EntryValues, so they are set anew for each record. The
        // price is r, which makes every row different and lets a misplaced one show up.
        tables.EntryValues = {Fixed(), Fixed::fromInt(r), Fixed::fromInt(1), Fixed(), Fixed()};
        addRecord(tables, 1, TransactionCode::B, QDate(2000, 1, 1).addDays(r));
    }
    tables.EntryValues = {};
    return tables;
}

// EntryValues and PortfolioFileName are not compared, so a difference in either goes unnoticed
// here.
bool sameTables(const PortfolioTables& a, const PortfolioTables& b)
{
    return a.FundNames == b.FundNames && a.RecordFigures == b.RecordFigures
        && a.RecordInfo == b.RecordInfo && a.FundTotals == b.FundTotals
        && a.FundCount == b.FundCount && a.RecordCount == b.RecordCount
        && a.FileChanged == b.FileChanged;
}

// Rows that only moved are kept as runs, so an edit of a full portfolio stays small however
// many rows it moves; the edit gives back both sides exactly.
TEST(PortfolioEditTest, MovedRowsAreKeptAsRunsAndBothSidesComeBackExactly)
{
    const PortfolioTables start = fullPortfolio();
    struct Case {
        const char* name;
        void (*edit)(PortfolioTables&);
    };
    const Case cases[] = {
        {"the first of 1,000 records deleted", [](PortfolioTables& t) { t.deleteRecord(1); }},
        {"the records reversed",
         [](PortfolioTables& t) {
             // Records are numbered from 1, so row 0 stays out of the reversal. Row r goes to
             // kMaxRecords + 1 - r, which means that no two neighbouring rows move by the same
             // distance.
             std::reverse(t.RecordFigures.begin() + 1, t.RecordFigures.begin() + kMaxRecords + 1);
             std::reverse(t.RecordInfo.begin() + 1, t.RecordInfo.begin() + kMaxRecords + 1);
         }},
        {"a fund renamed and the totals filled",
         [](PortfolioTables& t) {
             t.FundNames[1].name = QStringLiteral("Beta");
             t.FundTotals[1][TotalsColumn::Shares] = Fixed::fromInt(5);
             t.FileChanged = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortfolioTables tables = start;
        c.edit(tables);
        const PortfolioTables end = tables;
        const PortfolioEdit edit(QStringLiteral("edit"), start, end, {1, 2}, {1, 3});
        EXPECT_FALSE(edit.isEmpty());
        // A copy of the records alone would be over 100,000 bytes.
        EXPECT_LT(edit.memoryBytes(), 30'000u);
        // Undo hands back the first position given to the constructor and redo the second.
        EXPECT_EQ(edit.undo(tables), (EntryPosition{1, 2}));
        EXPECT_TRUE(sameTables(tables, start));
        EXPECT_EQ(edit.redo(tables), (EntryPosition{1, 3}));
        EXPECT_TRUE(sameTables(tables, end));
    }
    EXPECT_TRUE(PortfolioEdit(QStringLiteral("none"), start, start).isEmpty());
}

} // namespace
} // namespace tv
