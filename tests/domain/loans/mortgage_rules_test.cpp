/*
 * Runs form inputs through calculateMortgage and checks what a reader of the form would get: grid
 * rows, labels, notices, help, graph points and printed pages. A typical test starts from
 * formDefaults, changes a few inputs, calculates, and compares the texts literally, so padding and
 * rounding count as part of the result. Terms typed as text go through termOnLeaving first, which
 * turns them into the years that the calculation takes. Printouts need a second set of inputs
 * beside the result, filled to match the form. usDates supplies the date format wherever one is
 * needed.
 */
#include "domain/loans/mortgage_printout.h"
#include "domain/loans/mortgage_rules.h"

#include "domain/common/short_date.h"
#include "domain/state/personal_settings.h"
#include "support/mortgage_form.h"
#include "support/test_helpers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::figure;
using test::formDefaults;
using test::usDates;

// Finds a row by its grid row number, not by its position in the list. Payment rows start at 1 and
// the rows under them are addressed from viewRowCount: the totals are at viewRowCount + 2, so at
// row 27 for 25 years.
QStringList cells(const MortgageFormResult& r, int gridRow)
{
    for (const ResultGridRow& row : r.calc.allGridRows()) {
        if (row.row == gridRow)
            return row.cells;
    }
    // An absent row gives an empty list. Tests use this to prove that a row was not written; those
    // that index the list with at() rely on the row being there.
    return {};
}

// One mortgage in three forms: by year, by payment, and by payment with dates. The same inputs are
// changed step by step, so each later block keeps the settings of the one before it.
TEST(MortgageForm, DefaultMortgageByYearAndByPayment)
{
    MortgageFormInputs in = formDefaults();
    const MortgageFormResult annual = calculateMortgage(in, usDates());
    ASSERT_EQ(annual.calc.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(annual.engine.viewRowCount, 25);
    EXPECT_EQ(annual.calc.resultCount, 25);
    EXPECT_EQ(annual.calc.gridRowCount, 29); // 25 years + 4
    EXPECT_EQ(annual.firstColumnHeading, QStringLiteral(" Payment  Year"));
    EXPECT_EQ(annual.calc.graphTitle, QStringLiteral("Mortgage balance at start of each Year"));
    EXPECT_EQ(cells(annual, 1).at(0), QStringLiteral("   1"));
    EXPECT_EQ(cells(annual, 25).at(3), QStringLiteral(".00"));
    // Interest and principal of the Total row add up to the AllPayments label: 175,258.22 +
    // 100,000.00 = 275,258.22. That is less than 300 x 917.53 = 275,259.00, because without lender
    // rounding the schedule works to four decimals and only the shown payment is rounded to the
    // cent.
    EXPECT_EQ(cells(annual, 27),
              (QStringList{"Total:", "", "", "$0.00", "$175,258.22", "$100,000.00"}));

    const MortgageLabels& l = annual.labels;
    EXPECT_EQ(l.InDays, QStringLiteral("Normal"));
    // 10.125% a year over 12 payments: 0.10125 / 12 = 0.0084375. On the opening 100,000.00 this
    // gives the first month's interest of 843.75 checked below.
    EXPECT_EQ(l.PeriodicR, QStringLiteral("0.0084375"));
    // The count and the money labels are padded on the left to 12 characters, so a change of width
    // fails here even when the figure is right.
    EXPECT_EQ(l.NumPmtsYear, QStringLiteral("          12"));
    EXPECT_EQ(l.InMonthPI, QStringLiteral("     $917.53"));
    EXPECT_EQ(l.EndMortYear, QStringLiteral("       25.00"));
    EXPECT_EQ(l.AllPayments, QStringLiteral(" $275,258.22"));
    EXPECT_EQ(l.TotSavd, QStringLiteral("       $0.00"));

    in.view = ScheduleView::All;
    const MortgageFormResult all = calculateMortgage(in, usDates());
    EXPECT_EQ(all.engine.viewRowCount, 300);
    // By payment the result count is one more than the 300 rows, while by year it equals the 25
    // rows. The grid keeps its four extra rows in both views: 300 + 4 = 304.
    EXPECT_EQ(all.calc.resultCount, 301);
    EXPECT_EQ(all.calc.gridRowCount, 304);
    EXPECT_EQ(all.firstColumnHeading, QStringLiteral("  Payment   No.  Year"));
    // Payment number in 4, then the year in 8.
    EXPECT_EQ(cells(all, 1).at(0), QStringLiteral("   1       1"));
    // Payment 13 is the first of the second year: (13 - 1) / 12 + 1 = 2.
    EXPECT_EQ(cells(all, 13).at(0), QStringLiteral("  13       2"));
    EXPECT_EQ(cells(all, 1).at(1), QStringLiteral("843.75"));

    // With dates on, the due date replaces both the payment number and the year in the first
    // column, and monthly payments keep the same day of the month.
    in.showDates = true;
    const MortgageFormResult dated = calculateMortgage(in, usDates());
    EXPECT_EQ(dated.firstColumnHeading, QStringLiteral(" Payment  Date"));
    EXPECT_EQ(cells(dated, 1).at(0), QStringLiteral("3/15/2027"));
    EXPECT_EQ(cells(dated, 2).at(0), QStringLiteral("4/15/2027"));
}

TEST(MortgageForm, LabelsOfOtherFrequenciesAndOfALoan)
{
    MortgageFormInputs in = formDefaults();
    in.frequencyIndex = 4; // Biweekly(Acc)
    // The choice is an index, not a number of days: 0 stands for 365.25 and 6 for 360.
    in.daysInYearChoice = 0;
    const MortgageFormResult r = calculateMortgage(in, usDates());
    EXPECT_EQ(r.labels.InDays, QStringLiteral("365.25"));
    EXPECT_EQ(r.labels.NumPmtsYear, QStringLiteral("          26"));
    in.daysInYearChoice = 6;
    EXPECT_EQ(calculateMortgage(in, usDates()).labels.InDays, QStringLiteral("360"));

    // A 45-month loan: months to the final payment, a partial fourth year.
    MortgageFormInputs loan = formDefaults(MortgageMode::PersonalLoan);
    // For a personal loan the typed term is in months, and it is kept in years: 45 / 12 = 3.75.
    // The EndMortYear label turns it back into months, hence 45.00 and not 3.75.
    loan.termYears = termOnLeaving(MortgageMode::PersonalLoan, QStringLiteral("45")).termYears;
    EXPECT_EQ(loan.termYears, figure("3.75"));
    const MortgageFormResult annual = calculateMortgage(loan, usDates());
    EXPECT_EQ(annual.labels.EndMortYear, QStringLiteral("       45.00"));
    EXPECT_EQ(annual.engine.viewRowCount, 4);
    EXPECT_EQ(annual.calc.resultCount, 4);
    // Four rows plus the usual four would make 8, so the sum of rows + 4 does not hold for a
    // schedule as short as this one.
    EXPECT_EQ(annual.calc.gridRowCount, 23);
    EXPECT_EQ(annual.calc.graphTitle,
              QStringLiteral("Personal Loan balance at start of each Year"));

    // A loan of a few months seen by year still has a result to print and draw.
    loan.termYears = termOnLeaving(MortgageMode::PersonalLoan, QStringLiteral("5")).termYears;
    EXPECT_EQ(calculateMortgage(loan, usDates()).calc.resultCount, 1);
}

// Two ways of not finishing: Stopped, when a particular entry is refused with a message of its
// own, and Failed, when the inputs give no schedule and the general message is used. Neither
// leaves rows that could be taken for a result.
TEST(MortgageForm, StopsAndFailures)
{
    MortgageFormInputs in = formDefaults();
    // One year above the limit. The term is set directly here, without termOnLeaving, so the
    // calculation has to hold the 40-year limit by itself.
    in.termYears = Fixed::fromInt(41);
    MortgageFormResult r = calculateMortgage(in, usDates());
    EXPECT_EQ(r.calc.status, CalculationOutcome::Status::Stopped);
    EXPECT_EQ(r.calc.message, (CalculatorMessage{"", "Wrong entry, 40 Years limit."}));
    EXPECT_EQ(r.calc.resultCount, 0);

    in.termYears = Fixed();
    r = calculateMortgage(in, usDates());
    EXPECT_EQ(r.calc.status, CalculationOutcome::Status::Failed);
    EXPECT_EQ(r.calc.message, (CalculatorMessage{"Help", "Wrong entry, try again"}));
    EXPECT_TRUE(r.calc.allGridRows().isEmpty());

    // Nothing borrowed, with or without a rate: the amount is asked for, in its box.
    for (const MortgageMode kind : {MortgageMode::Mortgage, MortgageMode::PersonalLoan}) {
        MortgageFormInputs none = formDefaults(kind);
        none.principal = Fixed();
        r = calculateMortgage(none, usDates());
        EXPECT_EQ(r.calc.status, CalculationOutcome::Status::Stopped);
        EXPECT_EQ(r.calc.message, missingPrincipalMessage(kind));
        // refusedInput names the box to go back to, and here it is the principal for both kinds of
        // loan.
        EXPECT_EQ(r.calc.refusedInput, kMortgagePrincipal);
        EXPECT_TRUE(r.calc.allGridRows().isEmpty());
        EXPECT_EQ(r.calc.resultCount, 0);
    }
    EXPECT_EQ(missingPrincipalMessage(MortgageMode::PersonalLoan).text,
              QStringLiteral("Principal amount missing. Type the amount of the loan."));

    // An interest-free car loan: 20,000.00 over 48 months is 416.67 a month, no interest.
    MortgageFormInputs car = formDefaults(MortgageMode::PersonalLoan);
    // At a zero rate the annuity formula would divide zero by zero, so the payment has to be the
    // principal over the number of payments: 20,000 / 48 = 416.666..., shown as 416.67. The total
    // is still 20,000.00 and not 48 x 416.67 = 20,000.16.
    car.rate = Fixed();
    r = calculateMortgage(car, usDates());
    ASSERT_EQ(r.calc.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(r.labels.InMonthPI, QStringLiteral("     $416.67"));
    EXPECT_EQ(r.labels.AllPayments, QStringLiteral("  $20,000.00"));
    EXPECT_EQ(cells(r, 6).at(4), QStringLiteral("$0.00")); // the Total row's interest
}

// What leaving the term box does to the typed text: a term over the limit is cut to the limit and
// reported, and the box text is rewritten, padded on the left to 16 characters.
TEST(MortgageForm, TermBoxLimits)
{
    struct Case {
        const char* name;
        MortgageMode kind;
        const char* typed;
        const char* message; // empty: none
        const char* years;
        const char* box;
    };
    // The limit is the same for both kinds, 480 months being 40 years. 13 months become 13 / 12 =
    // 1.0833 at four decimals, and 1.0833 x 12 = 12.9996, so the box must not show a cut-off 12.
    // The twenty nines exceed a 64-bit integer and must still end at the limit instead of wrapping
    // round or reading as nothing.
    const Case cases[] = {
        {"40 years", MortgageMode::Mortgage, "40", "", "40", "              40"},
        {"45 years", MortgageMode::Mortgage, "45", "Wrong entry, 40 Years limit.", "40",
         "              40"},
        {"480 months", MortgageMode::PersonalLoan, "480", "", "40", "             480"},
        {"500 months", MortgageMode::PersonalLoan, "500", "Wrong entry, 480 Month limit.", "40",
         "             480"},
        {"13 months keep their months", MortgageMode::PersonalLoan, "13", "", "1.0833",
         "              13"},
        {"digits without end", MortgageMode::Mortgage, "99999999999999999999",
         "Wrong entry, 40 Years limit.", "40", "              40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TermEntry e = termOnLeaving(c.kind, QString::fromLatin1(c.typed));
        EXPECT_EQ(e.limitMessage.has_value(), *c.message != '\0');
        // The check above does not end the test when it fails, so the message is read only if
        // there is one.
        if (e.limitMessage) {
            EXPECT_EQ(e.limitMessage->title, QStringLiteral("Help"));
            EXPECT_EQ(e.limitMessage->text, QString::fromLatin1(c.message));
        }
        EXPECT_EQ(e.termYears, figure(c.years));
        EXPECT_EQ(e.boxText, QString::fromLatin1(c.box));
    }
    // A part of a year counts as a whole one: a term of 3.75 years has payments in a fourth year,
    // which can take an additional payment too.
    EXPECT_EQ(additionalPaymentYears(figure("3.75")), 4);
    EXPECT_EQ(additionalPaymentYears(figure("25")), 25);
}

// Amounts are indexed by year, starting at 1. What was entered and what was applied differ here:
// the grid makes room for the first, while the block lists only the second.
TEST(MortgageForm, AdditionalPaymentsBlockListsWhatWasApplied)
{
    MortgageFormInputs in = formDefaults();
    in.options.AdditionalPayments[1].amount = figure("200000"); // larger than the balance
    in.options.AdditionalPayments[3].amount = figure("1000");
    // The count is a stored field that has to be set after the amounts. It counts what was
    // entered, so the refused 200,000 is in it as well.
    in.options.AdditionalPaymentCount = countAdditionalPayments(in.options, 25);
    EXPECT_EQ(in.options.AdditionalPaymentCount, 2);
    const MortgageFormResult r = calculateMortgage(in, usDates());
    const int rows = r.engine.viewRowCount;
    // The usual 4 extra rows, 2 for the amounts entered, and 4 more for the block. The sum uses
    // the 2 entered and not the 1 listed, so the refused amount leaves an empty row at the end.
    EXPECT_EQ(r.calc.gridRowCount, rows + 4 + 2 + 4);
    EXPECT_EQ(cells(r, rows + 4), (QStringList{"Additional ", "Payments  ", "Applied  "}));
    // The heading is at rows + 4 and the first listed amount two rows below it. Year 1 was refused
    // and takes no place in the list, so year 3 comes first.
    EXPECT_EQ(cells(r, rows + 6), (QStringList{"Year    3", "", "1,000.00"}));
    EXPECT_TRUE(cells(r, rows + 7).isEmpty());
    EXPECT_EQ(r.listedAdditionalPayments, 1);
    EXPECT_EQ(r.additionalBlock,
              QStringLiteral(
                  "Additional  Payments     Applied\r\n\r\n Year     3              1,000.00\r\n"));

    // Erased: no block.
    in.options.clearAdditionalPayments();
    const MortgageFormResult none = calculateMortgage(in, usDates());
    EXPECT_TRUE(none.additionalBlock.isEmpty());
    EXPECT_TRUE(cells(none, none.engine.viewRowCount + 4).isEmpty());
}

TEST(MortgageForm, UnusualResultsAreSaidInWords)
{
    // 2 Weeks at 360 days leaves a balance after the 650th payment, and 200,000 in year 5 is
    // more than is owed.
    MortgageFormInputs in = formDefaults();
    // Index 2 is 2 Weeks, with 26 payments a year, so the 25-year term ends at payment 25 x 26 =
    // 650 even though something is still owed.
    in.frequencyIndex = 2;
    in.daysInYearChoice = 6;
    in.options.AdditionalPayments[5].amount = figure("200000");
    in.options.AdditionalPaymentCount = 1;
    in.view = ScheduleView::All;
    const MortgageFormResult r = calculateMortgage(in, usDates());
    ASSERT_EQ(r.calc.status, CalculationOutcome::Status::Done);
    // The balance left over comes before the refused amounts, and the printout below keeps that
    // order.
    EXPECT_EQ(r.notices,
              (QStringList{"Balance remaining after the last payment: $8,153.31",
                           "Not applied: year 5, $200,000.00, at or above the balance owed"}));
    const int rows = r.engine.viewRowCount;
    EXPECT_EQ(cells(r, rows + 2).at(3), QStringLiteral("$8,153.31"));
    // This row exists only because a balance is left. It takes rows + 3 and pushes the additional
    // payments block from rows + 4 to rows + 5.
    EXPECT_EQ(cells(r, rows + 3), (QStringList{"Still owing:", "", "", "$8,153.31"}));
    // The additional payments block moves down a row; nothing was applied, so it lists none.
    EXPECT_EQ(cells(r, rows + 5).at(0), QStringLiteral("Additional "));
    EXPECT_TRUE(cells(r, rows + 7).isEmpty());
    // The usual 4, 1 for the Still owing row, 1 for the amount entered though not applied, and 4
    // for the block.
    EXPECT_EQ(r.calc.gridRowCount, rows + 4 + 1 + 1 + 4);

    PersonalSettings settings;
    settings.CurrencySymbol = QStringLiteral("$");
    MortgagePrintInputs print;
    print.view = in.view;
    const auto document
        = mortgagePrintout(settings, QStringLiteral("Our house"), print, r, usDates());
    ASSERT_TRUE(document.has_value());
    const QStringList lines = document->toText().split(u'\n');
    const qsizetype at
        = lines.indexOf(QStringLiteral(" Balance remaining after the last payment: $8,153.31"));
    // indexOf gives -1 for a missing line. Requiring more than 0 also makes the look at the line
    // before it, at - 1, valid.
    ASSERT_GT(at, 0) << document->toText().toStdString();
    EXPECT_EQ(lines.at(at + 1),
              QStringLiteral(" Not applied: year 5, $200,000.00, at or above the balance owed"));
    EXPECT_TRUE(lines.at(at - 1).trimmed().isEmpty());

    // A year beyond the plan's end, and the default mortgage, which has nothing to say.
    in.daysInYearChoice = 1;
    in.frequencyIndex = 4;
    // One amount is exchanged for another, so the stored count of 1 remains true. The accelerated
    // plan is paid off before year 22, which gives a different reason from that of an amount above
    // the balance.
    in.options.AdditionalPayments[5].amount = Fixed();
    in.options.AdditionalPayments[22].amount = figure("300");
    const MortgageFormResult early = calculateMortgage(in, usDates());
    EXPECT_EQ(early.notices,
              QStringList{"Not applied: year 22, $300.00, paid off before that year"});
    EXPECT_TRUE(calculateMortgage(formDefaults(), usDates()).notices.isEmpty());
}

TEST(MortgageForm, LoanOfFiveMonthsPaysTheAnnuity)
{
    // From a term of 0.4167 years the loan paid 52,268.30, left $20.77 and claimed
    // "Total interest savings $20.91" against itself.
    MortgageFormInputs in = formDefaults(MortgageMode::PersonalLoan);
    in.principal = figure("250000");
    in.rate = figure("18");
    // 5 / 12 is 0.4167 at four decimals, and 0.4167 x 12 = 5.0004 payments. The annuity must use
    // exactly 5: 250,000 x 0.015 / (1 - 1.015^-5) = 52,272.33.
    in.termYears = termOnLeaving(MortgageMode::PersonalLoan, QStringLiteral("5")).termYears;
    const MortgageFormResult r = calculateMortgage(in, usDates());
    ASSERT_EQ(r.calc.status, CalculationOutcome::Status::Done);
    EXPECT_EQ(r.labels.InMonthPI, QStringLiteral("  $52,272.33"));
    EXPECT_EQ(r.labels.EndMortYear, QStringLiteral("        5.00"));
    EXPECT_EQ(r.labels.TotSavd, QStringLiteral("       $0.00"));
    EXPECT_TRUE(r.notices.isEmpty());
}

TEST(MortgageForm, GraphPointsOfTheDefaultMortgage)
{
    MortgageFormInputs in = formDefaults();
    in.view = ScheduleView::All;
    const MortgageFormResult r = calculateMortgage(in, usDates());
    // The principal is passed beside the result because schedule rows hold the balance after a
    // payment, and the first point is the balance before any.
    const GraphPoints points = mortgagePoints(mortgageGraphInput(r, in.principal));
    // The principal, then the balances after payments 12, 24, ..., 288.
    ASSERT_EQ(points.count, 25);
    EXPECT_DOUBLE_EQ(points.values.at(0), 100000.0);
    EXPECT_DOUBLE_EQ(points.values.at(1), r.engine.schedule[12].balance.toDouble());
    // Points are balances at the start of a year, even when the view is by payment. The 25th is
    // the balance after payment 24 x 12 = 288, and the zero after payment 300 is not drawn.
    EXPECT_DOUBLE_EQ(points.values.at(24), r.engine.schedule[288].balance.toDouble());
    EXPECT_EQ(points.labels.at(24), QStringLiteral("25"));
}

TEST(MortgageForm, HelpTexts)
{
    const QString mortgage = mortgageHelpText(MortgageMode::Mortgage);
    EXPECT_TRUE(mortgage.startsWith(QStringLiteral(
        "To change any pre-programmed number, click on yellow box, type in your own, then "
        "'Calculate'. Results shown in white cells.  Read 'How to Use the Program' for "
        "details.\r\n\r\n"
        "100,000.00\r\n\r\n\r\n        10\r\n\r\n\r\n\r\n        25\r\n\r\n\r\n")));
    EXPECT_TRUE(mortgage.endsWith(QStringLiteral(
        "Show payments. Click option to show All payments or just the Annual totals.\r\n\r\n")));
    const QString loan = mortgageHelpText(MortgageMode::PersonalLoan);
    EXPECT_TRUE(loan.contains(QStringLiteral(
        "Monthly.   Normally all Loans are based on one payment each month during the\r\n"
        "               payback period.\r\n\r\n")));
    // Counting the line ends pins the layout of the whole text without spelling it out, so an
    // added or lost line anywhere fails here.
    EXPECT_EQ(loan.count(QStringLiteral("\r\n")), 29);
}

// One printed page set. term is the text as typed, in years for a mortgage and in months for a
// loan; frequency is an index into the frequency list.
struct PrintoutCase {
    const char* golden;
    MortgageMode kind;
    ScheduleView view;
    bool dates;
    const char* term;
    int frequency;
    int fontChoice;
};

TEST(MortgagePrintout, MatchesGoldenText)
{
    const PrintoutCase cases[] = {
        // 25 year rows fit one page.
        {"mortgage-annual-one-page.txt", MortgageMode::Mortgage, ScheduleView::Annual, false, "25",
         0, 2},
        // Rows 1 to 29 fill page one (counter 24 + 29 = 53), 46 rows a page after that; the
        // block of additional payments goes to a new page when it would pass line 57.
        {"loan-all-view-block-on-third-page.txt", MortgageMode::PersonalLoan, ScheduleView::All,
         false, "121", 0, 2},
        {"mortgage-biweekly-dates-courier.txt", MortgageMode::Mortgage, ScheduleView::All, true,
         "1", 4, 1},
    };
    for (const PrintoutCase& c : cases) {
        SCOPED_TRACE(c.golden);
        MortgageFormInputs in = formDefaults(c.kind);
        const TermEntry term = termOnLeaving(c.kind, QString::fromLatin1(c.term));
        in.termYears = term.termYears;
        in.view = c.view;
        in.showDates = c.dates;
        in.frequencyIndex = c.frequency;
        // Only the loan gets additional payments, so only its golden text covers their block. The
        // count is set by hand and must match the two amounts.
        if (c.kind == MortgageMode::PersonalLoan) {
            in.options.AdditionalPayments[2].amount = figure("150");
            in.options.AdditionalPayments[4].amount = figure("25.5");
            in.options.AdditionalPaymentCount = 2;
        }
        const MortgageFormResult result = calculateMortgage(in, usDates());
        ASSERT_EQ(result.calc.status, CalculationOutcome::Status::Done);

        PersonalSettings settings;
        settings.PrinterFontChoice = c.fontChoice;
        settings.CurrencySymbol = QStringLiteral("$");
        // The printout is not given the form inputs, only this second set and the result. The two
        // must describe the same form, or the page would head one loan's figures with another's
        // terms.
        MortgagePrintInputs print;
        print.kind = c.kind;
        print.principal = in.principal;
        print.rate = in.rate;
        // The text left in the box, not the years: the loan prints its 121 months, where the
        // stored term is a fraction of years.
        print.termText = term.boxText;
        print.compoundingText = compoundingTexts().at(in.compoundingIndex);
        print.frequencyText = frequencyTexts().at(in.frequencyIndex);
        print.view = c.view;
        print.showDates = c.dates;
        const auto document
            = mortgagePrintout(settings, QStringLiteral("Our house"), print, result, usDates());
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(
            document->toText().toStdString(),
            test::golden(QStringLiteral("loans/") + QString::fromLatin1(c.golden)).toStdString());
    }

    PersonalSettings settings;
    // Without a heading text there is no document, even though the calculation itself succeeded.
    EXPECT_FALSE(mortgagePrintout(settings, std::nullopt, MortgagePrintInputs{},
                                  calculateMortgage(formDefaults(), usDates()), usDates()));
}

// The payment rows are written when the grid reads them; the bound of each column holds every
// text of it, or the grid would keep a column too narrow for a figure.
TEST(MortgageForm, EveryPaymentRowTextIsWithinItsColumnsBound)
{
    struct Case {
        const char* name;
        MortgageMode kind;
        ScheduleView view;
        const char* principal;
        int frequency;
        int years;
        bool showDates;
    };
    // The cases stretch the texts both ways: 40 years of weekly payments on nearly 100 million for
    // long figures and four-digit payment numbers, a loan of 7.50 for amounts under one, and dates
    // for a first column with other characters.
    const Case cases[] = {
        {"default by year", MortgageMode::Mortgage, ScheduleView::Annual, "100000", 0, 25, false},
        {"weekly for 40 years", MortgageMode::Mortgage, ScheduleView::All, "99999999.99", 3, 40,
         false},
        {"a small loan by payment", MortgageMode::PersonalLoan, ScheduleView::All, "7.5", 0, 4,
         false},
        {"by payment with dates", MortgageMode::Mortgage, ScheduleView::All, "100000", 0, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MortgageFormInputs in = formDefaults(c.kind);
        in.view = c.view;
        in.principal = test::fx(c.principal);
        in.frequencyIndex = c.frequency;
        in.termYears = Fixed::fromInt(c.years);
        in.showDates = c.showDates;
        const MortgageFormResult r = calculateMortgage(in, usDates());
        ASSERT_EQ(r.calc.status, CalculationOutcome::Status::Done);
        // Rows are asked for by an index from 0, while firstRow is the grid row of index 0, so
        // index i is grid row i + 1.
        const LazyRows& rows = r.calc.lazyRows;
        ASSERT_EQ(rows.firstRow, 1);
        ASSERT_EQ(rows.count, r.engine.viewRowCount);
        ASSERT_EQ(rows.bounds.size(), kMortgageGridColumns);
        std::vector<int> longest(kMortgageGridColumns, 0);
        for (int i = 0; i < rows.count; ++i) {
            const QStringList cells = rows.cells(i);
            ASSERT_EQ(cells.size(), kMortgageGridColumns);
            for (int col = 0; col < kMortgageGridColumns; ++col) {
                const TextBound& bound = rows.bounds[col];
                longest[std::size_t(col)]
                    = std::max(longest[std::size_t(col)], int(cells[col].size()));
                ASSERT_FALSE(bound.characters.isEmpty());
                EXPECT_LE(cells[col].size(), bound.length) << i << ' ' << col;
                // Length alone does not bound a column's width, since characters differ in width.
                // The set must therefore hold every character that occurs in the column.
                for (const QChar ch : cells[col])
                    ASSERT_TRUE(bound.characters.contains(ch)) << i << ' ' << col;
            }
        }
        // The bounds are the longest texts themselves, so no column is widened for nothing.
        for (int col = 0; col < kMortgageGridColumns; ++col)
            EXPECT_EQ(rows.bounds[col].length, longest[std::size_t(col)]) << col;
    }
}

} // namespace
} // namespace tv
