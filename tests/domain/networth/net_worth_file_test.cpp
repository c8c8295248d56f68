/*
 * Checks how a net worth statement is written to its text file, read back and refused when
 * damaged. `netWorthFileBytes` and `readNetWorth` work on bytes alone, while `saveNetWorthFile`
 * and `loadNetWorthFile` add the disk and the caller's `NetWorthValues`. A `NetWorthSession` works
 * directly on the values it is given, so after a calculation the tests read the results from
 * `values` and not from the session. Sheet rows count from 1, and a file line holds one asset and
 * one liability side by side.
 */
#include "domain/networth/net_worth_file.h"

#include "domain/networth/net_worth_session.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tv {
namespace {

// The directory has to be a string literal defined by the build, as it is joined to the rest of
// the path at compile time.
const QString kSamplePath
    = QStringLiteral(TV_TEST_DATA_DIR "/../../resources/samples/NetSampl.KXW");

using test::fx;

// Opens without text mode so that the CR LF line ends survive, which the byte-for-byte comparisons
// depend on. If the file cannot be opened the failure is recorded and the result is empty.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A file's first line, the given row lines, and empty lines up to row 31.
QByteArray fileWith(const QByteArray& counts, const QList<QByteArray>& rows)
{
    QByteArray bytes = counts + "\r\n";
    // `rows[0]` becomes sheet row 1. A filler line of three commas is four empty fields: asset
    // name, asset amount, liability name, liability amount. Rows passed beyond `kFileRows` would
    // be dropped.
    for (qsizetype r = 0; r < kFileRows; ++r)
        bytes += (r < rows.size() ? rows[r] : QByteArray(",,,")) + "\r\n";
    return bytes;
}

TEST(NetWorthFile, WritesCountsAndAll31RowsWithEmptyFieldsForEmptyValues)
{
    NetWorthValues values;
    // The counts are set by hand and written as they stand. The second liability lies beyond its
    // count of 1 and still has to reach the file, so the writer goes through every row and not
    // just the counted ones.
    values.AssetCount = 2;
    values.LiabilityCount = 1;
    values.AssetSheet[1] = {QStringLiteral("House"), fx("385000")};
    values.AssetSheet[2] = {QStringLiteral("Bank"), fx("0.5")};
    values.LiabilitySheet[1] = {QStringLiteral("Mortgage"), std::nullopt};
    values.LiabilitySheet[2] = {QString(), fx("-12.25")}; // typed, not yet calculated
    // A missing name or amount is written as nothing between the commas, without quotes. Amounts
    // carry no needless zeros, but keep the one before the point: 0.5.
    EXPECT_EQ(netWorthFileBytes(values),
              fileWith("2,1", {"\"House\",385000,\"Mortgage\",", "\"Bank\",0.5,,-12.25"}));
}

TEST(NetWorthFile, TheSampleHasSubTotalsOnBothSheetsAndSavesBackByteForByte)
{
    const QByteArray bytes = readBytes(kSamplePath);
    const std::optional<NetWorthFile> file = readNetWorth(bytes);
    ASSERT_TRUE(file.has_value());

    NetWorthValues values;
    values.AssetSheet = file->assets;
    values.LiabilitySheet = file->liabilities;
    PersonalSettings settings;
    NetWorthSession session(values, settings);
    session.CalculateSheets();
    // Sub-total rows are included in the counts but not in the totals. The 11 assets are 8 amounts
    // and 3 sub-totals, the 6 liabilities are 4 amounts and 2 sub-totals, which gives the 5
    // sub-totals counted below.
    EXPECT_EQ(values.AssetCount, 11);
    EXPECT_EQ(values.LiabilityCount, 6);
    EXPECT_EQ(file->assetCount, 11);
    EXPECT_EQ(file->liabilityCount, 6);
    int subTotals = 0;
    for (const NetWorthSheet* sheet : {&values.AssetSheet, &values.LiabilitySheet})
        for (const SheetRow& row : *sheet)
            subTotals += isSubTotalName(row.name) ? 1 : 0;
    EXPECT_EQ(subTotals, 5);
    // 2,450.75 + 8,200 + 15,000 + 64,300 + 21,875.40 + 385,000 + 14,500 + 12,000
    EXPECT_EQ(values.TotalAssets, fx("523326.15"));
    // 214,600 + 3,250 + 8,900 + 1,284.60
    EXPECT_EQ(values.TotalLiabilities, fx("228034.6"));
    EXPECT_EQ(values.NetWorthTotal, fx("295291.55"));
    // The sub-totals stored in the sample are the ones the calculation gives.
    EXPECT_EQ(netWorthFileBytes(values), bytes);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("COPY.KXW"));
    ASSERT_TRUE(saveNetWorthFile(values, path));
    EXPECT_EQ(readBytes(path), bytes);
    // Saving does not create missing directories. It reports failure instead.
    EXPECT_FALSE(saveNetWorthFile(values, dir.filePath(QStringLiteral("no/such/dir/X.KXW"))));

    // Saving over a statement keeps the one it replaces beside it.
    values.AssetSheet[1].name = QStringLiteral("Renamed");
    ASSERT_TRUE(saveNetWorthFile(values, path));
    // The new name makes the two versions differ, so the test can tell which of them went to the
    // backup and which to the file. The suffix is added after the full name, giving COPY.KXW.bak.
    EXPECT_EQ(readBytes(path + QStringLiteral(".bak")), bytes);
    EXPECT_EQ(readBytes(path), netWorthFileBytes(values));
}

TEST(NetWorthFile, ReadsBothFormsOfNumbersAndOfEmptyValues)
{
    // Accepts a number without its leading zero, in quotes, or with an exponent (1.5e2 is 150),
    // and ignores spaces around a field. The asset count of 1 does not stop row 3 from being read.
    const std::optional<NetWorthFile> file = readNetWorth(fileWith(
        "1,2",
        {"\"Bank\",.5,\"Card\",0.25", "\"\",\"\",\"Loan\",\"12.5\"", " \"Cash\" , 1.5e2 ,,"}));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->assets[1], (SheetRow{QStringLiteral("Bank"), fx("0.5")}));
    EXPECT_EQ(file->liabilities[1], (SheetRow{QStringLiteral("Card"), fx("0.25")}));
    // A quoted empty amount means no amount, which is not the same as zero.
    EXPECT_EQ(file->assets[2], SheetRow{});
    EXPECT_EQ(file->liabilities[2], (SheetRow{QStringLiteral("Loan"), fx("12.5")}));
    EXPECT_EQ(file->assets[3], (SheetRow{QStringLiteral("Cash"), fx("150")}));
    EXPECT_EQ(file->liabilities[3], SheetRow{});
}

TEST(NetWorthFile, OpeningTakesTheRowsAsTheyStandAndLeavesNetChanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ODD.KXW"));
    {
        // The inner block closes the file when `out` goes out of scope, so its contents are on
        // disk before it is loaded.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Counts that do not match the rows, and a row without a name.
        out.write(fileWith("7,0", {"\"Bank\",20,\"Loan\",5", ",99,,", "\"Car\",30,,"}));
    }
    NetWorthValues values;
    values.NetChanged = 1;
    ASSERT_TRUE(loadNetWorthFile(values, path, QStringLiteral("ODD.KXW")));
    EXPECT_EQ(values.NetFileName, QStringLiteral("ODD.KXW"));
    // Starts at 1 and has to stay 1: loading does not reset the flag itself.
    EXPECT_EQ(values.NetChanged, 1);

    PersonalSettings settings;
    NetWorthSession session(values, settings);
    session.CalculateSheets();
    // Calculating replaces the counts 7 and 0 from the file with those of the rows. The row
    // without a name is dropped and Car moves up from row 3 to row 2, so the total is 20 + 30 = 50
    // without the 99.
    EXPECT_EQ(values.AssetCount, 2);
    EXPECT_EQ(values.LiabilityCount, 1);
    EXPECT_EQ(values.AssetSheet[2], (SheetRow{QStringLiteral("Car"), fx("30")}));
    EXPECT_EQ(values.TotalAssets, fx("50"));
}

// The largest amounts the sheets take, summed by Calculate into sub-totals, are saved and
// open again with the same figures.
TEST(NetWorthFile, SubTotalsOfTheLargestAmountsSaveAndOpenAgain)
{
    // The limit itself is not an allowed amount, so the largest one is a cent below it. `Scale /
    // 100` is one cent in raw units.
    const Fixed largest = kAmountLimit - Fixed::fromRaw(Fixed::Scale / 100); // 9,999,999,999,999.99
    const struct {
        const char* what;
        int rowsAbove; // rows of the largest amount above one "Sub Total"
    } cases[] = {{"two rows and a sub-total", 2}, {"a full sheet: 29 rows and a sub-total", 29}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const PersonalSettings settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NetWorthValues values;
        for (int r = 1; r <= c.rowsAbove; ++r) {
            values.AssetSheet[std::size_t(r)] = {QStringLiteral("Asset %1").arg(r), largest};
            values.LiabilitySheet[std::size_t(r)] = {QStringLiteral("Debt %1").arg(r), largest};
        }
        // The amount is left empty for the calculation to fill in. The two spellings check that a
        // sub-total is recognised whatever the case of its letters.
        values.AssetSheet[std::size_t(c.rowsAbove + 1)] = {QStringLiteral("Sub Total"), {}};
        values.LiabilitySheet[std::size_t(c.rowsAbove + 1)] = {QStringLiteral("sub total"), {}};
        NetWorthSession(values, settings).calculate();
        // Multiplied as raw integers so that the expected sum is exact: 29 rows give
        // 289,999,999,999,999.71, far over the limit for an ordinary row but still under the 300
        // trillion allowed for a sub-total.
        const Fixed sum = Fixed::fromRaw(largest.raw() * c.rowsAbove);
        ASSERT_EQ(values.AssetSheet[std::size_t(c.rowsAbove + 1)].amount, sum);

        const QString path = dir.filePath(QStringLiteral("LARGE.KXW"));
        SaveError saveError;
        ASSERT_TRUE(saveNetWorthFile(values, path, &saveError)) << saveError.text.toStdString();
        NetWorthValues opened;
        QString error;
        ASSERT_TRUE(loadNetWorthFile(opened, path, QStringLiteral("LARGE.KXW"), &error))
            << error.toStdString();
        EXPECT_EQ(opened.AssetSheet, values.AssetSheet);
        EXPECT_EQ(opened.LiabilitySheet, values.LiabilitySheet);
    }
    // A sub-total beyond what thirty rows can sum to, or such a figure in an ordinary row, is
    // no figure of the program's.
    EXPECT_FALSE(readNetWorth(fileWith("1,0", {"\"Sub Total\",300000000000000,,"})));
    EXPECT_FALSE(readNetWorth(fileWith("1,0", {"\"Bank\",20000000000000,,"})));
    // One raw unit below 30 times the ordinary limit is still accepted, which places the boundary
    // exactly.
    EXPECT_TRUE(readNetWorth(fileWith("1,0", {"\"Sub Total\",299999999999999.9999,,"})));
}

TEST(NetWorthFile, ADamagedFileIsRefusedAndLeavesAnEmptyStatement)
{
    QByteArray binary = fileWith("1,0", {"\"Bank\",20,,"});
    // The first line takes 5 bytes, so index 10 is the closing quote after Bank.
    binary[10] = '\0';
    // Each case breaks one thing in an otherwise good file. Cutting at 60 bytes leaves the counts,
    // nine whole rows and part of a tenth. The amount beyond the limit is the limit itself, which
    // shows that it is exclusive.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"too few lines", fileWith("1,0", {"\"Bank\",20,,"}).left(60)},
        {"a count that is text", fileWith("\"1\",0", {})},
        {"a count with a fraction", fileWith("1.5,0", {})},
        {"a name written as a number", fileWith("1,0", {"12,20,,"})},
        {"an amount that is no number", fileWith("1,0", {"\"Bank\",\"twenty\",,"})},
        {"an amount beyond the limit", fileWith("1,0", {"\"Bank\",10000000000000,,"})},
        {"items after the last row", fileWith("1,0", {}) + "\"More\"\r\n"},
        {"binary content", binary},
        {"an over-long name", fileWith("1,0", {"\"" + QByteArray(70000, 'x') + "\",1,,"})},
        {"an unterminated quote", fileWith("1,0", {"\"Bank,20,,"})},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(readNetWorth(c.bytes, &error).has_value());
        EXPECT_FALSE(error.isEmpty());

        const QString path = dir.filePath(QStringLiteral("BAD.KXW"));
        QFile out(path);
        // All cases reuse one path, so the previous contents have to be cut off first. The file is
        // closed before loading, or buffered bytes might not be there to read.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        NetWorthValues values;
        // The statement is filled beforehand to show that a failed load clears it. Rows, count and
        // file name all go, so the old statement cannot pass for the file that was asked for.
        values.AssetSheet[1] = {QStringLiteral("Kept?"), fx("1")};
        values.AssetCount = 1;
        values.NetFileName = QStringLiteral("OLD.KXW");
        EXPECT_FALSE(loadNetWorthFile(values, path, QStringLiteral("BAD.KXW")));
        EXPECT_EQ(values.AssetSheet[1], SheetRow{});
        EXPECT_EQ(values.AssetCount, 0);
        EXPECT_EQ(values.NetFileName, QString());
    }
    NetWorthValues values;
    EXPECT_FALSE(loadNetWorthFile(values, dir.filePath(QStringLiteral("MISSING.KXW")),
                                  QStringLiteral("MISSING.KXW")));
    // A directory is refused in the same way as a file that does not exist.
    EXPECT_FALSE(loadNetWorthFile(values, dir.path(), QStringLiteral("DIR.KXW")));
}

} // namespace
} // namespace tv
