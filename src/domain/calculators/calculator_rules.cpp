/*
 * Formats calculator figures for the result grid, the input boxes and the printout, and supplies
 * the messages and years checks that go with them. A printout starts in calculatorPrintout, which
 * opens the job, has the head, rows and totals written in that order, and ends the job to get the
 * document. The stages share nothing but the PrintJob and the layout: each writes where the last
 * one stopped, and the head must leave the line counter right before the rows start asking for
 * page breaks.
 */
#include "domain/calculators/calculator_rules.h"

#include "domain/common/number_format.h"
#include "domain/common/typed_figure.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"

#include <algorithm>
#include <limits>

namespace tv {

namespace {
constexpr int kLabelColumn = 2;
constexpr int kYearWidth = 3;
const QString kRowPattern = QStringLiteral("####,,###.00");
const QString kYearPattern = QStringLiteral("###");
// For the totals in the grid only; the printed totals use kRowPattern.
const QString kTotalPattern = QStringLiteral("####,,##0.00");
} // namespace

ResultGridRow yearGridRow(int gridRow, int year, const QList<Fixed>& amounts)
{
    // The year takes cell 0, so amount i lands in column i + 1.
    ResultGridRow row{gridRow, {QString::number(year)}};
    for (const Fixed amount : amounts)
        row.cells.append(formatNumber(amount, kRowPattern));
    return row;
}

ResultGridRow totalsGridRow(int gridRow, const QList<Fixed>& totals, const QString& currencySymbol,
                            int firstColumn)
{
    ResultGridRow row{gridRow, {QStringLiteral("Total:")}};
    // "Total:" already fills cell 0, so a firstColumn of 1 adds no empty cell and 3 adds two.
    while (row.cells.size() < firstColumn)
        row.cells.append(QString());
    for (const Fixed total : totals)
        row.cells.append(currencySymbol + formatNumber(total, kTotalPattern));
    return row;
}

CalculatorMessage calculationFailedMessage()
{
    return {QStringLiteral("Help"), QStringLiteral("Wrong entry, try again")};
}

CalculatorMessage yearsLimitAtCalculateMessage()
{
    return {QString(), QStringLiteral("Wrong entry, 50 Years limit.")};
}

CalculatorMessage yearsLimitOnLeavingMessage()
{
    return {QStringLiteral("Help"), QStringLiteral("Wrong entry, 50 year limit.")};
}

CalculatorMessage noGraphDataMessage()
{
    return {QStringLiteral("Advisory"), QStringLiteral("No Data to work with. Calculate.")};
}

CalculatorMessage noPrintDataMessage()
{
    return {QStringLiteral("Help"), QStringLiteral("No data to print. Calculate.")};
}

QString displayText(const DisplayForm& form, Fixed value, const QString& currencySymbol)
{
    switch (form.kind) {
    case FigureKind::Amount:
        return RightAlign(currencySymbol + formatNumber(value, form.pattern), form.width);
    case FigureKind::Percent:
        // The sign is added after aligning, so it stands outside the width: "20.00" in 14 gives 15
        // characters. An amount's currency symbol counts inside its width.
        return RightAlign(formatNumber(value, form.pattern), form.width) + u'%';
    case FigureKind::Years:
        break;
    }
    return RightAlign(formatNumber(value, form.pattern), form.width);
}

bool yearsTextAboveLimit(const QString& text)
{
    const std::optional<Fixed> years = leadingNumber(text);
    // Compares the unrounded figure, so 50.25 is above the limit here although wholeYears would
    // make it 50.
    return !years || *years > Fixed::fromInt(kCalculatorYearsLimit);
}

int wholeYears(Fixed years)
{
    const std::int64_t raw = years.raw();
    const std::int64_t half = Fixed::Scale / 2;
    // Integer division drops the fraction toward zero, so half a unit is added to the magnitude
    // first: 2.5 gives 3 and -2.5 gives -3. A figure of 50.5 becomes 51 and is beyond the limit.
    const std::int64_t whole
        = raw >= 0 ? (raw + half) / Fixed::Scale : -((-raw + half) / Fixed::Scale);
    return int(std::clamp<std::int64_t>(whole, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

std::optional<CalculatorMessage> outcomeMessage(CalculationOutcome::Status status)
{
    // Without a default branch, a compiler can warn when a new status is not handled here.
    switch (status) {
    case CalculationOutcome::Status::Failed:
        return calculationFailedMessage();
    case CalculationOutcome::Status::YearsBeyondLimit:
        return yearsLimitAtCalculateMessage();
    case CalculationOutcome::Status::Done:
    case CalculationOutcome::Status::Stopped:
        break;
    }
    return std::nullopt;
}

void printCalculatorHeadings(PrintJob& job, const CalculatorPrintout& layout)
{
    for (const QString& heading : layout.headings)
        job.printAt(kLabelColumn, heading);
    job.printAt(kLabelColumn, layout.underline);
    job.endLine();
}

void printCalculatorHead(PrintJob& job, const CalculatorPrintout& layout)
{
    job.printAt(layout.titleColumn, layout.title);
    job.emptyLines(2);
    // The title and the two empty lines; each input below adds its own line and an empty one.
    int lines = 3;
    for (const PrintInputLine& input : layout.inputs) {
        job.printAt(kLabelColumn, input.label, true);
        job.printAt(input.valueColumn, RightAlign(input.value, input.valueWidth) + input.suffix);
        job.endLine();
        lines += 2;
    }
    job.emptyLines(layout.emptyLinesAfterInputs);
    printCalculatorHeadings(job, layout);
    // The 2 stands for the underline and the empty line after it. Four inputs, one empty line and
    // two headings give 3 + 8 + 1 + 2 + 2 = 16.
    lines += std::max(layout.emptyLinesAfterInputs, 0) + int(layout.headings.size()) + 2;
    // A layout's own figure replaces the counter, while the counted lines are added to what it
    // already holds.
    if (layout.counterAtFirstRow)
        job.setCounter(*layout.counterAtFirstRow);
    else
        job.addToCounter(lines);
}

void printCalculatorRows(PrintJob& job, const CalculatorPrintout& layout)
{
    // Handed to endBlock after each row, so that a new page can repeat the headings.
    const auto headings = [&layout](PrintJob& j) { printCalculatorHeadings(j, layout); };
    for (const PrintYearRow& row : layout.rows) {
        job.printAt(kLabelColumn, RightAlign(formatNumber(row.year, kYearPattern), kYearWidth),
                    true);
        // Amounts without a column are left out, and columns without an amount stay blank.
        const qsizetype count = std::min(row.amounts.size(), layout.columns.size());
        for (qsizetype i = 0; i < count; ++i) {
            const PrintColumn& place = layout.columns[i];
            job.printAt(place.column,
                        RightAlign(formatNumber(row.amounts[i], kRowPattern), place.width), true);
        }
        job.endLine();
        job.endBlock(1, headings);
    }
}

void printCalculatorTotals(PrintJob& job, const CalculatorPrintout& layout,
                           const QString& currencySymbol)
{
    const QList<PrintColumn>& places
        = layout.totalColumns.isEmpty() ? layout.columns : layout.totalColumns;
    job.printAt(kLabelColumn, layout.underline);
    job.endLine();
    // Shared by the labelled lines and the totals, so both get the same columns, symbol and
    // pattern.
    const auto line = [&](const QString& label, const QList<Fixed>& amounts) {
        job.printAt(kLabelColumn, label, true);
        const qsizetype count = std::min(amounts.size(), places.size());
        for (qsizetype i = 0; i < count; ++i) {
            const PrintColumn& place = places[i];
            job.printAt(
                place.column,
                RightAlign(currencySymbol + formatNumber(amounts[i], kRowPattern), place.width),
                true);
        }
        job.endLine();
    };
    for (const PrintLabelledLine& before : layout.linesBeforeTotals)
        line(before.label, before.amounts);
    line(QStringLiteral("Total:"), layout.totals);
}

void printCalculatorTable(PrintJob& job, const CalculatorPrintout& layout,
                          const QString& currencySymbol)
{
    printCalculatorHead(job, layout);
    printCalculatorRows(job, layout);
    printCalculatorTotals(job, layout, currencySymbol);
}

std::optional<PrintDocument> calculatorPrintout(PersonalSettings& settings,
                                                const std::optional<QString>& header,
                                                const CalculatorPrintout& layout)
{
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, header);
    if (!job)
        return std::nullopt;
    printCalculatorTable(*job, layout, settings.CurrencySymbol);
    return job->EndPrintJob();
}

} // namespace tv
