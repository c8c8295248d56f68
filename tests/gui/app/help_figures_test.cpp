// The worked figures of the help documents are the program's own: each case works a figure
// out with the program's arithmetic, formats it as the documents write it, and finds it there.
#include "domain/calculators/capital_required.h"
#include "domain/calculators/compound_growth.h"
#include "domain/calculators/plan_401k.h"
#include "domain/calculators/retirement_income.h"
#include "domain/calculators/savings_growth.h"
#include "domain/calculators/year_savings.h"
#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/loans/amortization.h"
#include "domain/loans/debt_free.h"
#include "domain/networth/net_worth_file.h"
#include "domain/networth/net_worth_session.h"
#include "domain/portfolio/portfolio_file.h"
#include "domain/portfolio/portfolio_tables.h"
#include "domain/reports/annual_return.h"
#include "domain/reports/current_value.h"
#include "domain/state/net_worth_values.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QFile>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

namespace tv {
namespace {

// Returns a document's source, markup included. A file that cannot be opened is recorded as a
// failure and gives an empty text, so each quotation looked for in it fails as well.
QString helpDocument(const char* name)
{
    QFile file(QStringLiteral(TV_HELP_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

using test::figure;

// "122,346" for 122,345.87: the documents round their worked figures to whole units...
QString whole(Fixed value)
{
    return formatNumber(value.toDouble(), u"####,,##0");
}
// ... or give them to the cent where the window shows that figure itself.
QString cents(Fixed value)
{
    // Both decimals are written even when they are zero, as in "40,000.00".
    return formatNumber(value, u"####,,##0.00");
}

// A figure in two forms: computed comes from the program, quoted is the text expected in the
// document. The description serves only the failure messages.
struct Quoted {
    const char* what;
    const char* document;
    QString computed;
    const char* quoted;
};

// Ties each quotation at both ends. A change in the arithmetic fails the first check, and an edit
// of the document fails the second, so the two can only change together. The search runs over the
// source, so a figure must stand there unbroken by tags. Failures do not stop the loop, and each
// stale figure is reported in one run.
void expectQuoted(const std::vector<Quoted>& cases)
{
    for (const Quoted& c : cases) {
        EXPECT_EQ(c.computed.toStdString(), c.quoted) << c.what;
        EXPECT_TRUE(helpDocument(c.document).contains(QLatin1String(c.quoted)))
            << c.document << " does not quote " << c.quoted << " (" << c.what << ")";
    }
}

TEST(HelpFigures, TheSamplePortfolioAtTwentyAShare)
{
    std::optional<PortfolioTables> sample
        = readPortfolioFile(QStringLiteral(TV_SAMPLES_DIR "/DtaSampl.KXS"));
    ASSERT_TRUE(sample.has_value());
    // Funds fill the rows from 1 on, and column 2 is the price. Every fund gets the price of 20
    // that the guide's example uses.
    for (int f = 1; f <= sample->FundCount; ++f)
        sample->FundTotals[std::size_t(f)][2] = Fixed::fromInt(20);
    ASSERT_EQ(calculateCurrentPrices(*sample), PricesCheck::Ok);
    const auto& totals = sample->FundTotals[kTotalsRow];
    const auto& cedar = sample->FundTotals[1];
    // The figures follow from each other: 3,311.2870 shares at 20 are 66,225.74, less the book
    // cost of 51,425.80 is a gain of 14,799.94, and that is 28.78% of the book cost.
    expectQuoted({
        {"shares held", "howto.html", formatNumber(totals[0], u"####,,##0.0000"), "3,311.2870"},
        {"book cost", "howto.html", cents(totals[1]), "51,425.80"},
        {"current total", "howto.html", cents(totals[3]), "66,225.74"},
        {"gain", "howto.html", cents(totals[4]), "14,799.94"},
        {"gain per cent", "howto.html", cents(totals[5]) + u'%', "28.78%"},
        {"Cedar Ridge gain per cent", "howto.html", cents(cedar[5]) + u'%', "58.97%"},
        {"Cedar Ridge book cost", "howto.html", cents(cedar[1]), "11,964.00"},
    });
}

TEST(HelpFigures, TheAnnualReturnOfTheSampleAndTheExamples)
{
    std::optional<PortfolioTables> sample
        = readPortfolioFile(QStringLiteral(TV_SAMPLES_DIR "/DtaSampl.KXS"));
    ASSERT_TRUE(sample.has_value());
    for (int f = 1; f <= sample->FundCount; ++f)
        sample->FundTotals[std::size_t(f)][2] = Fixed::fromInt(20);
    ASSERT_EQ(calculateCurrentPrices(*sample), PricesCheck::Ok);
    // A fixed locale keeps the reading of dates independent of the machine's settings.
    const ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    // The closing date is fixed as well; with today's date the annual returns would drift away
    // from the quoted ones.
    const AnnualReturnsOutcome outcome = computeAnnualReturns(*sample, dates, QDate(2025, 12, 31));
    ASSERT_TRUE(outcome.returns.has_value());
    const auto shown = [](const MoneyWeightedReturn& rate) {
        return returnText(rate) + u' ' + returnBasisText(rate);
    };
    // Money paid in is negative and money received positive. The span is 1,096 days because 2020
    // is a leap year, and 1.5 to the power 365/1096 gives 14.46%, where an exact cube root would
    // give 14.47%.
    const MoneyWeightedReturn threeYears
        = xirr({{QDate(2020, 1, 1), -1000}, {QDate(2023, 1, 1), 1500}});
    // Less than a year is not scaled up: 100 gained on 2,000 is shown as 5.00% for the 182 days,
    // not as the 10% or so it would make in a year.
    const MoneyWeightedReturn halfAYear
        = xirr({{QDate(2024, 2, 1), -2000}, {QDate(2024, 8, 1), 2100}});
    // Returns are counted from 0 and table rows from 1, so funds[0] and FundTotals[1] are the same
    // fund.
    expectQuoted({
        {"Cedar Ridge's annual return", "howto.html", returnText(outcome.returns->funds[0].rate),
         "7.58%"},
        {"Cedar Ridge's gain per cent", "howto.html", cents(sample->FundTotals[1][5]) + u'%',
         "58.97%"},
        {"the portfolio's annual return", "howto.html", shown(outcome.returns->total.rate),
         "3.89% a year"},
        {"1,000 grown to 1,500 in three years", "howto.html", shown(threeYears), "14.46% a year"},
        {"2,000 grown to 2,100 in 182 days", "howto.html",
         returnText(halfAYear) + QStringLiteral(" for ") + returnBasisText(halfAYear),
         "5.00% for 182 days"},
    });
}

TEST(HelpFigures, TheSampleNetWorthStatement)
{
    NetWorthValues values;
    ASSERT_TRUE(loadNetWorthFile(values, QStringLiteral(TV_SAMPLES_DIR "/NetSampl.KXW"),
                                 QStringLiteral("NetSampl.KXW")));
    PersonalSettings settings;
    NetWorthSession session(values, settings);
    // The totals quoted below are read from values after this step, which works them out through
    // the session. Net worth is assets less liabilities: 523,326.15 - 228,034.60 = 295,291.55.
    session.CalculateSheets();
    expectQuoted({
        {"total assets", "howto.html", cents(values.TotalAssets), "523,326.15"},
        {"total liabilities", "howto.html", cents(values.TotalLiabilities), "228,034.60"},
        {"net worth", "howto.html", cents(values.NetWorthTotal), "295,291.55"},
    });
}

// Planning your Savings: the value at the end of the last year, from the lump sum, the annual
// amount, the rate, the years, the inflation and the increase of the amount.
QString savingsValue(const char* lumpSum, const char* annual, const char* rate, const char* years,
                     const char* inflation = "0", const char* increase = "0")
{
    // The inputs are filled by position, so their order here has to match the members of
    // SavingsInputs.
    const SavingsInputs inputs{figure(lumpSum), figure(annual),    figure(rate),
                               figure(years),   figure(inflation), figure(increase)};
    return whole(growSavings(inputs).totals()[SavingsColumn::Value]);
}

TEST(HelpFigures, SavingsGrowth)
{
    // Each amount is paid in at the start of its year. For 30 years at 8%, payments at the year's
    // end would come to 113,283.21; one more year of growth, times 1.08, makes 122,345.87, quoted
    // as 122,346. A lump sum simply grows: 10,000 times 1.08 to the power 30 is 100,627.
    expectQuoted({
        {"1,000 a year at 8% for 30 years", "getrich.html", savingsValue("0", "1000", "8", "30"),
         "122,346"},
        {"the same in the guide", "howto.html", savingsValue("0", "1000", "8", "30"), "122,346"},
        {"for 40 years", "getrich.html", savingsValue("0", "1000", "8", "40"), "279,781"},
        {"starting ten years later", "getrich.html", savingsValue("0", "1000", "8", "20"),
         "49,423"},
        {"raised 3% a year", "getrich.html", savingsValue("0", "1000", "8", "30", "0", "3"),
         "164,925"},
        {"in today's money at 3% inflation", "getrich.html",
         savingsValue("0", "1000", "8", "30", "3"), "66,800"},
        {"a lump sum at 8%", "getrich.html", savingsValue("10000", "0", "8", "30"), "100,627"},
        {"a lump sum at 7%", "getrich.html", savingsValue("10000", "0", "7", "30"), "76,123"},
    });
    // Interest within the year is simple: the first 100 earns twelve months and the last earns
    // one, 78 months in all at 0.50 each. That adds 39 to the 1,200 paid in.
    const YearAmountResult monthly
        = yearAmount(figure("100"), figure("6"), InvestmentFrequency::Monthly);
    ASSERT_TRUE(monthly.YearAmount.has_value());
    expectQuoted({{"100 a month at 6%", "howto.html", cents(*monthly.YearAmount), "1,239.00"}});
}

TEST(HelpFigures, TheMortgageWindowsStartingFigures)
{
    // 100,000.00 at 10.125 % over 25 years, monthly compounding.
    const auto mortgage = [](PaymentFrequency frequency) {
        // Only the frequency differs between the two loans, so the savings of the biweekly one
        // come from its payments alone.
        AmortizationInputs inputs;
        inputs.principal = Fixed::fromInt(100000);
        inputs.rate = figure("10.125");
        inputs.termYears = Fixed::fromInt(25);
        inputs.frequency = frequency;
        inputs.view = ScheduleView::All;
        return calculateAmortization(inputs);
    };
    const AmortizationResult monthly = mortgage(PaymentFrequency::Monthly);
    const AmortizationResult biweekly = mortgage(PaymentFrequency::BiweeklyAcc);
    ASSERT_TRUE(monthly.ok());
    ASSERT_TRUE(biweekly.ok());
    // What is paid beyond the amount borrowed: 275,258 - 100,000 = 175,258 in whole units.
    const Fixed monthlyInterest = monthly.totalPaid - Fixed::fromInt(100000);
    for (const char* document : {"howto.html", "getrich.html"})
        expectQuoted({
            {"monthly payment", document, cents(monthly.payment), "917.53"},
            {"interest over the term", document, whole(monthlyInterest), "175,258"},
        });
    // A biweekly payment is about half a monthly one, but 26 of them a year equal thirteen monthly
    // payments, which is why that loan ends early.
    expectQuoted({
        {"paid over the term", "howto.html", whole(monthly.totalPaid), "275,258"},
        {"biweekly payment", "howto.html", cents(biweekly.payment), "458.76"},
    });
    // "after about 18 1/2 years, saving some 54,000".
    EXPECT_NEAR(biweekly.yearsToFinalPayment, 18.5, 0.1);
    // The guide gives these two in round words, so they are compared within a margin and not as
    // quoted text.
    EXPECT_NEAR(biweekly.totalInterestSavings.toDouble(), 54000, 500);
    // 25 years of 12 payments.
    EXPECT_EQ(monthly.lastPayment, 300);

    // Debt-free after 15 years with monthly payments.
    MortgageFormInputs form;
    form.principal = Fixed::fromInt(100000);
    form.rate = figure("10.125");
    form.termYears = Fixed::fromInt(25);
    // The answer is the amount on top of the regular payment: 917.53 + 164.74 = 1,082.27 a month
    // clears the same loan in 15 years.
    const DebtFreeAnswer fifteen
        = solveDebtFree(form, comparisonPlans(false).at(0), Fixed::fromInt(15));
    ASSERT_TRUE(fifteen.found());
    expectQuoted({{"extra for 15 years", "howto.html", cents(fifteen.extra), "164.74"}});
}

TEST(HelpFigures, CapitalRequiredAndCompoundGrowth)
{
    const CalculatorResult capital = capitalRequired(
        {Fixed::fromInt(500000), Fixed::fromInt(8), Fixed::fromInt(30)}, QStringLiteral("$"));
    // Guards the row read below; an index past the end would not be reported as a test failure.
    ASSERT_GE(capital.growthTable.size(), 2u);
    // This is the savings calculation turned round: 1 a year grows to about 122.346 in 30 years at
    // 8%, and 500,000 divided by that is 4,087.
    for (const char* document : {"howto.html", "getrich.html"})
        expectQuoted(
            {{"500,000 in 30 years at 8%", document, whole(capital.growthTable[1][2]), "4,087"}});

    // Shared by the calls of the lambda, which add one comparison each and use only the rate of
    // the step just added.
    CompoundComparisons comparisons;
    const auto rate = [&](int cost, int value, int years) {
        const CompoundStep step = comparisons.add(
            {Fixed::fromInt(cost), Fixed::fromInt(value), Fixed::fromInt(years), QString()},
            QStringLiteral("$"));
        // The rate is a fraction, so it is multiplied by 100 for display. Doubling in 5 years is
        // the fifth root of 2 less 1, 0.148698, shown as 14.8698%.
        return formatNumber(step.rate * 100, u"##0.0000") + u'%';
    };
    expectQuoted({
        {"doubled in 5 years", "getrich.html", rate(1000, 2000, 5), "14.8698%"},
        {"doubled in 5 years", "howto.html", rate(1000, 2000, 5), "14.8698%"},
        {"a house over 20 years", "howto.html", rate(25000, 200000, 20), "10.9569%"},
    });
}

TEST(HelpFigures, PlanningA401kAndARetirementIncome)
{
    // The inputs go by position. Contributions of 5% and 4% on a salary of 50,000 are 4,500 in the
    // first year; rising 4% a year, they add up to 187,407 over 25 years.
    const CalculatorResult plan
        = plan401K({Fixed(), Fixed::fromInt(50000), Fixed::fromInt(5), Fixed::fromInt(4),
                    Fixed::fromInt(4), Fixed::fromInt(10), Fixed(), Fixed::fromInt(25)},
                   QStringLiteral("$"));
    // The figures at retirement stand in row 26, so the table needs at least 27 rows.
    ASSERT_GE(plan.growthTable.size(), 27u);
    expectQuoted({
        {"the 401(k) at retirement", "howto.html", whole(plan.growthTable[26][4]), "673,932"},
        {"its contributions", "howto.html", whole(plan.growthTable[26][2]), "187,407"},
    });

    // The capital earns 10% and pays out 8% of its value at the start of the year, so it grows by
    // 2% a year. From 500,000 it reaches 820,303 after 25 years, while the income rises from
    // 40,000 to about 64,337.
    const CalculatorResult percentage
        = retirementIncome({Fixed::fromInt(500000), Fixed::fromInt(10), Fixed::fromInt(8),
                            Fixed::fromInt(25), WithdrawalMode::Percentage},
                           QStringLiteral("$"));
    // Row 1 is the first year and row 25 the last, hence at least 26 rows.
    ASSERT_GE(percentage.growthTable.size(), 26u);
    for (const char* document : {"howto.html", "getrich.html"})
        expectQuoted({
            {"first year's income", document,
             cents(percentage.growthTable[1][RetireColumn::Income]), "40,000.00"},
            {"25th year's income", document,
             cents(percentage.growthTable[25][RetireColumn::Income]), "64,337.48"},
        });
    expectQuoted({{"the capital after 25 years", "howto.html",
                   whole(percentage.growthTable[25][RetireColumn::Value]), "820,303"}});

    // With a fixed amount the number of years is the answer and not an input: it is passed as
    // zero, and resultCount tells how long the capital lasts.
    const CalculatorResult fixedAmount
        = retirementIncome({Fixed::fromInt(500000), Fixed::fromInt(10), Fixed::fromInt(5000),
                            Fixed(), WithdrawalMode::FixedAmount},
                           QStringLiteral("$"));
    // "the money lasts 17 years"
    EXPECT_EQ(fixedAmount.resultCount, 17);
}

} // namespace
} // namespace tv
