/*
 * Checks the portfolio file format in both directions: tables to bytes, bytes to tables, and
 * loading and saving through the file system. Most input is built in memory from small helpers
 * that write a header, fund lines and record lines, so a case can damage one item and leave the
 * rest valid. Reading keeps dates as text; a ShortDate comes in later, when dates are compared,
 * converted or written. The last test holds the shipped sample to the same rules as records typed
 * into the entry form.
 */
#include "domain/portfolio/portfolio_file.h"

#include "domain/common/short_date.h"
#include "domain/portfolio/info_line.h"
#include "domain/portfolio/portfolio_sort.h"
#include "support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

// TV_TEST_DATA_DIR has to expand to a string literal, since it is joined to the literal that
// follows it.
const QString kDataDir = QStringLiteral(TV_TEST_DATA_DIR "/portfolio");
const QString kSamplePath
    = QStringLiteral(TV_TEST_DATA_DIR "/../../resources/samples/DtaSampl.KXS");

// The locale is named outright, so the expected date texts do not depend on the settings of the
// machine that runs the tests.
ShortDate usDates()
{
    return ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
}

using test::fx;

// An EXPECT is used because the ASSERT macros need a function that returns void. After a failed
// open the caller goes on with empty bytes, so further failures may follow the first.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// One fund, a purchase of 10 at 2 with commission 5 and a sale of 4 at 3 with commission 1.
const QByteArray kTwoRecords = "2,1,\"All Records\",\"31\"\r\n"
                               "\"Growth\",\" 1\"\r\n"
                               "1,2,10,5,0,25,\"B\",\"3/4/2024\"\r\n"
                               "1,3,-4,1,0,-11,\"S\",\"3/5/2024\"\r\n";

TEST(PortfolioFileWriter, WritesHeaderFundsAndRecordsAsCommaSeparatedLines)
{
    PortfolioTables tables;
    tables.FundCount = 1;
    tables.FundNames[1] = {QStringLiteral("Growth"), fundNumberText(1)};
    tables.EntryValues = {Fixed{}, fx("2"), fx("10"), fx("5"), Fixed{}};
    // The result is the number of the new record, so the two calls must give 1 and then 2. The
    // book value is worked out on the way: 2 x 10 + 5 = 25.
    ASSERT_EQ(addRecord(tables, 1, TransactionCode::B, QDate(2024, 3, 4)), 1);
    // A sale is entered with positive shares and stored with negative ones: 4 becomes -4, and the
    // book value is 3 x -4 + 1 = -11.
    tables.EntryValues = {Fixed{}, fx("3"), fx("4"), fx("1"), Fixed{}};
    ASSERT_EQ(addRecord(tables, 1, TransactionCode::S, QDate(2024, 3, 5)), 2);

    EXPECT_EQ(portfolioFileBytes(tables, usDates()), kTwoRecords);
}

TEST(PortfolioFileWriter, SavesThroughTheFileSystemAndReportsAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto tables = readPortfolio(kTwoRecords);
    ASSERT_TRUE(tables.has_value());

    const QString path = dir.filePath(QStringLiteral("MINE.KXS"));
    SaveError error;
    ASSERT_TRUE(savePortfolioFile(*tables, path, usDates(), &error)) << error.text.toStdString();
    EXPECT_EQ(readBytes(path), kTwoRecords);

    // The folder does not exist, so the file cannot be created. The call must return false and
    // give a reason instead of failing silently.
    EXPECT_FALSE(savePortfolioFile(*tables, dir.filePath(QStringLiteral("no/such/dir/X.KXS")),
                                   usDates(), &error));
    EXPECT_FALSE(error.reason.isEmpty());
}

TEST(PortfolioFileWriter, RedatesAFileIntoAnotherDateFormat)
{
    const ShortDate gb(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Everything but the two dates must come through byte for byte, so the expected bytes are the
    // original with those texts replaced. The UK form pads day and month to two digits: 3/4/2024
    // becomes 04/03/2024.
    QByteArray expected = kTwoRecords;
    expected.replace("3/4/2024", "04/03/2024").replace("3/5/2024", "05/03/2024");
    EXPECT_EQ(portfolioBytesRedated(kTwoRecords, usDates(), gb), expected);

    // A date that does not convert, or bytes that are no portfolio, leave the bytes as they are.
    QByteArray foreign = kTwoRecords;
    // 31/31/2024 is a date in neither order. The first record's date could still be converted, but
    // it must stay too, or the file would end up with two date formats.
    foreign.replace("3/5/2024", "31/31/2024");
    EXPECT_EQ(portfolioBytesRedated(foreign, usDates(), gb), foreign);
    EXPECT_EQ(portfolioBytesRedated("not a portfolio", usDates(), gb), "not a portfolio");
}

TEST(PortfolioFileReader, LoadingThenSavingReproducesTheFile)
{
    // Fund number texts keep their leading blank, a date in another form stays as read, a name
    // may hold a comma.
    const QByteArray original = readBytes(kDataDir + QStringLiteral("/round-trip.kxs"));
    QString error;
    const auto tables = readPortfolio(original, &error);
    ASSERT_TRUE(tables.has_value()) << error.toStdString();
    EXPECT_EQ(tables->FundCount, 3);
    EXPECT_EQ(tables->RecordCount, 5);
    EXPECT_EQ(tables->FundNames[1].name, QStringLiteral("Oak, Pine & Co."));
    EXPECT_EQ(tables->FundNames[3].number, QStringLiteral(" 3"));
    // The text keeps its two-digit year because saving has to give it back unchanged; toDate on
    // the next line reads the same text as 2024.
    EXPECT_EQ(tables->RecordInfo[2].date.text, QStringLiteral("3/4/24"));
    EXPECT_EQ(tables->RecordInfo[2].date.toDate(usDates()), QDate(2024, 3, 4));
    EXPECT_EQ(tables->RecordFigures[4][RecordColumn::Shares], fx("-40.25"));
    EXPECT_EQ(portfolioFileBytes(*tables, usDates()), original);
}

// Records of one fund dated as the given texts, in file order.
QByteArray datedRecords(const QStringList& dates)
{
    // The count in the header comes from the list, because a header that disagrees with the number
    // of records makes the reader refuse the file.
    QByteArray bytes = QByteArray::number(dates.size())
        + ",1,\"All Records\",\"31\"\r\n"
          "\"Growth\",\" 1\"\r\n";
    for (const QString& date : dates)
        bytes += "1,2,10,5,0,25,\"B\",\"" + date.toLatin1() + "\"\r\n";
    return bytes;
}

// A date that cannot be read becomes a null QDate instead of being skipped, so the list keeps one
// entry per record and the comparison fails at the right place.
QList<QDate> recordDates(const PortfolioTables& tables, const ShortDate& dates)
{
    QList<QDate> list;
    for (int r = 1; r <= tables.RecordCount; ++r)
        list.append(tables.RecordInfo[r].date.toDate(dates).value_or(QDate()));
    return list;
}

TEST(PortfolioFileReader, DatesWrittenUnderAnotherLocaleSortAndAreWrittenBackAsRead)
{
    const ShortDate gb(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The reader is the locale of the person opening the file, which may differ from the one it
    // was written under. In the last case the century turns between 49 and 50: 03.02.49 is in 2049
    // and 02.01.50 in 1950, so the latter sorts first.
    const struct {
        const char* name;
        QStringList texts;
        ShortDate reader;
        QList<QDate> sorted;
    } cases[] = {
        {"German dates under US English",
         {"15.01.2019", "03.02.2019", "02.01.2019"},
         usDates(),
         {QDate(2019, 1, 2), QDate(2019, 1, 15), QDate(2019, 2, 3)}},
        {"ISO dates under UK English",
         {"2019-01-15", "2019-02-03", "2019-01-02"},
         gb,
         {QDate(2019, 1, 2), QDate(2019, 1, 15), QDate(2019, 2, 3)}},
        // One date with a day above 12 in front shows that every slash date is day first.
        {"UK file under US English",
         {"13/01/2019", "05/01/2019", "01/02/2019"},
         usDates(),
         {QDate(2019, 1, 5), QDate(2019, 1, 13), QDate(2019, 2, 1)}},
        {"US file under UK English",
         {"1/13/2019", "1/5/2019", "2/1/2019"},
         gb,
         {QDate(2019, 1, 5), QDate(2019, 1, 13), QDate(2019, 2, 1)}},
        // Nothing in the file tells: the reader's own order.
        {"open slash dates under UK English",
         {"05/01/2019", "01/02/2019", "02/01/2019"},
         gb,
         {QDate(2019, 1, 2), QDate(2019, 1, 5), QDate(2019, 2, 1)}},
        {"two-digit years",
         {"15.01.19", "03.02.49", "02.01.50"},
         usDates(),
         {QDate(1950, 1, 2), QDate(2019, 1, 15), QDate(2049, 2, 3)}},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = datedRecords(c.texts);
        // No date format is passed in, so a file loads whatever form its dates have. How to read
        // them is settled when they are sorted or converted.
        std::optional<PortfolioTables> tables = readPortfolio(bytes);
        ASSERT_TRUE(tables.has_value()) << c.name;
        // Dates not moved by a sort are written exactly as they were read.
        EXPECT_EQ(portfolioFileBytes(*tables, c.reader), bytes) << c.name;
        // The sort must come after the byte comparison above, since it reorders the records and
        // may rewrite the dates it moves.
        EXPECT_EQ(SortRecords(*tables, c.reader), SortResult::Sorted) << c.name;
        EXPECT_EQ(recordDates(*tables, c.reader), c.sorted) << c.name;
    }

    // Only a date that no form reads stops the sort.
    std::optional<PortfolioTables> tables
        = readPortfolio(datedRecords({"15.01.2019", "31/31/2019", "02.01.2019"}));
    ASSERT_TRUE(tables.has_value());
    EXPECT_EQ(SortRecords(*tables, usDates()), SortResult::DatesDifferentFormat);
}

TEST(PortfolioFileReader, ReadsItemsAsOneStreamWhateverTheirLayout)
{
    // Line ends separate items just as commas do, so the record runs on from 10 to 05 across a
    // line break. Its items are fund 1, price .5E1 = 5, shares 10, commission 05 = 5, cash
    // dividend 0.0 and book value 50.0.
    const QByteArray bytes = "1, 1,\"All Records\",\"31\",\"Growth\",\" 7\"\r\n"
                             " 1,.5E1, 10\r\n 05,0.0,50.0,\"b\",\"3/4/2024\"\r\n\r\n  \r\n";
    QString error;
    const auto tables = readPortfolio(bytes, &error);
    ASSERT_TRUE(tables.has_value()) << error.toStdString();
    EXPECT_EQ(tables->FundNames[1], (FundNameRow{QStringLiteral("Growth"), QStringLiteral(" 7")}));
    // The book value is 50 as in the file, although price x shares plus commission would be 55:
    // reading does not work it out again.
    const RecordFigureRow expected{fx("1"), fx("5"), fx("10"), fx("5"), fx("0"), fx("50")};
    EXPECT_EQ(tables->RecordFigures[1], expected);
    // The file has a small b; the code is stored as a capital.
    EXPECT_EQ(tables->RecordInfo[1].code, QStringLiteral("B"));
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
};

// The counts go into the header unchecked, so a test can ask for a negative count or one past the
// limit. Records have to be added by the caller.
QByteArray headerWithFunds(int records, int funds)
{
    QByteArray bytes = QByteArray::number(records) + ',' + QByteArray::number(funds)
        + ",\"All Records\",\"31\"\r\n";
    for (int f = 1; f <= funds; ++f)
        bytes += "\"Fund " + QByteArray::number(f) + "\",\" " + QByteArray::number(f) + "\"\r\n";
    return bytes;
}

// Every line is a cash dividend of 5 for fund 1, with book value -5, so the header in front needs
// at least one fund.
QByteArray recordLines(int count)
{
    QByteArray bytes;
    for (int r = 0; r < count; ++r)
        bytes += "1,0,0,0,5,-5,\"C\",\"1/2/2024\"\r\n";
    return bytes;
}

// The header promises one fund and one record, which leaves the given record as the sole reason
// for a refusal.
QByteArray withRecord(const char* record)
{
    return headerWithFunds(1, 1) + record + "\r\n";
}

TEST(PortfolioFileReader, AcceptsTheseFiles)
{
    QByteArray noFinalLineEnd = kTwoRecords;
    // Takes off the final CR LF, two bytes.
    noFinalLineEnd.chop(2);
    // The bounds themselves are allowed. A price of 1,000,000,000 with 100 shares makes exactly
    // 100,000,000,000, the limit for price x shares and for the book value; the refused files
    // below go just past these limits.
    const ReadCase cases[] = {
        {"trailing blank lines", kTwoRecords + "\r\n\r\n   \r\n"},
        {"no line end after the last record", noFinalLineEnd},
        {"funds but no records", headerWithFunds(0, 2)},
        {"nothing but the header", headerWithFunds(0, 0)},
        {"30 funds and 1000 records", headerWithFunds(1000, 30) + recordLines(1000)},
        {"other texts in the All Records items", "0,0,\"Everything\",\"99\"\r\n"},
        {"figures at their bounds",
         withRecord("1,1000000000,100,1000000000,0,100000000000,\"B\",\"1/2/2024\"")},
        {"negative figures at their bounds",
         withRecord("1,100,-1000000000,0,-1000000000,-100000000000,\"S\",\"1/2/2024\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto tables = readPortfolio(c.bytes, &error);
        ASSERT_TRUE(tables.has_value()) << error.toStdString();
        // The All Records row has fixed texts whatever the file says there: the case with
        // "Everything" and "99" must still give these two.
        EXPECT_EQ(tables->FundNames[kAllRecordsRow],
                  (FundNameRow{QStringLiteral("All Records"), QStringLiteral("31")}));
    }
}

TEST(PortfolioFileReader, RefusesDamagedFilesAsAWhole)
{
    QByteArray withNul = kTwoRecords;
    // Byte 30 is the h of Growth. The NUL therefore sits inside a quoted text, where it could
    // otherwise pass as part of the name.
    withNul[30] = '\0';
    // Several cases overwrite the counts at the front: "3" + mid(1) promises three records where
    // two follow. Cutting 13 bytes removes the last date with its quotes, the comma before it and
    // the line end. For price x shares, 1,000,000 x 100,000.0001 = 100,000,000,100, which is 100
    // too much. The smallest figure is -2^63 ten-thousandths, and its positive counterpart does
    // not fit in 64 signed bits.
    const ReadCase cases[] = {
        {"empty file", ""},
        {"header says more records than the file holds", "3" + kTwoRecords.mid(1)},
        {"header says more funds than the file holds", "2,2" + kTwoRecords.mid(3)},
        {"file ends inside a record", kTwoRecords.left(kTwoRecords.size() - 13)},
        {"negative record count", headerWithFunds(-1, 1)},
        {"negative fund count", "0,-1,\"All Records\",\"31\"\r\n"},
        {"31 funds", headerWithFunds(0, 31)},
        {"1001 records", headerWithFunds(1001, 1) + recordLines(1001)},
        {"record count with a fraction", "0.5,0,\"All Records\",\"31\"\r\n"},
        {"counts written as text", "\"0\",\"0\",\"All Records\",\"31\"\r\n"},
        {"fund name written as a number", "0,1,\"All Records\",\"31\"\r\n7,\" 1\"\r\n"},
        {"fund number text written as a number", "0,1,\"All Records\",\"31\"\r\n\"Growth\",1\r\n"},
        {"record of fund 0", withRecord("0,0,0,0,5,-5,\"C\",\"1/2/2024\"")},
        {"record of a fund the file does not have", withRecord("2,0,0,0,5,-5,\"C\",\"1/2/2024\"")},
        {"record of fund 1.5", withRecord("1.5,0,0,0,5,-5,\"C\",\"1/2/2024\"")},
        {"figure written as text", withRecord("1,\"0\",0,0,5,-5,\"C\",\"1/2/2024\"")},
        {"figure that is not a number", withRecord("1,0,abc,0,5,-5,\"C\",\"1/2/2024\"")},
        {"figure beyond any figure's range", withRecord("1,1e300,0,0,5,-5,\"C\",\"1/2/2024\"")},
        {"code other than the six", withRecord("1,0,0,0,5,-5,\"X\",\"1/2/2024\"")},
        {"code of two letters", withRecord("1,0,0,0,5,-5,\"CD\",\"1/2/2024\"")},
        {"code written as a number", withRecord("1,0,0,0,5,-5,3,\"1/2/2024\"")},
        {"date not quoted", withRecord("1,0,0,0,5,-5,\"C\",1/2/2024")},
        {"a record more than the header says", kTwoRecords + recordLines(1)},
        {"a stray item after the last record", kTwoRecords + "0\r\n"},
        {"unterminated quote", "0,1,\"All Records\",\"31\"\r\n\"Growth, 1\r\n"},
        {"NUL byte", withNul},
        {"the smallest figure there is as shares",
         withRecord("1,1,-922337203685477.5808,0,0,0,\"S\",\"1/2/2024\"")},
        {"a price past 1,000,000,000", withRecord("1,1000000000.0001,1,0,0,0,\"D\",\"1/2/2024\"")},
        {"a cash dividend past -1,000,000,000",
         withRecord("1,0,0,0,-1000000000.0001,0,\"C\",\"1/2/2024\"")},
        {"price x shares past 100,000,000,000",
         withRecord("1,1000000,100000.0001,0,0,0,\"D\",\"1/2/2024\"")},
        {"a book value past 100,000,000,000",
         withRecord("1,0,0,0,0,100000000000.0001,\"F\",\"1/2/2024\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(readPortfolio(c.bytes, &error).has_value());
        // A refusal must come with a message as well as an empty result.
        EXPECT_FALSE(error.isEmpty());
    }
}

// Sets a value in each place that the load tests look at afterwards, so that a field left
// untouched by the load can be told from one that was cleared.
PortfolioTables editedPortfolio()
{
    auto tables = test::present(readPortfolio(kTwoRecords), "the two records");
    tables.PortfolioFileName = QStringLiteral("OLD.KXS");
    tables.FileChanged = 1;
    tables.FundTotals[1][TotalsColumn::CurrentPrice] = fx("20");
    tables.EntryValues[EntryIndex::Price] = fx("7");
    return tables;
}

TEST(LoadPortfolioFile, ReplacesThePortfolioAndClearsCurrentPrices)
{
    PortfolioTables tables = editedPortfolio();
    const QString path = kDataDir + QStringLiteral("/round-trip.kxs");
    QString error;
    // The name to show is passed apart from the path, which is why the portfolio ends up as
    // ROUND.KXS although the file is round-trip.kxs.
    ASSERT_TRUE(loadPortfolioFile(tables, path, QStringLiteral("ROUND.KXS"), &error))
        << error.toStdString();
    EXPECT_EQ(tables.FundCount, 3);
    EXPECT_EQ(tables.RecordCount, 5);
    EXPECT_EQ(tables.PortfolioFileName, QStringLiteral("ROUND.KXS"));
    EXPECT_EQ(tables.FileChanged, 0);
    EXPECT_EQ(tables.FundTotals[1][TotalsColumn::CurrentPrice], Fixed{});
    // Figures waiting in the entry cells are not part of the portfolio, so a successful load
    // leaves the 7 in place.
    EXPECT_EQ(tables.EntryValues[EntryIndex::Price], fx("7"));
    EXPECT_EQ(infoLineText(tables), QStringLiteral("ROUND.KXS    Funds = 3    Records = 5"));
}

TEST(LoadPortfolioFile, AFailedLoadLeavesAnEmptyPortfolio)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString damaged = dir.filePath(QStringLiteral("SHORT.KXS"));
    {
        // The inner block closes the file, and so writes its bytes out, before the loads below
        // open it.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("3" + kTwoRecords.mid(1));
    }
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"header says more records than the file holds", damaged},
        {"missing file", dir.filePath(QStringLiteral("NONE.KXS"))},
        {"a directory", dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a filled portfolio; with empty tables the checks below would pass
        // even if a failed load cleared nothing.
        PortfolioTables tables = editedPortfolio();
        QString error;
        EXPECT_FALSE(loadPortfolioFile(tables, c.path, QStringLiteral("X.KXS"), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(tables.FundCount, 0);
        EXPECT_EQ(tables.RecordCount, 0);
        EXPECT_EQ(tables.FundNames[1], FundNameRow{});
        EXPECT_TRUE(tables.RecordInfo[1].code.isEmpty());
        // Empty does not mean blank: the fixed All Records row has to be there after a failed load
        // as well.
        EXPECT_EQ(tables.FundNames[kAllRecordsRow].name, QStringLiteral("All Records"));
        EXPECT_EQ(tables.FundTotals[1][TotalsColumn::CurrentPrice], Fixed{});
        EXPECT_EQ(tables.FileChanged, 0);
        // The line starts with the counts, so neither the old name OLD.KXS nor the X.KXS passed to
        // the failed load is kept.
        EXPECT_EQ(infoLineText(tables), QStringLiteral("Funds = 0    Records = 0"));
    }
}

TEST(SamplePortfolio, HoldsEveryKindOfRecordAndAHoldingInEveryFund)
{
    const QByteArray bytes = readBytes(kSamplePath);
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends in CR LF";
    QString error;
    const auto sample = readPortfolio(bytes, &error);
    ASSERT_TRUE(sample.has_value()) << error.toStdString();
    EXPECT_EQ(sample->FundCount, 5);
    EXPECT_EQ(sample->RecordCount, 54);
    // Written as the program writes it.
    const ShortDate dates = usDates();
    EXPECT_EQ(portfolioFileBytes(*sample, dates), bytes);

    std::set<QString> codes;
    // Both arrays are indexed by fund row and start at zero, so each record can add its figures
    // straight to its own fund.
    std::array<Fixed, kFundRows> shares{};
    std::array<Fixed, kFundRows> book{};
    // A null QDate compares as earlier than any valid date, so the first record passes the order
    // check without a special case.
    QDate previous;
    for (int r = 1; r <= sample->RecordCount; ++r) {
        SCOPED_TRACE(r);
        const auto& stored = sample->RecordFigures[r];
        const auto code = parseCode(sample->RecordInfo[r].code);
        ASSERT_TRUE(code.has_value());
        codes.insert(sample->RecordInfo[r].code);
        // Each record is what the entry form would have stored from its figures.
        const EntryFigures typed{
            Fixed{}, stored[RecordColumn::Price], stored[RecordColumn::Shares].abs(),
            stored[RecordColumn::Commission], stored[RecordColumn::CashDividend]};
        // The shares were made positive with abs() because that is how the form takes them.
        // storedFigures has to restore the sign and work out the book value, which is not among
        // the typed figures, so a wrong one in the sample shows up here.
        EXPECT_TRUE(recordIsValid(*code, typed));
        EXPECT_EQ(storedFigures(sample->fundOfRecord(r), *code, typed), stored);
        EXPECT_FALSE(TypeName(*sample, r).isEmpty());
        // In date order, as after Sort Records.
        const auto date = sample->RecordInfo[r].date.toDate(dates);
        ASSERT_TRUE(date.has_value());
        EXPECT_LE(previous, *date);
        previous = *date;
        // Sales carry negative shares and book values, so plain sums give what is still held. A
        // purchase of 10 for 25 and a sale of 4 for -11 would leave 6 shares with a book value of
        // 14.
        shares[sample->fundOfRecord(r)] += stored[RecordColumn::Shares];
        book[sample->fundOfRecord(r)] += stored[RecordColumn::BookValue];
    }
    EXPECT_EQ(codes,
              (std::set<QString>{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                 QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("U")}));

    // A current price of 20.00 for every fund shows gains and losses.
    int gains = 0;
    int losses = 0;
    for (int f = 1; f <= sample->FundCount; ++f) {
        SCOPED_TRACE(sample->FundNames[f].name.toStdString());
        // More than one share must be left, so the average cost below is taken over a real
        // holding.
        EXPECT_GT(shares[f], fx("1"));
        const auto average = averageCostPerShare(shares[f], book[f]);
        ASSERT_TRUE(average.has_value());
        EXPECT_GE(*average, fx("12"));
        EXPECT_LE(*average, fx("24"));
        (*average < fx("20") ? gains : losses) += 1;
    }
    // An average cost below 20 counts as a gain; one of exactly 20 would count as a loss. The
    // sample must have at least one fund on each side.
    EXPECT_GE(gains, 1);
    EXPECT_GE(losses, 1);
}

} // namespace
} // namespace tv
