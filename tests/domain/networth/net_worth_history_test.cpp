/*
 * Checks how dated snapshots of a net worth statement are taken, kept, stored, compared and
 * printed. Sheet rows pass through calculated() and snapshotOf() to become a snapshot, and put()
 * gathers snapshots into a history. The history then goes out as text and comes back, or feeds the
 * comparison, the list of changes and the printout. Calculation has to come before the snapshot,
 * since Sub Total rows are typed without an amount.
 */
#include "domain/networth/net_worth_history.h"

#include "domain/common/item_file.h"
#include "domain/networth/net_worth_comparison.h"
#include "domain/networth/net_worth_session.h"
#include "domain/print/print_document.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::fx;
using Kind = ComparedLine::Kind;

// A statement typed row by row and calculated as the window's Calculate does.
NetWorthValues calculated(const QList<SheetRow>& assets, const QList<SheetRow>& liabilities)
{
    NetWorthValues values;
    // The lists count from 0 and the sheet's data rows from 1, so assets[0] lands in row 1 and row
    // 0 is left alone.
    for (qsizetype i = 0; i < assets.size(); ++i)
        values.AssetSheet[std::size_t(i + 1)] = assets[i];
    for (qsizetype i = 0; i < liabilities.size(); ++i)
        values.LiabilitySheet[std::size_t(i + 1)] = liabilities[i];
    PersonalSettings settings;
    // The session works on the caller's values, not on a copy, so the object returned below holds
    // the calculated amounts and totals.
    NetWorthSession session(values, settings);
    session.CalculateSheets();
    return values;
}

// A null amount gives a row without an amount, which is not the same as "0": that is a figure and
// can be compared.
SheetRow row(const char* name, const char* amount)
{
    return {QString::fromUtf8(name),
            amount ? std::optional<Fixed>(fx(amount)) : std::optional<Fixed>()};
}

// Only the house and the car vary; the bank's 1200.50 and the mortgage of 150000 are fixed. The
// net worth is therefore house + car - 148799.5, so 300000 and 12000 give 163200.5.
NetWorthSnapshot homeOn(const QDate& date, const char* house, const char* car)
{
    return snapshotOf(calculated({row("House", house), row("Car", car), row("Sub Total", nullptr),
                                  row("Bank", "1200.50")},
                                 {row("Mortgage", "150000")}),
                      date);
}

TEST(NetWorthHistory, ASnapshotKeepsTheNamedRowsWithTheirSubTotalsAndTheTotals)
{
    const NetWorthSnapshot s = homeOn(QDate(2026, 1, 31), "300000", "12000");
    // The Sub Total row went in without an amount and comes out with 300000 + 12000 = 312000. The
    // total below adds Bank's 1200.5 to that and does not count the sub-total a second time.
    const std::vector<SnapshotRow> assets = {{QStringLiteral("House"), fx("300000")},
                                             {QStringLiteral("Car"), fx("12000")},
                                             {QStringLiteral("Sub Total"), fx("312000")},
                                             {QStringLiteral("Bank"), fx("1200.5")}};
    EXPECT_EQ(s.assets, assets);
    EXPECT_EQ(s.totalAssets, fx("313200.5"));
    EXPECT_EQ(s.totalLiabilities, fx("150000"));
    EXPECT_EQ(s.netWorth, fx("163200.5"));
}

TEST(NetWorthHistory, KeepsOneSnapshotPerDateInDateOrder)
{
    NetWorthHistory history;
    history.put(homeOn(QDate(2026, 6, 30), "310000", "11000"));
    history.put(homeOn(QDate(2026, 1, 31), "300000", "12000"));
    history.put(homeOn(QDate(2026, 6, 30), "320000", "11000")); // replaces the one of that date
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.snapshots()[0].date, QDate(2026, 1, 31));
    EXPECT_EQ(history.find(QDate(2026, 6, 30))->assets[0].amount, fx("320000"));
    EXPECT_TRUE(history.remove(QDate(2026, 1, 31)));
    EXPECT_FALSE(history.remove(QDate(2026, 1, 31)));
    EXPECT_EQ(history.size(), 1);
}

TEST(NetWorthHistory, TheFileSitsBesideItsStatement)
{
    // An ending of .KXW in either letter case gives way to .kxwh while the rest of the path keeps
    // its case; a name with no such ending has .kxwh added.
    EXPECT_EQ(historyPathFor(QStringLiteral("/home/ada/HOME.KXW")),
              QStringLiteral("/home/ada/HOME.kxwh"));
    EXPECT_EQ(historyPathFor(QStringLiteral("/home/ada/home.kxw")),
              QStringLiteral("/home/ada/home.kxwh"));
    EXPECT_EQ(historyPathFor(QStringLiteral("plain")), QStringLiteral("plain.kxwh"));
}

TEST(NetWorthHistory, WritesTheDocumentedLinesAndReadsThemBack)
{
    NetWorthHistory history;
    history.put(homeOn(QDate(2026, 1, 31), "300000", "12000"));
    // After the title with format version 1 comes the number of snapshots. Each snapshot opens
    // with its date, its numbers of asset and liability rows (4 and 1 here), both totals and the
    // net worth, followed by its assets and then its liabilities. Amounts lose trailing zeros, so
    // 1200.50 is written as 1200.5.
    const QByteArray expected = "\"Tallyvane net worth history\",1\r\n"
                                "1\r\n"
                                "\"2026-01-31\",4,1,313200.5,150000,163200.5\r\n"
                                "\"House\",300000\r\n"
                                "\"Car\",12000\r\n"
                                "\"Sub Total\",312000\r\n"
                                "\"Bank\",1200.5\r\n"
                                "\"Mortgage\",150000\r\n";
    EXPECT_EQ(historyFileBytes(history), expected);
    // Reading starts from the literal text, not from the writer's output, so a mistake shared by
    // writer and reader can't cancel itself out.
    EXPECT_EQ(readHistory(expected), history);
}

TEST(NetWorthHistory, AThousandSnapshotsAtTheLimitsSurviveASaveAndAnOpen)
{
    // Thirty rows on each sheet just below the amount limit, and sub-totals of all of them.
    const Fixed big = Fixed::fromRaw(kAmountLimit.raw() - 1);
    NetWorthValues values;
    for (int r = 1; r <= kSheetUsedRows; ++r) {
        values.AssetSheet[std::size_t(r)] = {QStringLiteral("Asset %1").arg(r), big};
        // Debts are negative so that subtracting them raises the net worth: 29 assets and 30 debts
        // make it 59 times the largest amount.
        values.LiabilitySheet[std::size_t(r)] = {QStringLiteral("Debt %1").arg(r), -big};
    }
    // Row 30 becomes a sub-total, so its own amount is replaced by the sum of the 29 rows above.
    // That is far beyond the limit for a single amount, and the reader still has to accept it.
    values.AssetSheet[30].name = QStringLiteral("SUB TOTAL");
    PersonalSettings settings;
    NetWorthSession(values, settings).CalculateSheets();
    NetWorthHistory history;
    // Consecutive days give each snapshot a date of its own; with a repeated date put() would
    // replace one and the history would hold fewer than 1000.
    for (int day = 0; day < 1000; ++day)
        history.put(snapshotOf(values, QDate(2000, 1, 1).addDays(day)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.kxwh"));
    QString error;
    ASSERT_TRUE(saveHistoryFile(history, path, &error)) << error.toStdString();
    const std::optional<NetWorthHistory> back = readHistoryFile(path, &error);
    ASSERT_TRUE(back.has_value()) << error.toStdString();
    EXPECT_EQ(*back, history);
}

TEST(NetWorthHistory, AMissingFileIsAnEmptyHistory)
{
    QTemporaryDir dir;
    const std::optional<NetWorthHistory> history
        = readHistoryFile(dir.filePath(QStringLiteral("none.kxwh")));
    // A file that does not exist counts as a history with nothing in it. Damaged text gives an
    // empty optional instead, so callers can tell the two apart.
    ASSERT_TRUE(history.has_value());
    EXPECT_TRUE(history->isEmpty());
}

TEST(NetWorthHistory, ASaveKeepsThePreviousVersionAsItsBackup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.kxwh"));
    NetWorthHistory history;
    history.put(homeOn(QDate(2026, 1, 31), "300000", "12000"));
    ASSERT_TRUE(saveHistoryFile(history, path));
    // Taken before the second put(), these bytes are what the first save wrote; the February
    // snapshot makes the second file differ from them.
    const QByteArray first = historyFileBytes(history);
    history.put(homeOn(QDate(2026, 2, 28), "300000", "11500"));
    ASSERT_TRUE(saveHistoryFile(history, path));
    QFile backup(backupPathFor(path));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), first);
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
};

const QByteArray kHead = "\"Tallyvane net worth history\",1\r\n";
// One snapshot that adds up: an asset of 100, a liability of 40, net worth 60. A line ends in 100
// only in the Bank row, so replacing the figure there leaves the stated total as it was.
const QByteArray kGood = "\"2026-01-31\",1,1,100,40,60\r\n\"Bank\",100\r\n\"Loan\",40\r\n";

class DamagedHistory : public ::testing::TestWithParam<DamagedCase> { };

TEST_P(DamagedHistory, IsRefusedWithAReason)
{
    // Were this text refused, every case built from it would pass for the wrong reason.
    ASSERT_TRUE(readHistory(kHead + "1\r\n" + kGood).has_value()); // the fixture itself reads
    QString error;
    EXPECT_FALSE(readHistory(GetParam().bytes, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

// QByteArray::replace() edits in place, so each replacement works on a copy of the constant. The
// truncated case cuts 12 bytes: the 11 of the Loan line and the line feed that ends the Bank line.
// Where the amount is 400000000000000 the totals agree with the row, so only its size can be the
// reason. Bank at 90 no longer meets the total of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHistory,
    ::testing::Values(
        DamagedCase{"empty", ""},
        DamagedCase{"another_file", "\"House\",300000,\"Mortgage\",150000\r\n"},
        DamagedCase{"newer_version", "\"Tallyvane net worth history\",2\r\n1\r\n" + kGood},
        DamagedCase{"truncated", kHead + "1\r\n" + kGood.left(kGood.size() - 12)},
        DamagedCase{"fewer_snapshots_than_counted", kHead + "2\r\n" + kGood},
        DamagedCase{"more_than_counted", kHead + "1\r\n" + kGood + kGood},
        DamagedCase{"a_field_missing",
                    kHead + "1\r\n\"2026-01-31\",1,1,100,40\r\n\"Bank\",100\r\n\"Loan\",40\r\n"},
        DamagedCase{"a_field_too_many",
                    kHead
                        + "1\r\n\"2026-01-31\",1,1,100,40,60\r\n\"Bank\",100,7\r\n\"Loan\",40\r\n"},
        DamagedCase{"bad_date", kHead + "1\r\n" + QByteArray(kGood).replace("01-31", "02-31")},
        DamagedCase{"date_in_desktop_form",
                    kHead + "1\r\n" + QByteArray(kGood).replace("2026-01-31", "1/31/2026")},
        DamagedCase{"bad_amount",
                    kHead + "1\r\n" + QByteArray(kGood).replace(",100\r\n", ",1x0\r\n")},
        DamagedCase{"amount_beyond_thirty_rows",
                    kHead
                        + "1\r\n\"2026-01-31\",1,0,400000000000000,0,400000000000000\r\n"
                          "\"Bank\",400000000000000\r\n"},
        DamagedCase{"totals_not_the_rows",
                    kHead + "1\r\n" + QByteArray(kGood).replace(",100\r\n", ",90\r\n")},
        DamagedCase{"net_worth_not_the_difference",
                    kHead + "1\r\n" + QByteArray(kGood).replace(",60\r\n", ",61\r\n")},
        DamagedCase{"duplicate_dates", kHead + "2\r\n" + kGood + kGood},
        DamagedCase{"dates_out_of_order",
                    kHead + "2\r\n" + kGood
                        + QByteArray(kGood).replace("2026-01-31", "2025-12-31")},
        DamagedCase{"too_many_rows",
                    kHead + "1\r\n" + QByteArray(kGood).replace(",1,1,", ",31,1,")},
        DamagedCase{"empty_name", kHead + "1\r\n" + QByteArray(kGood).replace("\"Bank\"", "\"\"")},
        DamagedCase{"binary_bytes",
                    kHead + "1\r\n" + QByteArray("\"2026-01-31\",1,1\0\x01\xff", 17)}),
    [](const ::testing::TestParamInfo<DamagedCase>& row) { return std::string(row.param.name); });

// Sheets as compared: rows found by name, new and gone rows in place, sub-totals by their order.
TEST(NetWorthComparison, MatchesRowsByNameAndShowsNewAndGoneRowsWhereTheyStood)
{
    const NetWorthSnapshot before
        = snapshotOf(calculated({row("House", "300000"), row("Boat", "8000"),
                                 row("sub total", nullptr), row("Bank", "0")},
                                {row("Loan", "5000")}),
                     QDate(2026, 1, 31));
    const NetWorthSnapshot after
        = snapshotOf(calculated({row("House", "330000"), row("Sub Total", nullptr),
                                 row("Bank", "250"), row("bank", "10")},
                                {row("Loan", "5000")}),
                     QDate(2026, 6, 30));
    const std::vector<ComparedLine> lines = compareSnapshots(before, after);

    struct Expected {
        Kind kind;
        const char* name;
        const char* before;
        const char* after;
        const char* change;
        const char* percent;
    };
    // Boat stays between House and the sub-total although the later sheet lacks it. Changes are
    // measured against the earlier figure: 22000 / 308000 gives +7.14%. Bank starts at 0, which
    // nothing can be divided by, so a dash stands in place of the percentage.
    const std::vector<Expected> expected = {
        {Kind::Heading, "Assets", nullptr, nullptr, nullptr, ""},
        {Kind::Row, "House", "300000", "330000", "30000", "+10.00%"},
        {Kind::Row, "Boat", "8000", nullptr, nullptr, "gone"},
        {Kind::SubTotal, "Sub Total", "308000", "330000", "22000", "+7.14%"},
        {Kind::Row, "Bank", "0", "250", "250", "—"},
        {Kind::Row, "bank", nullptr, "10", nullptr, "new"}, // names other than Sub Total keep case
        {Kind::Total, "Total Assets", "308000", "330260", "22260", "+7.23%"},
        {Kind::Heading, "Liabilities", nullptr, nullptr, nullptr, ""},
        {Kind::Row, "Loan", "5000", "5000", "0", "0.00%"},
        {Kind::Total, "Total Liabilities", "5000", "5000", "0", "0.00%"},
        {Kind::NetWorth, "Net Worth", "303000", "325260", "22260", "+7.35%"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    const auto opt
        = [](const char* t) { return t ? std::optional<Fixed>(fx(t)) : std::optional<Fixed>(); };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(lines[i].kind, expected[i].kind);
        EXPECT_EQ(lines[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(lines[i].before, opt(expected[i].before));
        EXPECT_EQ(lines[i].after, opt(expected[i].after));
        EXPECT_EQ(lines[i].change(), opt(expected[i].change));
        EXPECT_EQ(lines[i].changePercentText(), QString::fromUtf8(expected[i].percent));
    }
}

TEST(NetWorthComparison, ANameWrittenTwiceMeetsItsOwnRepetitionAndLossesShowTheirSign)
{
    const NetWorthSnapshot before
        = snapshotOf(calculated({row("Fund", "100"), row("Fund", "200")}, {}), QDate(2026, 1, 1));
    const NetWorthSnapshot after
        = snapshotOf(calculated({row("Fund", "50")}, {}), QDate(2026, 2, 1));
    const std::vector<ComparedLine> lines = compareSnapshots(before, after);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1].before, fx("100"));
    EXPECT_EQ(lines[1].changePercentText(), QStringLiteral("-50.00%"));
    EXPECT_TRUE(lines[2].isGone());
    EXPECT_EQ(lines[2].before, fx("200"));
}

TEST(NetWorthComparison, TheListGivesEachSnapshotsChangeSinceTheOneBefore)
{
    NetWorthHistory history;
    history.put(homeOn(QDate(2026, 1, 31), "300000", "12000"));
    history.put(homeOn(QDate(2026, 2, 28), "300000", "11500"));
    const std::vector<HistoryListLine> list = historyList(history);
    ASSERT_EQ(list.size(), 2u);
    // The earliest snapshot has nothing before it, so its change is empty rather than 0.
    // February's car is worth 500 less, which is the whole of the next change.
    EXPECT_FALSE(list[0].change.has_value());
    EXPECT_EQ(list[1].change, fx("-500"));
    EXPECT_EQ(historyChangeText(list[1].change), QStringLiteral("-500.00"));
    EXPECT_EQ(historyChangeText(fx("1234.5")), QStringLiteral("+1,234.50"));
}

TEST(NetWorthHistoryPrintout, EveryPageRepeatsTheColumnHeadings)
{
    NetWorthHistory history;
    // 120 months from January 2016 end in December 2025, the two dates looked up below.
    for (int month = 0; month < 120; ++month)
        history.put(homeOn(QDate(2016, 1, 1).addMonths(month), "300000", "12000"));
    PersonalSettings settings;
    const PrintDocument document = netWorthHistoryPrintout(
        history, history.find(QDate(2016, 1, 1)), history.find(QDate(2025, 12, 1)), settings,
        QStringLiteral("Ten years"), QStringLiteral("M/d/yyyy"));
    ASSERT_GE(document.pages.size(), 3);
    for (qsizetype p = 1; p < document.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const QStringList& page = document.pages[p];
        ASSERT_GE(page.size(), 6);
        // After the page's top lines, the headings of the part the page goes on with.
        EXPECT_TRUE(page[3].startsWith(QStringLiteral(" Date"))
                    || page[3].startsWith(QStringLiteral(" Row")))
            << page[3].toStdString();
    }
    EXPECT_TRUE(document.pages.back().join(u'\n').contains(QStringLiteral(" Net Worth ")));
}

} // namespace
} // namespace tv
