/*
 * Lays out the comparison of loan plans as fixed-column print lines. The body writes the title,
 * the form's inputs and the column headings straight to the print job, then two lines for each
 * plan and the notes. Figures and headings go through the same width table, which keeps them
 * aligned. The wrapper opens the job first, since a cancelled start must end before anything is
 * printed, and closes it after the body.
 */
#include "domain/loans/plan_printout.h"

#include "domain/common/number_format.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"

namespace tv {

namespace {
// The fields of a plan's figure line, right-aligned, from column 2 to column 75: payment,
// payments, time to the final payment, final payment date, total paid, total interest and
// interest saved.
constexpr int kWidths[] = {10, 9, 9, 11, 12, 12, 11};
constexpr int kFields = int(std::size(kWidths));

// Joins the texts into one line by padding each to its width in kWidths. A short list leaves its
// last fields blank and texts beyond the seventh are dropped, so a text's position alone decides
// its column.
QString fields(const QStringList& texts)
{
    QString line;
    for (int i = 0; i < kFields; ++i)
        line += RightAlign(i < texts.size() ? texts[i] : QString(), kWidths[i]);
    return line;
}

void separator(PrintJob& job)
{
    job.printAt(2, QString(75, u'_'));
}

// Three stacked lines of headings and a rule, four lines in all. Each list must keep the field
// order of the figures, with empty strings holding the places that have no word on that line.
void headings(PrintJob& job, bool loan)
{
    job.printAt(2,
                fields({QString(), QStringLiteral("No. of"),
                        loan ? QStringLiteral("Months to") : QStringLiteral("Years to"),
                        QStringLiteral("Final"), QStringLiteral("Total"), QStringLiteral("Total"),
                        QStringLiteral("Interest")}));
    job.printAt(2,
                fields({QStringLiteral("Payment"), QStringLiteral("payments"),
                        QStringLiteral("final"), QStringLiteral("payment"), QStringLiteral("paid"),
                        QStringLiteral("interest"), QStringLiteral("saved vs")}));
    job.printAt(2,
                fields({QString(), QString(), QStringLiteral("payment"), QStringLiteral("date"),
                        QString(), QString(), QStringLiteral("Monthly")}));
    separator(job);
}
} // namespace

void printPlanComparisonBody(PrintJob& job, const PlanPrintInputs& in, const PlanTable& table,
                             const QString& symbol)
{
    const bool loan = in.kind == MortgageMode::PersonalLoan;
    job.printAt(26, QStringLiteral("Payment Plans Compared"));
    separator(job);
    job.endLine();
    job.printAt(2,
                loan ? QStringLiteral("Principal amount of the loan:")
                     : QStringLiteral("Principal amount of mortgage:"),
                true);
    job.printAt(34, symbol + formatNumber(in.principal, u"####,,##0.00"));
    job.printAt(2, QStringLiteral("Annual interest rate:"), true);
    job.printAt(34, formatNumber(in.rate, u"##0.000") + QStringLiteral("%"));
    job.printAt(2,
                loan ? QStringLiteral("Payback period in months:")
                     : QStringLiteral("Amortization period in years:"),
                true);
    job.printAt(34, in.termText.trimmed());
    job.printAt(2, QStringLiteral("Interest compounding:"), true);
    job.printAt(34, in.compoundingText.trimmed());
    job.printAt(2, QStringLiteral("Days in year:"), true);
    job.printAt(34, in.daysInYear);
    job.endLine();
    headings(job, loan);
    job.endLine();
    // The lines above were printed without being counted: title, rule and blank (3), five inputs
    // and a blank (6), four lines of headings and a blank (5), 14 in all. Adding or removing a
    // line above means changing this number.
    job.addToCounter(14);

    // The grid's row: the plan, then its figures; without the date column the date field
    // stays blank.
    const bool dates = table.headings.size() == 8;
    const auto again = [loan](PrintJob& j) { headings(j, loan); };
    for (const QStringList& row : table.rows) {
        QStringList figures = row.mid(1);
        // Eight headings are the plan, six figures and the date. With seven, the total paid sits
        // at index 3 once the name is removed, so an empty text goes in there and moves the totals
        // under their own headings.
        if (!dates)
            figures.insert(3, QString());
        job.printAt(2, row.value(0));
        job.printAt(2, fields(figures));
        // The name and its figures are counted as one block of two lines, with the headings handed
        // over for a new page.
        job.endBlock(2, again);
    }
    separator(job);
    for (const QString& note : table.notes) {
        job.printAt(2, note);
        job.endBlock(1);
    }
}

std::optional<PrintDocument> planComparisonPrintout(PersonalSettings& settings,
                                                    const std::optional<QString>& header,
                                                    const PlanPrintInputs& inputs,
                                                    const PlanTable& table)
{
    std::optional<PrintJob> job = PrintJob::startPrintout(settings, header);
    if (!job)
        return std::nullopt;
    printPlanComparisonBody(*job, inputs, table, settings.CurrencySymbol);
    return job->EndPrintJob();
}

} // namespace tv
