/*
 * Grows a lump sum and a yearly deposit year by year, and turns the figures into grid rows, graph
 * data, printouts and help text for a single plan and for a running list of comparisons. Both go
 * through growSavings, which fills one table of year rows closed by a totals row.
 * savingsPlanResult shows that table in full, and the plan printout is laid out later from a table
 * and row count passed back in. SavingsComparisons reduces each calculation to one summary row and
 * keeps its print line, label and final value between calls. next() only previews a comparison and
 * add() stores it, so for one set of inputs next() has to come first to show the same row number.
 */
#include "domain/calculators/savings_growth.h"

#include "domain/calculators/year_interest.h"
#include "domain/common/number_format.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"

#include <algorithm>

namespace tv {

namespace {
// Used for the totals in the comparison print line only; the grid cells in compare() have their
// own pattern, so a change here does not reach them.
const QString kTotalPattern = QStringLiteral("####,,##0.00");
const QString kCrLf = QStringLiteral("\r\n");
// Matches the width of a comparison line: the fields take 3 + 12 + 12 + 3 × 8 + 13 + 14 = 78
// columns, and the rule is one blank followed by 77 underscores.
constexpr int kComparisonUnderline = 77;

// The fraction of a percentage, as a 64-bit float.
double fractionOf(Fixed percent)
{
    // Percentages are kept as typed, so 20 becomes 0.2 and -5 becomes -0.05.
    return percent.toDouble() / 100.0;
}

// figure less figure × fraction, the product rounded to four decimals.
Fixed lessShare(Fixed figure, double fraction)
{
    // A negative fraction raises the figure: 30,000 with -0.05 gives 30,000 + 1,500 = 31,500. This
    // is how a minus inflation rate adds to the value.
    return figure - Fixed::roundDouble(figure.toDouble() * fraction);
}

Fixed moreShare(Fixed figure, double fraction)
{
    // For example 1,000 with 0.05 gives 1,050, and applied again gives 1,102.50, so the yearly
    // increase compounds.
    return figure + Fixed::roundDouble(figure.toDouble() * fraction);
}

QString percentCell(Fixed percent)
{
    return formatNumber(percent, u"##.00") + u'%';
}

// Builds the complete block for one comparison: the figures, a rule beneath them and an empty
// line, ending in line breaks so that add() can append the next block directly. The field widths
// have to stay in step with the texts in comparisonHeadings, which are spaced by hand.
QString comparisonPrintLine(const SavingsInputs& in, const GrowthRow& totals,
                            const QString& currencySymbol)
{
    const auto money = [&currencySymbol](Fixed figure) {
        return RightAlign(currencySymbol + formatNumber(figure, u"###,,###.00"), 12);
    };
    // Seven columns for the number and one for the sign, so each percentage takes eight.
    const auto percent
        = [](Fixed figure) { return RightAlign(formatNumber(figure, u"##.00"), 7) + u'%'; };
    return RightAlign(formatNumber(in.years, u"##"), 3) + money(in.lumpSum) + money(in.annualAmount)
        + percent(in.rate) + percent(in.increase) + percent(in.inflation)
        + RightAlign(currencySymbol + formatNumber(totals[SavingsColumn::Invested], kTotalPattern),
                     13)
        + RightAlign(formatNumber(totals[SavingsColumn::Value], kTotalPattern), 14) + kCrLf + u' '
        + QString(kComparisonUnderline, u'_') + kCrLf + kCrLf;
}

} // namespace

SavingsInputs SavingsInputs::defaults()
{
    return {Fixed(), Fixed::fromInt(1000), Fixed::fromInt(20), Fixed::fromInt(25), Fixed(),
            Fixed()};
}

SavingsInputs SavingsInputs::fromCalcInputs(const CalculatorInputs& calcInputs)
{
    // The values are matched to the fields by position and all have the same type, so a swapped
    // pair would compile and silently exchange two figures. The order must follow the declaration
    // of SavingsInputs.
    return {calcInputs[SavingsInput::LumpSum],   calcInputs[SavingsInput::Annual],
            calcInputs[SavingsInput::Rate],      calcInputs[SavingsInput::Years],
            calcInputs[SavingsInput::Inflation], calcInputs[SavingsInput::Increase]};
}

// Writes entries 1 to 6 only; the year dialog's entries 7 and 8 in the same array keep what they
// hold.
void SavingsInputs::toCalcInputs(CalculatorInputs& calcInputs) const
{
    calcInputs[SavingsInput::LumpSum] = lumpSum;
    calcInputs[SavingsInput::Annual] = annualAmount;
    calcInputs[SavingsInput::Rate] = rate;
    calcInputs[SavingsInput::Years] = years;
    calcInputs[SavingsInput::Inflation] = inflation;
    calcInputs[SavingsInput::Increase] = increase;
}

// Sets no upper limit on the years itself: savingsPlanResult and compare() both test
// yearsBeyondLimit first, and a new caller needs to do the same before a table of that size is
// allocated. An overflow ends the loop with an exception, and by then yearDone has already seen
// the finished years.
SavingsGrowth growSavings(const SavingsInputs& in, const YearDone& yearDone)
{
    // Only the rate is narrowed to float; inflation and increase stay double. Changing either type
    // can shift the last decimals of the results.
    const float r = float(fractionOf(in.rate));
    const double f = fractionOf(in.inflation);
    const double g = fractionOf(in.increase);

    SavingsGrowth growth;
    growth.years = wholeYears(in.years);
    // Zero years still computes year 1, while growth.years keeps the 0.
    growth.yearRows = std::max(growth.years, 1);
    // Needs yearRows to be set, because totalsRow() is derived from it. For 25 years the table has
    // 27 entries: entry 0 stays blank so that a year is its own index, 1 to 25 are the years and
    // 26 is the totals.
    growth.table.assign(std::size_t(growth.totalsRow() + 1), GrowthRow{});

    Fixed amount = in.annualAmount;
    // The lump sum and the first deposit go in together and both earn interest for the whole of
    // year 1.
    Fixed invested = in.lumpSum + amount;
    Fixed base = invested;
    Fixed value;
    for (int y = 1; y <= growth.yearRows; ++y) {
        if (y > 1) {
            // Raised before it is invested, so year 1 uses the amount as entered and year 2 is the
            // first with the increase. With 1,000 and 5 % the deposits are 1,000, 1,050 and
            // 1,102.50, and invested reaches 3,152.50 after three years.
            amount = moreShare(amount, g);
            base = value + amount;
            invested += amount;
        }
        const Fixed interest = YearInterest(base, r);
        // Inflation comes off after the interest and from the whole balance, the new deposit
        // included. A base of 1,000 with interest of 200 and 5 % inflation ends the year at 1,200
        // - 60 = 1,140, which is carried into the next year's base.
        value = lessShare(base + interest, f);
        GrowthRow& row = growth.table[std::size_t(y)];
        // Year 1 shows the lump sum and the deposit together, later years the deposit alone, so
        // this column adds up to the total invested. Column 0 is left empty.
        row = {Fixed(), Fixed::fromInt(y), y == 1 ? base : amount, interest, value};
        if (yearDone)
            yearDone(y, row);
    }
    // Growth here is the final value less everything invested, so it is net of inflation and can
    // differ from the sum of the interest column: in a single year with 1,000 invested, 200
    // interest and 60 inflation, the row shows 200 and the totals 140.
    growth.table[std::size_t(growth.totalsRow())]
        = {Fixed(), Fixed::fromInt(growth.yearRows), invested, value - invested, value};
    return growth;
}

CalculatorResult savingsPlanResult(const SavingsInputs& inputs, const QString& currencySymbol)
{
    const int years = wholeYears(inputs.years);
    // Tested before anything is calculated, so too long a term yields only the limit result and no
    // rows.
    if (yearsBeyondLimit(years))
        return CalculatorResult::yearsLimit();
    // The count passed on is never negative, and for 0 years it stays 0 although growSavings still
    // delivers a row for year 1.
    return guardedResult(
        CalculatorResult::forYears(std::max(years, 0)), [&](CalculatorResult& result) {
            // Year rows go to the grid as they are made, so a failure keeps the years before it.
            const SavingsGrowth growth = growSavings(inputs, [&](int y, const GrowthRow& row) {
                result.gridRows.append(
                    yearGridRow(y, y,
                                {row[SavingsColumn::Invested], row[SavingsColumn::Interest],
                                 row[SavingsColumn::Value]}));
            });
            const GrowthRow& totals = growth.totals();
            // The grid leaves a row empty before the totals, which the table does not: for 25
            // years they are in grid row 27 but in table entry 26.
            result.gridRows.append(
                totalsGridRow(growth.yearRows + 2,
                              {totals[SavingsColumn::Invested], totals[SavingsColumn::Interest],
                               totals[SavingsColumn::Value]},
                              currencySymbol));
            // Reached only when every year has been computed, so an overflow leaves grid rows
            // behind but no new table.
            result.growthTable = growth.table;
        });
}

CalculatorMessage comparisonLimitMessage()
{
    // The number is written into the text, so it has to be changed along with kComparisonLimit.
    return {QStringLiteral("Help"), QStringLiteral("Limit is 22 entries")};
}

// Shared by next() and add(), so the preview and the stored comparison follow the same checks. It
// sets result on every path and returns a comparison only when there is a new row; the list itself
// is not touched.
std::optional<SavingsComparisons::Comparison> SavingsComparisons::compare(
    const SavingsInputs& inputs, const QString& currencySymbol, CalculatorResult& result) const
{
    // The limit is tested first, so with a full list the inputs are not looked at.
    if (m_count >= kComparisonLimit) {
        result = CalculatorResult::stopped(comparisonLimitMessage(), m_count);
        return std::nullopt;
    }
    if (yearsBeyondLimit(wholeYears(inputs.years))) {
        result = CalculatorResult::yearsLimit();
        return std::nullopt;
    }
    SavingsGrowth growth;
    try {
        // Runs without a yearDone callback: a comparison shows only the totals, so an overflow
        // leaves no partial rows to keep.
        growth = growSavings(inputs);
    } catch (const FixedOverflow&) {
        result = CalculatorResult::failed();
        return std::nullopt;
    }
    const GrowthRow& totals = growth.totals();
    // Numbered from 1 and taken from the count before it is raised, so the first comparison is row
    // 1 and the last possible one row 22.
    const int k = m_count + 1;
    Comparison comparison;
    comparison.gridRow
        = {k,
           {formatNumber(inputs.years, u"###"), formatNumber(inputs.lumpSum, u"###,,###.00"),
            formatNumber(inputs.annualAmount, u"###,,###.00"), percentCell(inputs.rate),
            percentCell(inputs.increase), percentCell(inputs.inflation),
            formatNumber(totals[SavingsColumn::Invested], u"#####,,##0.00"),
            formatNumber(totals[SavingsColumn::Value], u"#####,,##0.00")}};
    comparison.printLine = comparisonPrintLine(inputs, totals, currencySymbol);
    comparison.label = QStringLiteral("Row ") + fundNumberText(k);
    comparison.finalValue = totals[SavingsColumn::Value];

    // Starts from a fresh result, so nothing the caller had in it survives.
    result = CalculatorResult();
    result.gridRowCount = kComparisonGridRows;
    result.gridRows = {comparison.gridRow};
    result.growthTable = growth.table;
    // The number of the comparison, not the years as in a savings plan.
    result.resultCount = k;
    result.graphTitle = QStringLiteral("Savings Comparisons");
    return comparison;
}

CalculatorResult SavingsComparisons::next(const SavingsInputs& inputs,
                                          const QString& currencySymbol) const
{
    CalculatorResult result;
    compare(inputs, currencySymbol, result);
    // compare() sets the row count only on success; setting it again here gives the limit, years
    // and overflow results the same fixed grid size.
    result.gridRowCount = kComparisonGridRows;
    return result;
}

// Calculates the figures afresh rather than taking them from next(). Count, print line, label and
// value change only after compare() has succeeded, which keeps the labels and values the same
// length as the count.
bool SavingsComparisons::add(const SavingsInputs& inputs, const QString& currencySymbol)
{
    CalculatorResult result;
    const std::optional<Comparison> comparison = compare(inputs, currencySymbol, result);
    if (!comparison)
        return false;
    // Raised before the buffer is chosen, since the test needs the number of the new comparison:
    // 15 still goes into the first buffer, 16 into the second.
    ++m_count;
    m_printLines[m_count <= kFirstPrintBufferComparisons ? 0 : 1] += comparison->printLine;
    m_labels.append(comparison->label);
    m_values.append(comparison->finalValue);
    return true;
}

CalculatorPrintout savingsPlanPrintLayout(const SavingsInputs& in,
                                          const std::vector<GrowthRow>& growthTable,
                                          int resultCount, const QString& currencySymbol)
{
    const auto money = [&currencySymbol](Fixed figure) {
        return currencySymbol + formatNumber(figure, u"##,,###.00");
    };
    const auto percent = [](const QString& label, Fixed figure) {
        return PrintInputLine{label, formatNumber(figure, u"###.00"), 52, QStringLiteral("%")};
    };
    CalculatorPrintout layout;
    layout.title = QStringLiteral("Investment Growth Calculation");
    layout.titleColumn = 25;
    // Listed with the increase ahead of the rate, unlike the field order of SavingsInputs.
    layout.inputs = {
        {QStringLiteral("Amount of Lump Sum Invested at Start"), money(in.lumpSum), 52, {}},
        {QStringLiteral("Annual Amount Invested each Year"), money(in.annualAmount), 52, {}},
        percent(QStringLiteral("Increase the annual Investment Rate by"), in.increase),
        percent(QStringLiteral("Annual Interest/Growth Rate(%)"), in.rate),
        {QStringLiteral("Time in Years"), formatNumber(in.years, u"###"), 52, {}},
        percent(QStringLiteral("Adjust for Annual Inflation Rate(%)"), in.inflation),
    };
    layout.emptyLinesAfterInputs = 1;
    layout.headings = {
        QStringLiteral("Year        Annual Investment      Interest/Growth         Current Value")};
    layout.underline = QString(72, u'_');
    const int rows = std::clamp(resultCount, 0, int(growthTable.size()) - 2);
    for (int y = 1; y <= rows; ++y) {
        const GrowthRow& row = growthTable[std::size_t(y)];
        layout.rows.append({row[SavingsColumn::Year],
                            {row[SavingsColumn::Invested], row[SavingsColumn::Interest],
                             row[SavingsColumn::Value]}});
    }
    // With a count of 0, as a plan of 0 years has, neither year rows nor totals are printed,
    // although the table holds year 1.
    if (rows > 0) {
        // This is the totals row only if resultCount is the year count of this very table: with 25
        // years it reads entry 26. The table and the count must therefore come from the same
        // calculation.
        const GrowthRow& totals = growthTable[std::size_t(rows + 1)];
        layout.totals = {totals[SavingsColumn::Invested], totals[SavingsColumn::Interest],
                         totals[SavingsColumn::Value]};
    }
    return layout;
}

std::optional<PrintDocument> savingsPlanPrintout(PersonalSettings& settings,
                                                 const std::optional<QString>& header,
                                                 const SavingsInputs& inputs,
                                                 const std::vector<GrowthRow>& growthTable,
                                                 int resultCount)
{
    // The layout is built before calculatorPrintout is called, so it is made whether or not a
    // printout results.
    return calculatorPrintout(
        settings, header,
        savingsPlanPrintLayout(inputs, growthTable, resultCount, settings.CurrencySymbol));
}

namespace {

// The increase is the window's "Increase Rate", the rise of the annual investment.
void comparisonHeadings(PrintJob& job)
{
    // The spacing inside these texts places each heading above its field in comparisonPrintLine;
    // widening a field means moving the headings too.
    job.printAt(2,
                QStringLiteral("Year Lump Sum   Annual     Interest Increase Inflation   "
                               "Total       Current"));
    job.printAt(2,
                QStringLiteral("End  Investment Investment /Growth  Rate(%)  Rate(%)     "
                               "Invested    Value"));
    job.printAt(2, QString(kComparisonUnderline, u'_'));
    job.endLine();
}

} // namespace

void printSavingsComparisons(PrintJob& job, SavingsComparisons& comparisons)
{
    job.printAt(30, QStringLiteral("Investment Growth Comparisons"));
    job.emptyLines(2);
    comparisonHeadings(job);
    // A reference into comparisons, not a copy, so both buffers must be printed before they are
    // cleared.
    const std::array<QString, 2>& lines = comparisons.ComparisonPrintLines();
    job.printAt(1, lines[0]);
    // The second page, with its own column headings but no title, appears only if a comparison
    // numbered 16 or higher is waiting to be printed.
    if (!lines[1].isEmpty()) {
        job.newPage();
        job.PrinterSetup();
        job.emptyLines(2);
        comparisonHeadings(job);
        job.printAt(1, lines[1]);
    }
    // Empties the text only. The count, labels and values stay, so numbering, the limit of 22 and
    // the graph carry on as before.
    comparisons.clearPrintLines();
}

std::optional<PrintDocument> savingsComparisonsPrintout(PersonalSettings& settings,
                                                        const std::optional<QString>& header,
                                                        SavingsComparisons& comparisons)
{
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, header);
    // Leaves before printSavingsComparisons runs, which is what keeps the print lines for a later
    // attempt.
    if (!job)
        return std::nullopt;
    printSavingsComparisons(*job, comparisons);
    return job->EndPrintJob();
}

namespace {

// The six example figures stand about level with the input boxes beside the help box: three
// line breaks from one to the next, about the spacing of the boxes.
QString exampleFigures(const QStringList& figures)
{
    // Six figures with two empty lines between neighbours make a block of 16 lines.
    return figures.join(kCrLf.repeated(3));
}

// Each entry of parts becomes a line, and an empty string a blank one. The wording is fixed apart
// from the currency symbol; no figure in it is calculated or read from the inputs.
QString savingsHelpText(bool comparisons, const QString& cur)
{
    QStringList parts;
    parts << (comparisons
                  ? QStringLiteral(" Change entries in any Input Box and click Calculate for "
                                   "comparisons.")
                  : QStringLiteral(" Always PgDn to End to read all text.          For results "
                                   "click Calculate."));
    parts << QStringLiteral(
        " To change any number, click yellow box, delete and type in your own.");
    parts << QString();

    struct Example {
        // In the order lump sum, annual amount, increase, rate, inflation, years, which is not the
        // field order of SavingsInputs.
        QStringList figures;
        QStringList sentence;
    };
    const Example examples[] = {
        {{QStringLiteral("      0"), QStringLiteral("1,000.00"), QStringLiteral("       0%"),
          QStringLiteral("      20%"), QStringLiteral("       0%"), QStringLiteral("       25")},
         {QStringLiteral(" Shows the future value of ") + cur
              + QStringLiteral("1,000.00 invested each year for"),
          QStringLiteral(" 25 years at a 20% Interest/Growth Rate compounded annually.")}},
        {{QStringLiteral("1,000.00"), QStringLiteral("       0"), QStringLiteral("       0%"),
          QStringLiteral("      20%"), QStringLiteral("       0%"), QStringLiteral("       25")},
         {QStringLiteral(" Shows the future value of a lump sum of ") + cur
              + QStringLiteral("1,000.00 invested for"),
          QStringLiteral(" 25 years at a 20% Interest/Growth Rate compounded annually.")}},
        {{QStringLiteral("      0"), QStringLiteral("1,000.00"), QStringLiteral("       5%"),
          QStringLiteral("      20%"), QStringLiteral("       0%"), QStringLiteral("       25")},
         {QStringLiteral(" Shows the future value of ") + cur
              + QStringLiteral("1,000.00 invested the first year and"),
          QStringLiteral(" increased by a 5% annual Rate in each year, for 25 years at 20%"),
          QStringLiteral(" Interest/Growth Rate compounded annually.")}},
        {{QStringLiteral("30,000.00"), QStringLiteral("      0"), QStringLiteral("       0%"),
          QStringLiteral("       0%"), QStringLiteral("       5%"), QStringLiteral("       25")},
         {QStringLiteral(" Shows you the future value of ") + cur
              + QStringLiteral("30,000.00 at a 5% annnual"),
          QStringLiteral(" inflation Rate for 25 years. What its future purchasing power is"),
          QStringLiteral(" compared to today.")}},
        {{QStringLiteral("30,000.00"), QStringLiteral("      0"), QStringLiteral("       0%"),
          QStringLiteral("       0%"), QStringLiteral("      -5%"), QStringLiteral("      25")},
         {QStringLiteral(" Shows the future value of ") + cur
              + QStringLiteral("30,000.00 at 5% annual inflation Rate for 25 years."),
          QStringLiteral(" What it would have to be worth in future to have the same buying power"),
          QStringLiteral(" as today. Minus factor should be used only in this one calculation.")}},
    };
    for (const Example& example : examples) {
        parts << exampleFigures(example.figures);
        // Appends the list item by item, so each part of the sentence gets its own line.
        parts << example.sentence;
        parts << QString();
    }

    parts << QStringLiteral(" For Investments made on a more frequent basis than each year")
          << QStringLiteral(" click Year button and enter Amount of each Investment, Annual")
          << QStringLiteral(" Interest/Growth Rate and then select option whether Investments")
          << QStringLiteral(" are monthly, quarterly or semi-annually. Use Tab and DnArrow")
          << QStringLiteral(" to select Option. Insert this Amount as your Annual Investment.");
    // Only the plan's text goes on with the advice on calculating in several steps.
    if (!comparisons) {
        parts << QString()
              << QStringLiteral(" As the program is very flexible you can tailor it to meet any")
              << QStringLiteral(
                     " situation such as varying the amounts invested or interest/growth")
              << QStringLiteral(" Rates each year.") << QString()
              << QStringLiteral(" For more complex calculations use several steps. For instance")
              << QStringLiteral(" if you plan on investing ") + cur
                + QStringLiteral("1,000.00 each year for 5 years and")
              << QStringLiteral(" then adding a lump sum of ") + cur
                + QStringLiteral("10,000.00 the sixth year for a total")
              << QStringLiteral(" period of 25 years.")
              << QStringLiteral(" First find Total Current Value for 5 years, add this to the")
              << QStringLiteral(" ") + cur
                + QStringLiteral("10,000.00, enter this figure in 'Amount of Lump Sum Invested")
              << QStringLiteral(" at Start' and calculate for the remaining 20 years.") << QString()
              << QStringLiteral(" Another situation may be investing varying amounts each year")
              << QStringLiteral(" over 25 years. Enter as a lump sum each year and calculate for")
              << QStringLiteral(" the remaining years (25, 24, ...1).");
    }
    QString text = parts.join(kCrLf);
    // The join leaves no break after the last line, so the first of these only ends it: 7 breaks
    // give 6 empty lines before "End", and the 24 for comparisons give 23.
    text += kCrLf.repeated(comparisons ? 17 + 7 : 7);
    text += QString(50, u' ') + QStringLiteral("End");
    return text;
}

} // namespace

QString savingsPlanHelpText(const QString& currencySymbol)
{
    return savingsHelpText(false, currencySymbol);
}

QString savingsComparisonsHelpText(const QString& currencySymbol)
{
    return savingsHelpText(true, currencySymbol);
}

} // namespace tv
