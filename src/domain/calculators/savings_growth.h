#pragma once

#include "domain/calculators/calculator_result.h"
#include "domain/common/fixed.h"
#include "domain/print/print_document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tv {

class PrintJob;
struct PersonalSettings;

// CalcInputs entries of the savings calculator; 7 and 8 belong to its year dialog.
namespace SavingsInput {
inline constexpr int LumpSum = 1, Annual = 2, Rate = 3, Years = 4, Inflation = 5, Increase = 6,
                     EachRate = 7, EachAmount = 8;
}

// The six figures of one savings calculation (percentages as typed: 20 is 20 %).
struct SavingsInputs {
    Fixed lumpSum;      // invested at the start
    Fixed annualAmount; // invested at the start of year 1
    Fixed rate;         // interest/growth per year
    Fixed years;
    Fixed inflation; // taken off the value every year; negative adds
    Fixed increase;  // rise of the annual amount every year

    // 0, 1000 a year, 20 %, 25 years, no inflation, no increase.
    static SavingsInputs defaults();
    static SavingsInputs fromCalcInputs(const CalculatorInputs& calcInputs);
    // Writes the six figures into their CalcInputs entries.
    void toCalcInputs(CalculatorInputs& calcInputs) const;
};

// Columns of the savings GrowthTable.
namespace SavingsColumn {
inline constexpr int Year = 1, Invested = 2, Interest = 3, Value = 4;
}

// The year table of one calculation: rows 1..yearRows hold year, amount invested that year
// (year 1: lump sum and annual amount), interest and value at the end of the year; the row
// after them holds the years, the total invested, the growth and the final value.
struct SavingsGrowth {
    int years = 0;    // the years figure as a whole number
    int yearRows = 1; // rows computed: the years, but at least year 1
    std::vector<GrowthRow> table;

    int totalsRow() const { return yearRows + 1; }
    const GrowthRow& totals() const { return table[std::size_t(totalsRow())]; }
};

// The year-by-year growth. The rate goes to YearInterest as a 32-bit float; the inflation and
// increase products are rounded to four decimals where they are stored. yearDone, when given,
// sees each year's row as soon as it is made. Throws FixedOverflow when a figure does not fit.
using YearDone = std::function<void(int year, const GrowthRow& row)>;
SavingsGrowth growSavings(const SavingsInputs& inputs, const YearDone& yearDone = {});

// The savings plan: one grid row per year, an empty row, the totals; ResultCount is the years
// (so 0 years shows year 1 but leaves nothing to graph or print).
CalculatorResult savingsPlanResult(const SavingsInputs& inputs, const QString& currencySymbol);

inline constexpr int kComparisonLimit = 22;
inline constexpr int kComparisonGridRows = 25; // the comparison grid is never resized
inline constexpr int kFirstPrintBufferComparisons = 15;

// The comparisons made since the window opened: one summary row per Calculate, up to 22,
// each with its line for the printout and its bar for the graph.
class SavingsComparisons {
public:
    int ComparisonCount() const { return m_count; }

    // What comparing inputs next gives, the list left as it is: the new grid row (row
    // ComparisonCount + 1) with ResultCount that row's number; or, with 22 already there, the
    // limit message keeping the 22 available; or the years stop, or "Wrong entry, try again".
    // The rows of earlier comparisons are not in it: the grid keeps them.
    CalculatorResult next(const SavingsInputs& inputs, const QString& currencySymbol) const;
    // Takes the comparison of inputs into the list: its print line and its bar. False, with
    // nothing added, where next() gives no new row.
    bool add(const SavingsInputs& inputs, const QString& currencySymbol);

    // Print lines of comparisons 1..15 and of 16..22.
    const std::array<QString, 2>& ComparisonPrintLines() const { return m_printLines; }
    void clearPrintLines() { m_printLines = {}; }

    // Graph labels ("Row  1", "Row  2" ...) and bars (final values), comparison k at k - 1.
    const QStringList& labels() const { return m_labels; }
    const QList<Fixed>& finalValues() const { return m_values; }

private:
    struct Comparison {
        ResultGridRow gridRow;
        QString printLine;
        QString label;
        Fixed finalValue;
    };
    // The next comparison, with result set to what next() gives.
    std::optional<Comparison> compare(const SavingsInputs& inputs, const QString& currencySymbol,
                                      CalculatorResult& result) const;

    int m_count = 0;
    std::array<QString, 2> m_printLines;
    QStringList m_labels;
    QList<Fixed> m_values;
};

CalculatorMessage comparisonLimitMessage(); // "Help": "Limit is 22 entries"

// The printout of a savings plan after the header line: the inputs and rows 1..resultCount of
// the table with its totals row.
CalculatorPrintout savingsPlanPrintLayout(const SavingsInputs& inputs,
                                          const std::vector<GrowthRow>& growthTable,
                                          int resultCount, const QString& currencySymbol);
std::optional<PrintDocument> savingsPlanPrintout(PersonalSettings& settings,
                                                 const std::optional<QString>& header,
                                                 const SavingsInputs& inputs,
                                                 const std::vector<GrowthRow>& growthTable,
                                                 int resultCount);

// The comparisons printout after the header line: title, headings and the print lines of the first
// fifteen, the rest on a page of their own. Printing empties the print lines, so the next printout
// holds only later comparisons; a cancelled header prompt prints nothing and keeps them.
void printSavingsComparisons(PrintJob& job, SavingsComparisons& comparisons);
std::optional<PrintDocument> savingsComparisonsPrintout(PersonalSettings& settings,
                                                        const std::optional<QString>& header,
                                                        SavingsComparisons& comparisons);

// Quick Help texts of the two modes, lines joined by CR LF.
QString savingsPlanHelpText(const QString& currencySymbol);
QString savingsComparisonsHelpText(const QString& currencySymbol);

} // namespace tv
