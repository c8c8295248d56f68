// The shared window kit at the sizes the program meets: a 2,100-line printout (the longest
// amortization schedule) laid out with page breaks, and a 2,100 x 6 grid prepared and filled.
#include "bench_support.h"
#include "domain/common/number_format.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"
#include "gui/ui/grid.h"
#include "support/scripted_seam.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Times two parts of the shared kit with fixed texts, so that laying out and filling dominate over
// computing figures. The printout starts a job, prints a block per line and ends the job to get
// its pages. The grid benchmark keeps one visible grid and prepares, fills and repaints it in each
// iteration. Their rates count different things: printed lines in the first, single cells in the
// second.
constexpr int kLines = 2100;
constexpr int kColumns = 6;

void printout(benchmark::State& state)
{
    tv::PersonalSettings settings;
    settings.PrinterFontChoice = 1;
    // Called directly for the first page and also handed to endBlock, so that headings after a
    // page break come from the same code. It captures nothing and works on the job it is given.
    const auto headings = [](tv::PrintJob& job) {
        job.printAt(2, QStringLiteral("Year"), true);
        job.printAt(17, QStringLiteral("Payment"), true);
        job.printAt(39, QStringLiteral("Interest"), true);
        job.printAt(61, QStringLiteral("Balance"));
        job.printAt(2, QString(74, u'_'));
        job.endLine();
    };
    for (auto _ : state) {
        auto job = tv::PrintJob::startPrintout(settings, QStringLiteral("Schedule"));
        headings(*job);
        job->addToCounter(3);
        for (int line = 1; line <= kLines; ++line) {
            // Four characters are enough for the largest line number, 2100, so the numbers line up
            // on the right.
            job->printAt(2, tv::RightAlign(QString::number(line), 4), true);
            job->printAt(17, tv::RightAlign(QStringLiteral("$1,234.56"), 14), true);
            job->printAt(39, tv::RightAlign(QStringLiteral("$123.45"), 13), true);
            job->printAt(61, tv::RightAlign(QStringLiteral("$98,765.43"), 13));
            // Each line is closed as a block of its own, which lets a page break fall between any
            // two lines.
            job->endBlock(1, headings);
        }
        tv::PrintDocument document = job->EndPrintJob();
        benchmark::DoNotOptimize(document.pages.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(printout)->Unit(benchmark::kMillisecond);

void gridFill(benchmark::State& state)
{
    tv::test::ScriptedSeam interaction;
    tv::Grid grid(interaction);
    grid.resize(800, 600);
    // Shown before the loop, because a hidden widget gets no paint events and the repaint would go
    // unmeasured.
    grid.show();
    const QList<Qt::Alignment> alignments{Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight,
                                          Qt::AlignRight,  Qt::AlignRight, Qt::AlignRight};
    const QStringList headings{QStringLiteral("Payment"),   QStringLiteral("Date"),
                               QStringLiteral("Payment"),   QStringLiteral("Interest"),
                               QStringLiteral("Principal"), QStringLiteral("Balance")};
    QStringList texts;
    // The texts are made once, outside the timing. Only the first digit differs: column 0 gets
    // $1,234.56 and column 5 gets $6,234.56.
    for (int c = 0; c < kColumns; ++c)
        texts.append(QStringLiteral("$%1,234.56").arg(c + 1));
    for (auto _ : state) {
        // One row more than the data, because row 0 holds the headings; the filling below
        // therefore starts at row 1.
        grid.prepare(kLines + 1, kColumns, alignments, headings);
        for (int row = 1; row <= kLines; ++row)
            for (int c = 0; c < kColumns; ++c)
                grid.setCell(row, c, texts[c]);
        grid.collapseSelection(1, 0);
        QApplication::processEvents(); // the repaint the window would do
    }
    // Counts cells, not rows: 2100 x 6 makes 12,600 for each iteration.
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}
BENCHMARK(gridFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return tv::bench::runWithOffscreenApp(argc, argv);
}
