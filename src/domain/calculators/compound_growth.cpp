/*
 * Keeps a growing list of investment comparisons and turns it into grid rows, graph bars and
 * printed text. CompoundComparisons::add checks one set of inputs, works out its yearly rate and
 * total gain, and stores the finished texts. resultOf and printBody then read what is stored and
 * calculate nothing. A refused entry leaves the list untouched and comes back as a step that
 * carries a message.
 */
#include "domain/calculators/compound_growth.h"

#include "domain/common/number_format.h"
#include "domain/print/print_job.h"

#include <cmath>

namespace tv {

namespace {
const QString kAmountPattern = QStringLiteral("####,,###.00");
const QString kTermPattern = QStringLiteral("##0");
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

CalculatorMessage compoundYearsLimitMessage()
{
    return {QString(), QStringLiteral("Wrong entry, 60 Years limit.")};
}

CalculatorMessage compoundMissingFigureMessage()
{
    return {QStringLiteral("Help"), QStringLiteral("All three boxes must contain figures")};
}

CalculatorMessage compoundListFullMessage()
{
    return {QStringLiteral("Help"), QStringLiteral(" Limit of 22 entries")};
}

CalculatorMessage compoundNoPrintDataMessage()
{
    return {QStringLiteral("Help"), QStringLiteral("No data to print.")};
}

QString compoundGraphTitle()
{
    return QStringLiteral("Annual compound growth comparisons");
}

CompoundStep CompoundComparisons::add(const CompoundInputs& in, const QString& currencySymbol)
{
    CompoundStep step;
    // The checks run from the entry itself to the state of the list, so a wrong entry is reported
    // as such even when the list is already full. The limit of 60 years belongs to this class and
    // is separate from the yearsBeyondLimit check of other calculators.
    if (wholeYears(in.term) > kYearsLimit) {
        step.message = compoundYearsLimitMessage();
        return step;
    }
    // A zero counts as an empty box. It also has to be kept out because cost and term are divisors
    // below and the logarithm of a zero ratio is infinite.
    if (in.cost.isZero() || in.value.isZero() || in.term.isZero()) {
        step.message = compoundMissingFigureMessage();
        return step;
    }
    if (m_count >= kLimit) {
        step.message = compoundListFullMessage();
        return step;
    }
    const double cost = in.cost.toDouble();
    const double value = in.value.toDouble();
    // The n-th root is taken through logarithms, so the term may have a fraction. For 1,000
    // growing to 2,000 in 5 years, ln 2 / 5 = 0.138629 and exp of that less 1 gives 0.148698,
    // while the total gain is 1.0.
    const double g = std::exp(std::log(value / cost) / in.term.toDouble()) - 1.0;
    const double t = (value - cost) / cost;
    const std::optional<Fixed> percent = Fixed::fromDouble(g * 100.0);
    // Cost and value of opposite signs give the logarithm of a negative number, which is not a
    // number and ends here. Nothing has been stored yet, so the step can simply be returned.
    if (!std::isfinite(g) || !std::isfinite(t) || !percent) {
        step.message = calculationFailedMessage();
        return step;
    }

    // From here on the step cannot be refused, so the count may go up. Numbering starts at 1.
    step.comparison = ++m_count;
    step.rate = g;
    step.totalGain = t;
    step.ratePercent = *percent;
    const QString term = formatNumber(in.term, kTermPattern);
    const QString costText = currencySymbol + formatNumber(in.cost, kAmountPattern);
    const QString valueText = currencySymbol + formatNumber(in.value, kAmountPattern);
    step.row = {step.comparison,
                {in.name, term, costText, valueText, formatNumber(g, u"##0.000%"),
                 formatNumber(t, u"##0.00%")}};

    // These three lists grow together, so index k - 1 belongs to comparison k in each of them. An
    // empty name is stored too, to keep that match.
    m_rows.append(step.row);
    m_barNames.append(in.name);
    m_barRates.append(step.ratePercent);

    // Comparison 11 still goes to the first page and 12 opens the second.
    QString& block = m_blocks[step.comparison <= kPerPage ? 0 : 1];
    if (!in.name.isEmpty())
        block += kCrLf + u' ' + in.name;
    // The fields and gaps add up to 5 + 6 + 14 + 5 + 14 + 7 + 12 + 4 + 12 = 79 characters, which
    // ends level with the rule below (one space and 78 underscores). Print shows four decimals for
    // both percentages, the grid three and two.
    block += kCrLf + RightAlign(term, 5) + QString(6, u' ') + RightAlign(costText, 14)
        + QString(5, u' ') + RightAlign(valueText, 14) + QString(7, u' ')
        + RightAlign(formatNumber(g, u"##0.0000%"), 12) + QString(4, u' ')
        + RightAlign(formatNumber(t, u"##0.0000%"), 12) + kCrLf;
    block += u' ' + QString(78, u'_') + u' ' + kCrLf;
    return step;
}

CalculatorResult CompoundComparisons::resultOf(const CompoundStep& step) const
{
    CalculatorResult result;
    result.gridRowCount = kGridRows;
    // Rows and count come from the list, not from the step, so a refused entry still shows the
    // earlier comparisons.
    result.gridRows = m_rows;
    result.resultCount = m_count;
    result.graphTitle = compoundGraphTitle();
    result.message = step.message;
    // The message alone tells a failed calculation from a refused entry, so the text of
    // calculationFailedMessage must stay different from the other messages used in add.
    if (step.message) {
        result.status = *step.message == calculationFailedMessage()
            ? CalculationOutcome::Status::Failed
            : CalculationOutcome::Status::Stopped;
    }
    return result;
}

namespace {

void comparisonHeadings(PrintJob& job)
{
    job.printAt(
        2,
        QStringLiteral(
            "Term in          Cost of         Current or      Compounded at   Total Rate(%)"));
    job.printAt(
        2,
        QStringLiteral(
            " Years        Investment       Future Value     Annual Rate(%)     over Period"));
    job.printAt(2, QString(78, u'_'));
}

} // namespace

void CompoundComparisons::printBody(PrintJob& job) const
{
    job.printAt(27, QStringLiteral("Annual Compounding Comparisons"));
    job.emptyLines(2);
    comparisonHeadings(job);
    job.printAt(1, m_blocks[0]);
    // The second block has text from comparison 12 on; up to then no second page is started. The
    // new page needs its own setup and column headings.
    if (!m_blocks[1].isEmpty()) {
        job.newPage();
        job.PrinterSetup();
        job.emptyLines(2);
        comparisonHeadings(job);
        job.printAt(1, m_blocks[1]);
    }
}

std::optional<PrintDocument> CompoundComparisons::printout(
    PersonalSettings& settings, const std::optional<QString>& header) const
{
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, header);
    if (!job)
        return std::nullopt;
    printBody(*job);
    return job->EndPrintJob();
}

QString compoundHelpText(const QString& currencySymbol)
{
    const QString& cs = currencySymbol;
    // The rates quoted in the examples are results of the formula in add and have to change with
    // it. The empty first entry becomes a line break at the top when the lines are joined.
    const QStringList lines = {
        QString(),
        QStringLiteral(" To compare different investments on an annual compound yield basis."),
        QString(),
        QStringLiteral(" Enter the Cost of your Investment, then the Present or Future Value and"),
        QStringLiteral(" the term in years it has or will be held. Change any entry and Calculate"
                       " again."),
        QString(),
        QStringLiteral(" Example 1. Amount invested in Mutual Fund = ") + cs
            + QStringLiteral("1,000.00, 5 years later with"),
        QStringLiteral(" all dividends and capital gains reinvested it is worth ") + cs
            + QStringLiteral("2,000.00 for an annual"),
        QStringLiteral(" compound growth rate of 14.8698%."),
        QString(),
        QStringLiteral(" Example 2. House bought for ") + cs
            + QStringLiteral("25,000.00, 20 years ago now worth ") + cs + QStringLiteral("200,000"),
        QStringLiteral(" for an annual compound growth rate of 10.9569%."),
        QString(),
        QStringLiteral(" Example 3. Stripped Bond with a redemption value of ") + cs
            + QStringLiteral("1,000.00 in 6 years"),
        QStringLiteral(" bought for ") + cs
            + QStringLiteral("500.00. Annual compound growth rate = 12.2462%."),
    };
    return lines.join(kCrLf);
}

} // namespace tv
