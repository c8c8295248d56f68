/*
 * Lays out a mortgage or personal loan calculation as fixed-column text in a print job.
 * mortgagePrintout starts the job, has printMortgageBody fill it and ends it. The body goes from
 * the inputs and summary figures to the schedule rows, totals, additional payments and notices,
 * with Line placing the figures under the headings. The job's line counter is shared state: the
 * body sets it before the first row, pageBreak resets it, and the rows and closing blocks decide
 * from it when to start a page.
 */
#include "domain/loans/mortgage_printout.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"

namespace tv {

namespace {
const QString kAmountPattern = QStringLiteral("####,,###.00");
constexpr int kBlockLimit = 57; // lines a page takes before the payments block
// With 60 lines to a page, counting from 24 lets 36 rows onto the first page, and counting from 7
// lets 53 onto a later one.
constexpr int kCounterAtFirstRow = 24;
constexpr int kCounterAfterBreak = 7;

// One printed line built from items at character columns. A figure is right-aligned so
// that it ends where its field ends; one wider than its field reaches left into the blanks
// before it (keeping one blank after the item before), so no figure is ever cut.
class Line {
public:
    Line& at(int column, const QString& text)
    {
        // Columns count from 1, so an item at column 2 needs one character before it. If the line
        // is already past the column, the item follows directly.
        padTo(column - 1);
        m_text += text;
        return *this;
    }
    Line& right(int column, int width, const QString& figure)
    {
        // Column 13 with width 9 ends at column 21, so the eight characters of 1,234.56 start at
        // 14.
        const int end = column + width - 1;
        int start = end - int(figure.size()) + 1;
        // The size of m_text is the last column in use, so a start at or before it would overlap.
        // The figure then moves right, leaving one blank: after 20 characters, a start of 19
        // becomes 22. A line of nothing but blanks needs no such gap.
        if (start <= m_text.size())
            start = int(m_text.size()) + (m_text.trimmed().isEmpty() ? 1 : 2);
        padTo(start - 1);
        m_text += figure;
        return *this;
    }
    Line& then(const QString& text)
    {
        m_text += text;
        return *this;
    }
    void print(PrintJob& job) const { job.printAt(1, m_text); }

private:
    void padTo(int length)
    {
        if (m_text.size() < length)
            m_text += QString(length - m_text.size(), u' ');
    }
    QString m_text;
};

void separator(PrintJob& job)
{
    // Runs from column 2 to 76, where the last figure field (column 65, width 12) also ends.
    job.printAt(2, QString(75, u'_'));
}

// Heading lines, each printed at column 2; the first of each pair is the mortgage's.
const char* const kInputHeadings[2][3] = {
    {"Principal      Annual        Amortization   Interest           Frequency",
     "amount of      interest      period in      compounding        and type of",
     "mortgage.      rate(%).      years.         periods in year.   each payment"},
    {"Principal      Annual        Length of      Interest           Frequency",
     "amount of      interest      the loan       compounding        and type of",
     "the loan.      rate(%).      in months.     periods in year.   each payment"},
};
const char* const kResultHeadings[2][3] = {
    {"Days   Interest    No. of     No. years  Principal   Total paid    Total of",
     "in     rate        payments   to final   + Interest  over life     interest",
     "year   factor      each year  payment    payment     of mortgage   savings"},
    {"Days   Interest    No. of     No. months Principal   Total paid    Total of",
     "in     rate        payments   to final   + Interest  over life     interest",
     "year   factor      each year  payment    payment     of the loan   savings"},
};
const char* const kColumnHeading
    = " Payment    Interest   Principal     Remaining    Cumulative     Cumulative";
const char* const kAnnualHeading
    = "  Year       Payment     Payment       Balance      Interest      Principal";
const char* const kDatesHeading
    = "   Date      Payment     Payment       Balance      Interest      Principal";
const char* const kNumbersHeading
    = "No. Year     Payment     Payment       Balance      Interest      Principal";

// Taking a reference to an array of three makes the compiler reject a heading block of another
// height.
void headingLines(PrintJob& job, const char* const (&lines)[3])
{
    for (const char* line : lines)
        job.printAt(2, QString::fromLatin1(line));
}

void columnHeadings(PrintJob& job, const MortgagePrintInputs& in)
{
    job.printAt(2, QString::fromLatin1(kColumnHeading));
    const char* second = in.view == ScheduleView::Annual ? kAnnualHeading
        : in.showDates                                   ? kDatesHeading
                                                         : kNumbersHeading;
    job.printAt(2, QString::fromLatin1(second));
}

// The form's own page break: the page line, a new page, the column headings again.
void pageBreak(PrintJob& job, const MortgagePrintInputs& in)
{
    job.emptyLines(2);
    // Printed before newPage, so that the page line and its number belong to the page being
    // closed.
    job.printAt(PrintJob::kPageLineColumn,
                QStringLiteral("Page ") + QString::number(job.pageNumber()));
    job.newPage();
    job.PrinterSetup();
    job.endLine();
    columnHeadings(job, in);
    separator(job);
    job.endLine();
    // Restarting at 7 and not 0 leaves room for the headings just printed; the rows after them are
    // counted from here.
    job.setCounter(kCounterAfterBreak);
}

QString leftTrimmed(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    // Trailing blanks stay and count toward the width in Line::right. Text of nothing but blanks
    // becomes empty.
    return text.mid(i);
}
} // namespace

// The schedule must hold rows 0 to viewRowCount: the row loop and the total line index it by that
// count.
void printMortgageBody(PrintJob& job, const MortgagePrintInputs& in,
                       const MortgageFormResult& result, const QString& symbol,
                       const ShortDate& dates)
{
    const bool mortgage = in.kind == MortgageMode::Mortgage;
    const AmortizationResult& r = result.engine;

    job.printAt(
        32, mortgage ? QStringLiteral(" Mortgage Table") : QStringLiteral(" Personal Loan Table"));
    separator(job);
    job.endLine();
    headingLines(job, kInputHeadings[mortgage ? 0 : 1]);
    job.endLine();
    // The symbol is part of the right-aligned figure, so a longer one grows to the left and the
    // amount still ends at column 12.
    Line()
        .right(2, 11, symbol + formatNumber(in.principal, kAmountPattern))
        .right(15, 8, formatNumber(in.rate, u"##0.000"))
        .then(QStringLiteral("%"))
        .right(29, 4, in.termText.trimmed())
        .right(40, 16, leftTrimmed(in.compoundingText))
        .right(61, 16, leftTrimmed(in.frequencyText))
        .print(job);

    separator(job);
    job.endLine();
    headingLines(job, kResultHeadings[mortgage ? 0 : 1]);
    job.endLine();
    // The engine gives years; 2.5 of them print as 30.00 under a personal loan's months heading.
    const double finalTime = mortgage ? r.yearsToFinalPayment : r.yearsToFinalPayment * 12.0;
    Line()
        .at(2, result.labels.InDays)
        .right(9, 10, result.labels.PeriodicR)
        .right(19, 7, formatNumber(double(r.paymentsPerYear), u"##0.00"))
        .right(31, 6, formatNumber(finalTime, u"##0.00"))
        .right(40, 10, formatNumber(r.payment, kAmountPattern))
        .right(53, 12, formatNumber(r.totalPaid, kAmountPattern))
        .right(65, 12, formatNumber(r.totalInterestSavings, kAmountPattern))
        .print(job);

    separator(job);
    job.endLine();
    columnHeadings(job, in);
    separator(job);
    job.endLine();

    job.setCounter(kCounterAtFirstRow);
    // Read once for the thousands of rows of a long schedule.
    const NumberFormat amount(kAmountPattern);
    const NumberFormat year(u"###");
    for (int i = 1; i <= r.viewRowCount; ++i) {
        const ScheduleRow& row = r.schedule[std::size_t(i)];
        Line line;
        if (in.showDates)
            line.at(2, dates.toText(row.date));
        else if (in.view == ScheduleView::Annual)
            line.right(2, 5, QString::number(row.paymentNumber));
        else
            line.right(2, 4, QString::number(row.paymentNumber))
                .right(6, 3, year.format(row.yearNumber));
        line.right(13, 9, amount.format(row.interest))
            .right(25, 9, amount.format(row.principal))
            .right(36, 12, amount.format(row.balance))
            .right(50, 12, amount.format(row.cumulativeInterest))
            .right(65, 12, amount.format(row.cumulativePrincipal))
            .print(job);
        job.addToCounter(1);
        // Tested after the row is counted, so the row that fills a page is followed by the break
        // at once. When that is the last row, the totals open the new page.
        if (job.counter() % job.linesPerPage() == 0)
            pageBreak(job, in);
    }

    separator(job);
    job.endLine();
    // The last row's running figures are the totals, so nothing is summed here. Without payment
    // rows this is row 0.
    const ScheduleRow& last = r.schedule[std::size_t(r.viewRowCount)];
    Line()
        .at(2, QStringLiteral("Total:"))
        .right(36, 12, symbol + formatNumber(last.balance, kAmountPattern))
        .right(50, 12, symbol + formatNumber(last.cumulativeInterest, kAmountPattern))
        .right(65, 12, symbol + formatNumber(last.cumulativePrincipal, kAmountPattern))
        .print(job);
    if (in.lenderRounding) {
        Line()
            .at(2, finalPaymentCaption())
            .right(36, 12, symbol + formatNumber(r.finalPayment, kAmountPattern))
            .print(job);
        // Counted because the blocks below measure their room from the counter.
        job.addToCounter(1);
    }

    int blockLines = 0; // the additional payments block, left off the line counter
    if (!result.additionalBlock.isEmpty()) {
        blockLines = result.listedAdditionalPayments + 4;
        // With the counter at 50, three listed payments make 7 lines and 57 still fits; four make
        // 58 and start a new page.
        if (blockLines + job.counter() > kBlockLimit)
            pageBreak(job, in);
        job.endLine();
        job.printAt(2, result.additionalBlock);
    }
    if (!result.notices.isEmpty()) {
        // blockLines is added because the block above never moved the counter. With the counter at
        // 40 and a block of 7, eight notices give 8 + 2 + 7 + 40 = 57 and stay; a ninth breaks the
        // page.
        if (int(result.notices.size()) + 2 + blockLines + job.counter() > kBlockLimit)
            pageBreak(job, in);
        job.endLine();
        for (const QString& notice : result.notices)
            job.printAt(2, notice);
    }
}

std::optional<PrintDocument> mortgagePrintout(PersonalSettings& settings,
                                              const std::optional<QString>& header,
                                              const MortgagePrintInputs& inputs,
                                              const MortgageFormResult& result,
                                              const ShortDate& dates)
{
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, header);
    if (!job)
        return std::nullopt;
    // The body writes into the job in place, so it has to run before EndPrintJob yields the
    // document.
    printMortgageBody(*job, inputs, result, settings.CurrencySymbol, dates);
    return job->EndPrintJob();
}

} // namespace tv
