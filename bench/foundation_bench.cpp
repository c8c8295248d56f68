// Formatting figures and writing and reading item files, the work behind every table,
// printout and portfolio load.

#include "domain/common/fixed.h"
#include "domain/common/item_file.h"
#include "domain/common/number_format.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times tv::NumberFormat over one set of generated figures, then ItemWriter and ItemReader over
// one generated file. Test data is made before the timed loops, except in writeRecordFile, which
// builds its bytes inside the loop and so times the building together with the save.
// readRecordFile depends on the exact item order that recordFile writes: a field added, dropped or
// moved in one must be matched in the other. The counts declared here also scale the
// items-per-second figures, so data and rates stay in step.
constexpr int kFigures = 100000;
constexpr int kRecords = 1000;

// Figures of every size a report shows: cents to millions, both signs.
std::vector<tv::Fixed> sampleFigures()
{
    std::vector<tv::Fixed> figures;
    figures.reserve(kFigures);
    std::int64_t raw = 12345;
    for (int i = 0; i < kFigures; ++i) {
        raw = (raw * 1103515245 + 12345) % 100000000000LL; // up to 10 million
        // Only the stored copy is negated, at i = 0, 3, 6 and so on; raw itself goes on unchanged
        // into the next step of the sequence.
        figures.push_back(tv::Fixed::fromRaw(i % 3 == 0 ? -raw : raw));
    }
    return figures;
}

// Shared body of the four captured cases below; each passes its own pattern and is reported under
// its own name, such as formatFixed/grouped_money. The format object is built once, before the
// loop, so its construction is not timed.
void formatFixed(benchmark::State& state, const char16_t* pattern)
{
    const std::vector<tv::Fixed> figures = sampleFigures();
    const tv::NumberFormat format{QStringView(pattern)};
    for (auto _ : state) {
        for (const tv::Fixed figure : figures)
            benchmark::DoNotOptimize(format.format(figure));
    }
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK_CAPTURE(formatFixed, grouped_money, u"####,,###.00")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(formatFixed, grouped_four_decimals, u"####,,##0.0000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(formatFixed, percent, u"###.00%")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(formatFixed, whole, u"###")->Unit(benchmark::kMillisecond);

void formatDouble(benchmark::State& state)
{
    std::vector<double> values;
    // The factor can leave digits past the fourth decimal, which a Fixed cannot carry: 1.2345
    // becomes 1.23536415. The pattern is that of grouped_money, so the two timings can be set side
    // by side.
    for (const tv::Fixed figure : sampleFigures())
        values.push_back(figure.toDouble() * 1.0007);
    const tv::NumberFormat format(u"####,,###.00");
    for (auto _ : state) {
        for (const double value : values)
            benchmark::DoNotOptimize(format.format(value));
    }
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(formatDouble)->Unit(benchmark::kMillisecond);

// Hands the pattern over with each figure instead of keeping a NumberFormat. Set against
// grouped_money, which has the same figures and pattern, it shows what that convenience costs.
void formatWithPatternEachTime(benchmark::State& state)
{
    const std::vector<tv::Fixed> figures = sampleFigures();
    for (auto _ : state) {
        for (const tv::Fixed figure : figures)
            benchmark::DoNotOptimize(tv::formatNumber(figure, u"####,,###.00"));
    }
    state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(formatWithPatternEachTime)->Unit(benchmark::kMillisecond);

// Portfolio-like lines: six figures, a code and a date text.
QByteArray recordFile()
{
    tv::ItemWriter writer;
    // The record count comes first because readRecordFile takes its loop limit from it.
    writer.integer(kRecords);
    writer.integer(1);
    writer.text(QStringLiteral("All Records"));
    writer.text(QStringLiteral("31"));
    writer.endLine();
    writer.text(QStringLiteral("Growth Fund"));
    writer.text(QStringLiteral(" 1"));
    writer.endLine();
    for (int r = 0; r < kRecords; ++r) {
        writer.number(tv::Fixed::fromInt(1));
        // Raw values count ten-thousandths, so this column runs from 12.3456 to 12.4455 over the
        // 1000 records.
        writer.number(tv::Fixed::fromRaw(123456 + r));
        writer.number(tv::Fixed::fromRaw(100000 + 37 * r));
        writer.number(tv::Fixed::fromRaw(99500));
        writer.number(tv::Fixed());
        writer.number(tv::Fixed::fromRaw(-12345678 - r));
        writer.text(QStringLiteral("B"));
        // Days stop at 28, so each month gets a valid date: r = 30 gives 7/3/2024.
        writer.text(QStringLiteral("%1/%2/2024").arg(r % 12 + 1).arg(r % 28 + 1));
        writer.endLine();
    }
    return writer.bytes();
}

void writeRecordFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.kxs"));
    for (auto _ : state) {
        const QByteArray bytes = recordFile();
        if (!tv::saveFileAtomically(path, bytes))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(writeRecordFile)->Unit(benchmark::kMillisecond);

void readRecordFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.kxs"));
    // Without the file there is nothing to read, so the function leaves before the timed loop
    // starts.
    if (!tv::saveFileAtomically(path, recordFile())) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        auto reader = tv::ItemReader::openFile(path);
        if (!reader) {
            state.SkipWithError("open failed");
            // SkipWithError does not leave a range-for loop by itself, and the lines below would
            // use an empty reader.
            break;
        }
        const auto records = reader->readInteger();
        // Steps over the second integer and the four texts of the two heading lines, which puts
        // the reader on the first figure of the first record.
        reader->readInteger();
        reader->readText();
        reader->readText();
        reader->readText();
        reader->readText();
        // An unreadable count becomes 0, so no records are read and the end check below decides
        // the outcome.
        for (qint64 r = 0; r < records.value_or(0); ++r) {
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(reader->readFixed());
            benchmark::DoNotOptimize(reader->readText());
            benchmark::DoNotOptimize(reader->readText());
        }
        // Guards the match between reader and writer: 2 integers, 4 texts and 1000 records of 8
        // items, 8006 items in all, must use up the file exactly.
        if (!reader->atEnd())
            state.SkipWithError("file not read to its end");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(readRecordFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
