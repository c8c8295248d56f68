/*
 * Turns the mortgage and personal loan form's entries into engine inputs, and the engine's
 * schedule back into labels, grid rows, notices and graph points. Terms are held in years for both
 * kinds, so a loan's months are converted when they leave the box and again when shown.
 * calculateMortgage checks the principal, builds the engine inputs, runs the calculation and
 * writes result texts once that has succeeded. Payment rows stay as figures in a ScheduleText that
 * the grid asks row by row, while the rows below them are written at once. List texts and the
 * functions reading their indexes must keep the same order.
 */
#include "domain/loans/mortgage_rules.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/common/typed_figure.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tv {

namespace {
const QString kAmountPattern = QStringLiteral("####,,###.00");
// For the result labels. kTotalPattern holds the same pattern for the total rows and notices, so
// changing one leaves the other as it was.
const QString kLabelAmountPattern = QStringLiteral("####,,##0.00");
const QString kTotalPattern = QStringLiteral("####,,##0.00");
const QString kWholePattern = QStringLiteral("###");
const QString kCrLf = QStringLiteral("\r\n");
// Label figures are right-aligned to this width with the currency symbol already in front, so the
// symbol counts towards the 12 characters.
constexpr int kLabelWidth = 12;

// The text must be a valid decimal number: the optional is dereferenced unchecked, so this suits
// the literal defaults below and not typed input.
Fixed figureOf(const char* text)
{
    return *Fixed::fromDecimalText(QString::fromLatin1(text));
}

QString twoDecimals(double value)
{
    return formatNumber(value, u"##0.00");
}

// Gives the closing words of a "Not applied" notice. The switch has no default, so a compiler that
// checks enum switches can report a reason added without a text; a value outside the enum gives an
// empty string.
QString skipReason(SkippedAdditionalPayment::Reason reason)
{
    switch (reason) {
    case SkippedAdditionalPayment::Reason::NotBelowBalance:
        return QStringLiteral("at or above the balance owed");
    case SkippedAdditionalPayment::Reason::LeavesTooLittle:
        return QStringLiteral("too large for the balance owed");
    case SkippedAdditionalPayment::Reason::PaidOffBefore:
        return QStringLiteral("paid off before that year");
    }
    return QString();
}

// The payment rows of the grid, 1 to the view's row count: kept as the schedule's figures, a
// row's texts are written when the grid reads it.
class ScheduleText {
public:
    // Copies schedule rows 1 to viewRowCount and leaves out row 0, which is no payment. The
    // schedule must hold at least viewRowCount + 1 rows; a negative count is taken as 0 and gives
    // no rows. Because rows and date format are copies, the object does not depend on the result
    // it was made from.
    ScheduleText(const AmortizationResult& result, ScheduleView view, bool showDates,
                 const ShortDate& dates)
        : m_schedule(result.schedule.begin() + 1,
                     result.schedule.begin() + 1 + std::max(result.viewRowCount, 0))
        , m_view(view)
        , m_showDates(showDates)
        , m_dates(dates)
    {
    }

    int rows() const { return int(m_schedule.size()); }

    // The index counts from 0 and is not checked: index 0 is the schedule's row 1. The order of
    // the cells must match mortgageGridHeadings and the order in which bounds() adds its entries.
    QStringList cells(int index) const
    {
        const ScheduleRow& row = m_schedule[std::size_t(index)];
        return {firstCell(row.paymentNumber, row.yearNumber, row.date),
                m_amount.format(row.interest),
                m_amount.format(row.principal),
                m_amount.format(row.balance),
                m_amount.format(row.cumulativeInterest),
                m_amount.format(row.cumulativePrincipal)};
    }

    // A figure's text grows with its size (more digits, more commas) and a minus sign, so the
    // largest and the smallest figure of a column give its longest text. A date of a
    // four-digit year is at most as long as one with a two-digit day and month, and holds
    // nothing but digits and the separators that one has.
    QList<TextBound> bounds() const
    {
        // One entry per column, in the order of cells(): the characters a text may hold and its
        // greatest length. Without rows the list stays empty.
        QList<TextBound> out;
        if (m_schedule.empty())
            return out;
        if (m_showDates) {
            // The length of the sample date holds only for years of four digits. One row outside
            // 1000 to 9999 is enough to leave the column with a default TextBound instead of a
            // length that could be too short.
            const bool fourDigitYears
                = std::all_of(m_schedule.begin(), m_schedule.end(), [](const ScheduleRow& row) {
                      return row.date.year() >= 1000 && row.date.year() <= 9999;
                  });
            // 28 December has two digits in both day and month. The digits 0 to 9 are added to its
            // characters because other dates use digits this one lacks; its own text supplies the
            // separators.
            const QString longest = m_dates.toText(QDate(2000, 12, 28));
            out.append(fourDigitYears
                           ? TextBound{QStringLiteral("0123456789") + longest, int(longest.size())}
                           : TextBound{});
        } else {
            // The highest payment number and the highest year need not come from the same row.
            // Combining them gives a text at least as long as that of any real row.
            int payment = 0;
            Fixed year;
            for (const ScheduleRow& row : m_schedule) {
                payment = std::max(payment, row.paymentNumber);
                year = std::max(year, row.yearNumber);
            }
            // An empty date will do here, since firstCell reads the date only when dates are
            // shown, and this branch runs when they are not.
            const QString widest = firstCell(payment, year, QDate());
            out.append({QStringLiteral(" 0123456789"), int(widest.size())});
        }
        // Pointers to members let one loop measure the five amount columns. Their order is the
        // column order of cells() after the first cell, so a column moved there must be moved here
        // too.
        constexpr Fixed ScheduleRow::*amounts[]
            = {&ScheduleRow::interest, &ScheduleRow::principal, &ScheduleRow::balance,
               &ScheduleRow::cumulativeInterest, &ScheduleRow::cumulativePrincipal};
        for (Fixed ScheduleRow::*amount : amounts) {
            Fixed least = m_schedule.front().*amount;
            Fixed most = least;
            for (const ScheduleRow& row : m_schedule) {
                least = std::min(least, row.*amount);
                most = std::max(most, row.*amount);
            }
            // Both ends are measured because the smallest figure can have the longer text: -12.50
            // takes six characters where 9.00 takes four.
            const int length
                = int(std::max(m_amount.format(least).size(), m_amount.format(most).size()));
            out.append({QStringLiteral("0123456789,.-"), length});
        }
        return out;
    }

private:
    // Dates take precedence over the view. Otherwise the annual view gives the number in 4 places,
    // and the full view adds the year in 8 more: payment 13 of year 2 becomes "  13" followed by "
    // 2", 12 characters in all. bounds() measures its widest text through this same method, so a
    // change of layout here carries over to the column's length.
    QString firstCell(int paymentNumber, Fixed yearNumber, const QDate& date) const
    {
        if (m_showDates)
            return m_dates.toText(date);
        if (m_view == ScheduleView::Annual)
            return RightAlign(QString::number(paymentNumber), 4);
        return RightAlign(QString::number(paymentNumber), 4)
            + RightAlign(m_whole.format(yearNumber), 8);
    }

    std::vector<ScheduleRow> m_schedule; // payment rows only
    ScheduleView m_view;
    bool m_showDates;
    ShortDate m_dates;
    // Both formats are built once with the object and reused for the cells, so reading a row does
    // not build them again.
    NumberFormat m_amount{kAmountPattern};
    NumberFormat m_whole{kWholePattern};
};

LazyRows scheduleGridRows(const AmortizationResult& result, ScheduleView view, bool showDates,
                          const ShortDate& dates)
{
    // Shared ownership lets copies of the cells function use one ScheduleText and keeps it alive
    // as long as one of them exists, even after the AmortizationResult is gone. It is const, so
    // reading a row cannot change another.
    auto text = std::make_shared<const ScheduleText>(result, view, showDates, dates);
    LazyRows rows;
    rows.firstRow = 1;
    rows.count = text->rows();
    rows.bounds = text->bounds();
    rows.cells = [text](int index) { return text->cells(index); };
    return rows;
}
} // namespace

// Gives the texts and defaults of one kind; any value other than Mortgage gets the loan's. The
// term samples are in the unit of the box, but termYears is in years for both: the loan's default
// of 4 stands for 48 months, one of its samples.
MortgageCaptions mortgageCaptions(MortgageMode kind)
{
    MortgageCaptions c;
    if (kind == MortgageMode::Mortgage) {
        c.title = QStringLiteral("Mortgage Tables");
        c.principalLabel = QStringLiteral(" Principal amount of     mortgage.");
        c.rateLabel = QStringLiteral(" Annual interest           rate %");
        c.termLabel = QStringLiteral(" Amortization period     in years.");
        c.totalPaidLabel = QStringLiteral(" Total paid over   life of mortgage.");
        c.finalPaymentLabel = QStringLiteral(" No. of years to    final payment.");
        c.gridFirstHeading = QStringLiteral("  Payment   No.  Year");
        c.termSamples = {QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("40")};
        c.principal = figureOf("100000");
        c.termYears = Fixed::fromInt(25);
        c.rateLoadForm = DisplayForm::percent(14, QStringLiteral("##0.000"));
        c.graphTitle = QStringLiteral("Mortgage balance at start of each Year");
    } else {
        c.title = QStringLiteral("Personal Loan Tables");
        c.principalLabel = QStringLiteral(" Principal amount of     the loan.");
        c.rateLabel = QStringLiteral(" Annual interest           rate %.");
        c.termLabel = QStringLiteral(" Payback period of       the loan in months.");
        c.totalPaidLabel = QStringLiteral(" Total paid over    life of the loan.");
        c.finalPaymentLabel = QStringLiteral(" No. months to      final payment.");
        c.gridFirstHeading = QStringLiteral(" Year Number");
        c.termSamples = {QStringLiteral("24"), QStringLiteral("36"), QStringLiteral("48"),
                         QStringLiteral("60")};
        c.principal = figureOf("20000");
        c.termYears = Fixed::fromInt(4);
        c.rateLoadForm = DisplayForm::percent(15, QStringLiteral("##0.000"));
        c.graphTitle = QStringLiteral("Personal Loan balance at start of each Year");
    }
    c.rate = figureOf("10.125");
    c.principalLoadForm = DisplayForm::amount(14, kAmountPattern);
    return c;
}

QStringList rateSamples()
{
    return {QStringLiteral("6 "), QStringLiteral("7 "), QStringLiteral("8 "), QStringLiteral("9 "),
            QStringLiteral("10 ")};
}

QStringList compoundingTexts()
{
    return {QStringLiteral("      Monthly"), QStringLiteral("    Bimonthly"),
            QStringLiteral("    Quarterly"), QStringLiteral("   Semiannual"),
            QStringLiteral("       Annual")};
}

QStringList frequencyTexts()
{
    return {QStringLiteral("      Monthly"),  QStringLiteral("  Semimonthly"),
            QStringLiteral("      2 Weeks"),  QStringLiteral("      1 Week"),
            QStringLiteral(" Biweekly(Acc)"), QStringLiteral("   Weekly(Acc)")};
}

// The position in compoundingTexts() selects the value, so index 3, Semiannual, gives 2 periods a
// year. Adding or moving a list text means changing this table and the bound of 5 with it.
int compoundingPeriods(int index)
{
    static constexpr int periods[] = {12, 6, 3, 2, 1};
    return index >= 0 && index < 5 ? periods[index] : 12;
}

// The index is cast straight to the enum, so the enumerators must stand in the order of
// frequencyTexts() and WeeklyAcc must remain the last. An index outside that range gives Monthly.
// comparisonPlans relies on the same order to pair names with frequencies.
PaymentFrequency frequencyAt(int index)
{
    return index >= 0 && index <= int(PaymentFrequency::WeeklyAcc) ? PaymentFrequency(index)
                                                                   : PaymentFrequency::Monthly;
}

QStringList mortgageGridHeadings(MortgageMode kind)
{
    return {mortgageCaptions(kind).gridFirstHeading, QStringLiteral("Interest Payment"),
            QStringLiteral("Principal Payment"),     QStringLiteral("Remaining Balance"),
            QStringLiteral("Cumulative Interest"),   QStringLiteral("Cumulative Principal")};
}

// The annual view has one heading whatever showDates says; the option changes the heading of the
// full view only.
QString firstColumnHeading(ScheduleView view, bool showDates)
{
    if (view == ScheduleView::Annual)
        return QStringLiteral(" Payment  Year");
    return showDates ? QStringLiteral(" Payment  Date") : QStringLiteral("  Payment   No.  Year");
}

QList<int> mortgageGridWidenTwips()
{
    return {500, 300, 300, 500, 500, 500};
}

DisplayForm principalForm()
{
    return DisplayForm::amount(16, kAmountPattern);
}

DisplayForm rateForm()
{
    return DisplayForm::percent(14, QStringLiteral("##0.000"));
}

// Text without a leading number is treated like a figure above the limit: the message is set and
// the limit itself becomes the term. For a mortgage 45 gives the message and 40; for a loan 500
// gives the message, 480 months and a term of 40 years. A figure exactly at the limit is accepted
// without a message.
TermEntry termOnLeaving(MortgageMode kind, const QString& text)
{
    TermEntry entry;
    const int limit = kind == MortgageMode::Mortgage ? kMaxTermYears : kMortgageLoanMonthsLimit;
    std::optional<Fixed> typed = leadingNumber(text);
    if (!typed || *typed > Fixed::fromInt(limit)) {
        entry.limitMessage = CalculatorMessage{
            QStringLiteral("Help"),
            kind == MortgageMode::Mortgage ? QStringLiteral("Wrong entry, 40 Years limit.")
                                           : QStringLiteral("Wrong entry, 480 Month limit.")};
        typed = Fixed::fromInt(limit);
    }
    // A loan's months become years here, so 60 gives 5. Months that do not divide by 12 leave a
    // rounded fraction, which is why amortizationInputs works the whole months out again.
    entry.termYears
        = kind == MortgageMode::Mortgage ? *typed : roundHalfEven(typed->toDouble() / 12.0);
    // The box text is rebuilt from the stored term, not from what was typed, so that the box shows
    // the figure the calculation will use.
    entry.boxText = termBoxText(kind, entry.termYears);
    return entry;
}

// Multiplies a loan's years by 12 and formats without decimals, which hides the small error of the
// stored fraction: 50 months are held as about 4.1667 years, give about 50.0004 and show as 50.
QString termBoxText(MortgageMode kind, Fixed termYears, int width)
{
    const Fixed shown = kind == MortgageMode::Mortgage ? termYears : termYears * Fixed::fromInt(12);
    return RightAlign(formatNumber(shown, kWholePattern), width);
}

CalculatorMessage missingPrincipalMessage(MortgageMode kind)
{
    return {QStringLiteral("Help"),
            kind == MortgageMode::Mortgage
                ? QStringLiteral("Principal amount missing. Type the amount of the mortgage.")
                : QStringLiteral("Principal amount missing. Type the amount of the loan.")};
}

CalculatorMessage fortyYearsAtCalculateMessage()
{
    return {QString(), QStringLiteral("Wrong entry, 40 Years limit.")};
}

// The clamp keeps the result within the years that MortgageOptions has room for, and turns a
// negative term into 0.
int additionalPaymentYears(Fixed termYears)
{
    return std::clamp(wholeYears(termYears), 0, MortgageOptions::kMaxYears);
}

// Slot y of the array belongs to year y, so counting starts at 1 and slot 0 is not read. The upper
// bound protects the array when years is larger than it can hold; 0 or fewer years count nothing.
int countAdditionalPayments(const MortgageOptions& options, int years)
{
    int count = 0;
    for (int y = 1; y <= std::min(years, MortgageOptions::kMaxYears); ++y)
        count += options.AdditionalPayments[std::size_t(y)].amount > Fixed() ? 1 : 0;
    return count;
}

AmortizationInputs amortizationInputs(const MortgageFormInputs& in)
{
    AmortizationInputs engine;
    engine.principal = in.principal;
    engine.rate = in.rate;
    engine.termYears = in.termYears;
    // A loan's term was typed in whole months: its arithmetic uses them, not the rounded years.
    if (in.kind == MortgageMode::PersonalLoan)
        engine.termMonths = int(std::nearbyint(in.termYears.toDouble() * 12.0));
    engine.compounding = compoundingPeriods(in.compoundingIndex);
    engine.frequency = frequencyAt(in.frequencyIndex);
    engine.days = daysInYear(in.daysInYearChoice);
    // Amounts are passed on for the whole schedule limit, whatever the term. The engine may
    // therefore report years beyond the term as skipped, and calculateMortgage filters those out
    // of its notices.
    for (int y = 1; y <= kMaxScheduleYears; ++y)
        engine.additionalPayments[std::size_t(y)]
            = in.options.AdditionalPayments[std::size_t(y)].amount;
    engine.view = in.view;
    engine.showDates = in.showDates;
    engine.firstPaymentDate = in.firstPaymentDate;
    engine.lenderRounding = in.lenderRounding;
    return engine;
}

QString lenderRoundingCaption()
{
    return QStringLiteral("Round interest to the cent each payment (as lenders do)");
}

QString finalPaymentCaption()
{
    return QStringLiteral("Final payment");
}

// The engine works in years, so a loan's figure is multiplied by 12: 4.5 years become 54 months.
double timeToFinalPayment(MortgageMode kind, const AmortizationResult& result)
{
    return kind == MortgageMode::Mortgage ? result.yearsToFinalPayment
                                          : result.yearsToFinalPayment * 12.0;
}

// The outcome is in calc: a refusal names the input to correct, and a failed calculation has no
// such input. The heading is set first, so it is present on the early returns as well. Callers
// must look at the status of calc before using the other results.
MortgageFormResult calculateMortgage(const MortgageFormInputs& in, const ShortDate& dates)
{
    MortgageFormResult out;
    out.firstColumnHeading = firstColumnHeading(in.view, in.showDates);
    // Nothing borrowed gives a schedule of zeros: ask for the amount instead.
    if (in.principal <= Fixed()) {
        out.calc = CalculatorResult::stopped(missingPrincipalMessage(in.kind));
        out.calc.refusedInput = kMortgagePrincipal;
        return out;
    }

    const AmortizationInputs engine = amortizationInputs(in);
    out.engine = calculateAmortization(engine);
    const AmortizationResult& r = out.engine;
    // Must come before the general check below, which would turn a term that is too long into a
    // plain failure without the limit message or the field at fault. The field differs by kind
    // because the loan's box holds months.
    if (r.status == AmortizationResult::Status::TermBeyondLimit) {
        out.calc = CalculatorResult::stopped(fortyYearsAtCalculateMessage());
        out.calc.refusedInput = in.kind == MortgageMode::Mortgage ? kMortgageTerm : kLoanMonths;
        return out;
    }
    if (!r.ok()) {
        out.calc = CalculatorResult::failed();
        return out;
    }

    const QString& symbol = in.currencySymbol;
    try {
        // The days setting does not apply to monthly payments, so the label reads "Normal"
        // whatever was chosen. 365.25 has an exact binary value and can be compared with ==; other
        // day counts are shown as whole numbers.
        const bool monthly = engine.frequency == PaymentFrequency::Monthly;
        MortgageLabels& l = out.labels;
        l.InDays = monthly               ? QStringLiteral("Normal")
            : engine.days.days == 365.25 ? QStringLiteral("365.25")
                                         : QString::number(int(engine.days.days));
        l.PeriodicR = formatNumber(r.rateFactor, u"0.########");
        l.NumPmtsYear = RightAlign(QString::number(r.paymentsPerYear), kLabelWidth);
        l.InMonthPI
            = RightAlign(symbol + formatNumber(r.payment, kLabelAmountPattern), kLabelWidth);
        l.EndMortYear = RightAlign(twoDecimals(timeToFinalPayment(in.kind, r)), kLabelWidth);
        l.AllPayments
            = RightAlign(symbol + formatNumber(r.totalPaid, kLabelAmountPattern), kLabelWidth);
        l.TotSavd = RightAlign(symbol + formatNumber(r.totalInterestSavings, kLabelAmountPattern),
                               kLabelWidth);
        // Formatted even without lenders' rounding, but put into the label and the grid only with
        // it; otherwise the label stays empty.
        const QString finalPayment = symbol + formatNumber(r.finalPayment, kTotalPattern);
        if (in.lenderRounding)
            l.FinalPayment = RightAlign(finalPayment, kLabelWidth);

        CalculatorResult& calc = out.calc;
        const int rows = r.viewRowCount;
        calc.lazyRows = scheduleGridRows(r, in.view, in.showDates, dates);
        // Row 0 comes before the payments, so the row count is also the index of the last payment
        // row. Its cumulative figures are the totals, and no summing is needed.
        const ScheduleRow& last = r.schedule[std::size_t(rows)];
        calc.gridRows.append({rows + 2,
                              {QStringLiteral("Total:"), QString(), QString(),
                               symbol + formatNumber(last.balance, kTotalPattern),
                               symbol + formatNumber(last.cumulativeInterest, kTotalPattern),
                               symbol + formatNumber(last.cumulativePrincipal, kTotalPattern)}});

        // Payments fill rows 1 to rows, one row stays blank, and the totals stand at rows + 2.
        // With 25 payment rows the totals are in row 27, the next free row is 28 and the
        // additional payments start at 29, after another blank row.
        int gridRows = rows + 4;
        int blockRow = rows + 4;  // where the additional payments start
        int totalsRow = rows + 3; // the next row under the totals
        if (in.lenderRounding) {
            // A row added here moves the start of the additional payments and the grid's size down
            // by one, which keeps the blank row between them. With 25 payment rows and both this
            // row and "Still owing:", they take 28 and 29 and the block starts at 31.
            calc.gridRows.append(
                {totalsRow++, {finalPaymentCaption(), QString(), QString(), finalPayment}});
            ++gridRows;
            ++blockRow;
        }
        if (r.balanceRemaining > Fixed()) {
            const QString owing = symbol + formatNumber(r.balanceRemaining, kTotalPattern);
            out.notices.append(QStringLiteral("Balance remaining after the last payment: ")
                               + owing);
            calc.gridRows.append(
                {totalsRow++, {QStringLiteral("Still owing:"), QString(), QString(), owing}});
            ++gridRows;
            ++blockRow;
        }
        const int years = additionalPaymentYears(in.termYears);
        for (const SkippedAdditionalPayment& skipped : r.skippedAdditionalPayments) {
            // Years after the term are left out, as the form offers no payment for them: an amount
            // left from a longer term would otherwise be reported as not applied.
            if (skipped.year <= years)
                out.notices.append(QStringLiteral("Not applied: year %1, %2, %3")
                                       .arg(skipped.year)
                                       .arg(symbol + formatNumber(skipped.amount, kTotalPattern),
                                            skipReason(skipped.reason)));
        }
        // The count comes from the options as the caller set it and is not worked out here. It
        // decides whether the block exists and how many rows are reserved; the rows listed follow
        // what the engine applied, so skipped payments leave reserved rows blank.
        const int count = in.options.AdditionalPaymentCount;
        if (count > 0) {
            // Two payments add 6 rows: with the totals in row 27, the heading is in 29, the
            // payments in 31 and 32, and the grid has 35 rows.
            gridRows += count + 4;
            calc.gridRows.append({blockRow,
                                  {QStringLiteral("Additional "), QStringLiteral("Payments  "),
                                   QStringLiteral("Applied  ")}});
            out.additionalBlock
                = QStringLiteral("Additional  Payments     Applied") + kCrLf + kCrLf;
            // Only the payments the schedule could take: one too large for the balance
            // was skipped and is not listed.
            int gridRow = blockRow + 2;
            for (const int year : r.appliedAdditionalYears) {
                const Fixed amount = in.options.AdditionalPayments[std::size_t(year)].amount;
                calc.gridRows.append(
                    {gridRow++,
                     {QStringLiteral("Year  ") + RightAlign(QString::number(year), 3), QString(),
                      formatNumber(amount, kAmountPattern)}});
                out.additionalBlock += QStringLiteral(" Year   ")
                    + RightAlign(QString::number(year), 3) + QString(10, u' ')
                    + RightAlign(formatNumber(amount, kAmountPattern), 12) + kCrLf;
                ++out.listedAdditionalPayments;
            }
        }
        // A short schedule is filled up to the least grid size: 10 annual rows without extras need
        // 14, and the grid still gets 23.
        calc.gridRowCount = std::max(kMortgageGridRows, gridRows);
        calc.graphTitle = mortgageCaptions(in.kind).graphTitle;
        // A short loan seen by year still has a result to print and draw.
        calc.resultCount = in.view == ScheduleView::All
            ? rows + 1
            : std::max(1, int(std::nearbyint(r.yearsToFinalPayment)));
    } catch (const FixedOverflow&) {
        // A figure too large for Fixed can appear while the texts are being written. calc is then
        // replaced as a whole, which drops its partly filled rows, while labels and notices
        // written before that point remain in the result.
        out.calc = CalculatorResult::failed();
    }
    return out;
}

// Needs a result whose calculation succeeded, because it divides by paymentsPerYear. Balances
// start with row 1, and the amount borrowed travels separately as principal.
MortgagePointsInput mortgageGraphInput(const MortgageFormResult& result, Fixed principal)
{
    MortgagePointsInput points;
    const AmortizationResult& r = result.engine;
    points.allView = r.view == ScheduleView::All;
    for (int i = 1; i <= r.viewRowCount; ++i)
        points.balances.append(r.schedule[std::size_t(i)].balance);
    points.paymentsPerYear = r.paymentsPerYear;
    // Worked out from the number of the last payment: 300 payments at 12 a year give 25 years. The
    // casts keep the fraction that integer division would lose.
    points.yearsToFinalPayment = float(r.lastPayment) / float(r.paymentsPerYear);
    points.principal = principal;
    return points;
}

QString mortgageHelpText(MortgageMode kind)
{
    // breaks is the number of CR LF pairs after the text: 1 continues on the next line, 2 leaves
    // one blank line between.
    struct Piece {
        const char* text;
        int breaks;
    };
    static const Piece mortgage[] = {
        {"To change any pre-programmed number, click on yellow box, type in your own, then "
         "'Calculate'. Results shown in white cells.  Read 'How to Use the Program' for details.",
         2},
        {"100,000.00", 3},
        {"        10", 4},
        {"        25", 3},
        {"Click down arrow to select different compound interest periods.", 1},
        {"American = Monthly.  Canadian = Semi-Annual.", 2},
        {"Click down arrow to select different payment frequencies.", 1},
        {"Accelerated payments. 26 instead of 12 annual payments at half the monthly "
         "principal + Interest. Mortgage retired earlier.",
         2},
        {"Click 'View Payment Date' to show dates, toggles to 'View Payment No.' for numbers.", 2},
        {"Click 'Additional Payments'. Type year number, amount of payment. 'OK' accepts all "
         "changes, 'Erase all' sets all cells to 0. Affects all calculations unless Amortization "
         "changed or 'Erase all'. Amounts added at start of that year to Principal Payment.",
         2},
        {"Click 'Days in Year' to change the way interest is computed. Does not apply to Monthly "
         "payments. Read 'How to Use the Program' for explanation.",
         2},
        {"Show payments. Click option to show All payments or just the Annual totals.", 2},
    };
    static const Piece loan[] = {
        {"                          How to use for Car, Consumer or Personal loans.", 2},
        {"10,000.00", 4},
        {"         10%", 4},
        {"          60", 4},
        {"Monthly.   Almost all Loans are based on monthly compounding.", 3},
        {"Monthly.   Normally all Loans are based on one payment each month during the", 1},
        {"               payback period.", 2},
        {"Click 'View Payment Dates' to show dates, toggles to 'View Payment No.' for", 1},
        {"        numbers.", 2},
        {"Normally financial institutions do not allow Additional Payments. Use if allowed.", 2},
        {"When using accelerated payments, change the Days in Year. Use if allowed.", 2},
        {"Show Payments. Click option to show All payments or just the Annual totals.", 2},
    };
    QString text;
    // The two tables differ in type, so the lambda is generic and takes them by reference, which
    // keeps the array length that the range loop needs. Pieces are read as Latin-1, so their texts
    // must stay within that set.
    const auto add = [&text](const auto& pieces) {
        for (const Piece& piece : pieces) {
            text += QString::fromLatin1(piece.text);
            for (int i = 0; i < piece.breaks; ++i)
                text += kCrLf;
        }
    };
    if (kind == MortgageMode::Mortgage)
        add(mortgage);
    else
        add(loan);
    return text;
}

} // namespace tv
