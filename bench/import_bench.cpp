// Importing a broker's CSV file of 1,000 lines into a portfolio of 50 records: the file read
// and mapped, the import planned (fund look-up and the duplicate check against memory) and its
// preview rows made; and the same through the import window, its grid filled and shown.
#include "bench_support.h"
#include "domain/common/short_date.h"
#include "domain/imports/import_session.h"
#include "domain/state/app_state.h"
#include "gui/portfolio/import_records.h"
#include "support/scripted_seam.h"

#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

using namespace tv;

// Ten funds, every action the mapping knows, quoted names and thousands in the amounts.
QByteArray thousandLines()
{
    // The heading line names seven columns; each line below must supply its fields in this order,
    // with empty ones kept as bare commas.
    QByteArray bytes = "Trade Date,Security,Action,Quantity,Price,Commission,Amount\r\n";
    const char* actions[] = {"Buy", "Sell", "Dividend", "Reinvest", "Fee"};
    for (int i = 0; i < 1000; ++i) {
        // Dates run from 1 January 2015 in steps of three days to 17 March 2023. The records of
        // fiftyRecords end in February 2014, so no line shares a date with one of them.
        const QDate date = QDate(2015, 1, 1).addDays(i * 3);
        // The name holds a comma, so it needs the quotes to stay one field. Funds 1 to 5 match
        // names made by fiftyRecords; 0 and 6 to 9 do not, so the look-up meets both cases.
        const QByteArray fund = "\"Fund " + QByteArray::number(i % 10) + ", Class A\"";
        // As 10 is a multiple of 5, a fund keeps one action throughout: Fund 1 has only Sell
        // lines, Fund 2 only Dividend lines.
        const char* action = actions[i % 5];
        QByteArray figures;
        switch (i % 5) {
        case 0:
        case 1:
            // The amount is quoted because of its thousands comma.
            figures = QByteArray::number(10 + i % 90) + ",12.50,4.95,\"-1,254.95\"";
            break;
        case 2:
        case 4:
            // Quantity, price and commission are empty; only the amount is given.
            figures = ",,,42.10";
            break;
        case 3:
            // The figures agree: 2.5 at 16.10 makes 40.25, with the commission left empty.
            figures = "2.5,16.10,,40.25";
            break;
        }
        bytes += date.toString(Qt::ISODate).toLatin1() + ',' + fund + ',' + action + ',' + figures
            + "\r\n";
    }
    return bytes;
}

void fiftyRecords(PortfolioTables& tables)
{
    tables.FundCount = 5;
    for (int f = 1; f <= 5; ++f)
        tables.FundNames[f] = {QStringLiteral("Fund %1, Class A").arg(f), fundNumberText(f)};
    for (int r = 0; r < 50; ++r) {
        // The figures travel to addRecord through EntryValues, so they must be set before each
        // call. For r = 7 the price is 17 and the shares 5, in fund 3 on 8 January 2014.
        tables.EntryValues = {Fixed{}, Fixed::fromInt(10 + r), Fixed::fromInt(5), Fixed{}, Fixed{}};
        addRecord(tables, 1 + r % 5, TransactionCode::B, QDate(2014, 1, 1).addDays(r));
    }
    // Clears the entry figures so that the last record's values do not linger in the tables.
    tables.EntryValues = {};
}

void ImportCsvReadMappedPreviewed(benchmark::State& state)
{
    const QByteArray bytes = thousandLines();
    PortfolioTables tables;
    fiftyRecords(tables);
    const ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    for (auto _ : state) {
        std::optional<ImportSession> session = ImportSession::open(bytes, {});
        // The plan is made against the tables before the preview rows are asked for.
        session->replan(tables, dates);
        std::vector<PreviewRow> rows = session->previewRows(tables, dates, QStringLiteral("$"));
        benchmark::DoNotOptimize(rows.data());
        // The heading line must not count as a record, and none of the thousand lines may be lost.
        if (rows.size() != 1000)
            state.SkipWithError("not every line became a record");
    }
}
BENCHMARK(ImportCsvReadMappedPreviewed)->Unit(benchmark::kMillisecond);

void ImportWindowShowsThePreview(benchmark::State& state)
{
    const QByteArray bytes = thousandLines();
    AppState app;
    app.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
    fiftyRecords(app.portfolio);
    test::ScriptedSeam ui;
    for (auto _ : state) {
        // The window takes the session over by move, so each iteration has to open a new one;
        // reading the bytes is therefore timed too.
        std::optional<ImportSession> session = ImportSession::open(bytes, {});
        // Built and destroyed within the iteration, so both ends of the window's life are in the
        // measurement.
        ImportRecords window(app, ui, std::move(*session), QStringLiteral("broker.csv"));
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(ImportWindowShowsThePreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return tv::bench::runWithOffscreenApp(argc, argv);
}
