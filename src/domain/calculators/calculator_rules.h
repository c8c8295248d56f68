#pragma once

#include "domain/common/fixed.h"
#include "domain/print/print_document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tv {

class PrintJob;
struct PersonalSettings;

// The rules every calculator window shares: how its input boxes show their figures, the
// years limit, the height of the result grid, the messages of the Calculate, Show Graph and
// To Printer commands, and the layout of the year-by-year printout.

inline constexpr int kCalculatorYearsLimit = 50;
inline constexpr int kCalculatorGridRows = 26; // result grid rows at load, heading included

// A message box of a calculator window: its title (some are empty) and text.
struct CalculatorMessage {
    QString title;
    QString text;
    bool operator==(const CalculatorMessage&) const = default;
};

CalculatorMessage calculationFailedMessage();     // "Help": "Wrong entry, try again"
CalculatorMessage yearsLimitAtCalculateMessage(); // "": "Wrong entry, 50 Years limit."
CalculatorMessage yearsLimitOnLeavingMessage();   // "Help": "Wrong entry, 50 year limit."
CalculatorMessage noGraphDataMessage();           // "Advisory": "No Data to work with. Calculate."
CalculatorMessage noPrintDataMessage();           // "Help": "No data to print. Calculate."

// How an input box shows its figure after it was committed.
enum class FigureKind {
    Amount,  // CurrencySymbol + pattern, the whole right-aligned in width
    Percent, // pattern right-aligned in width, then "%"
    Years,   // whole number ("###") right-aligned in width
};

struct DisplayForm {
    FigureKind kind = FigureKind::Amount;
    int width = 13;
    QString pattern = QStringLiteral("####,,###.00");

    static DisplayForm amount(int width = 13,
                              const QString& pattern = QStringLiteral("####,,###.00"))
    {
        return {FigureKind::Amount, width, pattern};
    }
    static DisplayForm percent(int width = 14, const QString& pattern = QStringLiteral("###.00"))
    {
        return {FigureKind::Percent, width, pattern};
    }
    static DisplayForm years(int width = 17)
    {
        return {FigureKind::Years, width, QStringLiteral("###")};
    }
};

// The box text of value in the given form: "      $1,000.00", "         20.00%", "   25".
QString displayText(const DisplayForm& form, Fixed value, const QString& currencySymbol);

// The check made when the user leaves a years box: is the figure read from its text by the
// leading-number rule above 50? A figure too large to store counts as above.
bool yearsTextAboveLimit(const QString& text);
// The years figure of a calculation as a whole number (halves away from zero), clamped to
// the range of int.
int wholeYears(Fixed years);
// A calculation stops when its years figure is 51 or more.
constexpr bool yearsBeyondLimit(int years)
{
    return years > kCalculatorYearsLimit;
}
// Rows of the result grid for a calculation over years: 26, or years + 4 when that is more
// (the heading, the year rows, an empty row, the totals row and a spare row).
constexpr int resultGridRows(int years)
{
    return years + 4 <= kCalculatorGridRows ? kCalculatorGridRows : years + 4;
}

// One filled row of the result grid: its row number (1 is the first row below the headings)
// and the texts of its cells from column 0 on, already formatted.
struct ResultGridRow {
    int row = 0;
    QStringList cells;
    bool operator==(const ResultGridRow&) const = default;
};

// A year row of the result grid: the plain year number, then the amounts in "####,,###.00".
ResultGridRow yearGridRow(int gridRow, int year, const QList<Fixed>& amounts);
// The totals row: "Total:" in column 0, then CurrencySymbol + "####,,##0.00" per amount from
// firstColumn on (the cells between stay empty).
ResultGridRow totalsGridRow(int gridRow, const QList<Fixed>& totals, const QString& currencySymbol,
                            int firstColumn = 1);

// What a calculator's arithmetic reports to the shared Calculate frame.
struct CalculationOutcome {
    enum class Status {
        Done,             // results shown: resultCount rows for the graph and the printout
        Failed,           // a run-time failure: "Wrong entry, try again"
        YearsBeyondLimit, // "Wrong entry, 50 Years limit."
        Stopped,          // the calculator already told the user why it stopped
    };
    Status status = Status::Done;
    int resultCount = 0;
    QString graphTitle = defaultGraphTitle();

    static QString defaultGraphTitle()
    {
        return QStringLiteral("Investment value at end of each Year");
    }
    static CalculationOutcome done(int resultCount) { return {Status::Done, resultCount}; }
    static CalculationOutcome failed() { return {Status::Failed}; }
    static CalculationOutcome yearsLimit() { return {Status::YearsBeyondLimit}; }
    // resultCount: rows that stay available (a full comparison list keeps its rows).
    static CalculationOutcome stopped(int resultCount = 0)
    {
        return {Status::Stopped, resultCount};
    }
};

// The message of an outcome; nothing for Done and Stopped.
std::optional<CalculatorMessage> outcomeMessage(CalculationOutcome::Status status);

// The year-by-year printout every calculator prints after the header line:
//
//   title at titleColumn, two empty lines
//   per input: label at column 2, value right-aligned in 14 at valueColumn, suffix; empty line
//   emptyLinesAfterInputs empty lines, the headings and the underline at column 2, empty line
//   per row: the year ("###") right-aligned in 3 at column 2, the amounts ("####,,###.00")
//            right-aligned at the columns; after every row the page-break rule, which
//            re-prints headings, underline and the empty line
//   the underline, an empty line, the lines before the totals, then "Total:" at column 2 and
//   the totals, each CurrencySymbol + "####,,###.00" right-aligned at the total columns.
//   A line before the totals has its label at column 2 and its amounts placed as the totals.
struct PrintColumn {
    int column = 0;
    int width = 0;
};

struct PrintInputLine {
    QString label;
    QString value; // the figure as printed; right-aligned in valueWidth
    int valueColumn = 52;
    QString suffix; // printed right after the field ("%" behind a percentage)
    int valueWidth = 14;
};

struct PrintYearRow {
    Fixed year;
    QList<Fixed> amounts; // one per column
};

// A labelled line of amounts printed just above the totals line, such as a figure the totals
// include that no column shows.
struct PrintLabelledLine {
    QString label;
    QList<Fixed> amounts; // at the total columns, from the first
};

struct CalculatorPrintout {
    QString title;
    int titleColumn = 25;
    QList<PrintInputLine> inputs;
    int emptyLinesAfterInputs = 1;
    QStringList headings;
    QString underline;
    QList<PrintColumn> columns = standardColumns();
    QList<PrintYearRow> rows;
    QList<Fixed> totals;
    QList<PrintColumn> totalColumns; // empty: the same as columns
    QList<PrintLabelledLine> linesBeforeTotals;
    // The line counter before the first row, where a calculator counts its own way; otherwise
    // the number of lines printed so far.
    std::optional<int> counterAtFirstRow;

    static QList<PrintColumn> standardColumns() { return {{17, 14}, {39, 13}, {61, 13}}; }
};

// The three stages of the layout, for a calculator that prints something of its own between
// them; each continues the job where the last one ended.
void printCalculatorHead(PrintJob& job, const CalculatorPrintout& layout);
void printCalculatorRows(PrintJob& job, const CalculatorPrintout& layout);
void printCalculatorTotals(PrintJob& job, const CalculatorPrintout& layout,
                           const QString& currencySymbol);
// The headings block that also follows every page break: headings, underline, empty line.
void printCalculatorHeadings(PrintJob& job, const CalculatorPrintout& layout);

// Head, rows and totals, one after the other.
void printCalculatorTable(PrintJob& job, const CalculatorPrintout& layout,
                          const QString& currencySymbol);

// The whole printout: nothing when there is no header (the header prompt was cancelled).
std::optional<PrintDocument> calculatorPrintout(PersonalSettings& settings,
                                                const std::optional<QString>& header,
                                                const CalculatorPrintout& layout);

} // namespace tv
