#include "domain/reports/graph_data.h"

#include "domain/reports/chart_text.h"

#include "domain/state/app_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

// The figure of a computed value, rounded as the program rounds its doubles.
Fixed rounded(double v)
{
    return Fixed::roundDouble(v);
}

// A portfolio of the given funds: name, gain per cent, current total.
struct Fund {
    QString name;
    double gainPercent;
    double currentTotal;
};

GraphSource portfolio(const std::vector<Fund>& funds)
{
    AppState state;
    for (int i = 0; i < int(funds.size()); ++i) {
        state.portfolio.FundNames[i + 1].name = funds[i].name;
        state.portfolio.FundTotals[i + 1][TotalsColumn::GainPercent]
            = rounded(funds[i].gainPercent);
        state.portfolio.FundTotals[i + 1][TotalsColumn::CurrentTotal]
            = rounded(funds[i].currentTotal);
    }
    state.portfolio.FundCount = int(funds.size());
    state.calc.ResultCount = 99; // must not be used for the portfolio
    state.settings.CurrencySymbol = QStringLiteral("£");
    return graphSourceFrom(state);
}

// A calculator whose year table holds year y in column 1 and figure(y) in column 4.
GraphSource calculator(GraphSelector selector, int resultCount, const std::vector<double>& figures)
{
    AppState state;
    state.calc.GraphSelector = selector;
    state.calc.ResultCount = resultCount;
    state.calc.GraphTitle = QStringLiteral("Investment value at end of each Year");
    state.calc.CalcInputs[1] = rounded(1000);
    for (int y = 1; y <= int(figures.size()); ++y) {
        state.calc.GrowthTable[y][1] = Fixed::fromInt(y);
        state.calc.GrowthTable[y][4] = rounded(figures[y - 1]);
    }
    state.portfolio.FundCount = 7; // must not be used for a calculator
    return graphSourceFrom(state);
}

TEST(GraphSession, PortfolioOfOneFundDrawsTwoBarsTheSecondFromTheEmptyRow)
{
    GraphSession session(portfolio({{QStringLiteral("Alpha Growth"), 12.5, 600}}));
    session.load();

    EXPECT_EQ(session.lastDrawing(), Drawing::PortfolioGain);
    const ChartData expected{.title = QStringLiteral("Current Value "),
                             .axisTitle = QStringLiteral("Gain %"),
                             .labels = {QStringLiteral("Alpha Growth"), QString()},
                             .values = {12.5, 0.0},
                             .kind = ChartKind::FlatBar};
    EXPECT_EQ(session.chart(), expected);
}

TEST(GraphSession, PortfolioButtonsSwitchBetweenGainDistributionAnd3D)
{
    GraphSession session(portfolio({{QStringLiteral("Alpha"), 20, 600},
                                    {QStringLiteral("Beta"), -5.25, 1900},
                                    {QStringLiteral("Gamma"), 0, 0}}));
    session.load();
    EXPECT_EQ(session.chart().values, (QList<double>{20, -5.25, 0}));
    EXPECT_TRUE(session.buttons().threeDeeEnabled);
    EXPECT_TRUE(session.buttons().onedVisible);
    EXPECT_FALSE(session.buttons().sav2dVisible);

    session.press(GraphButton::Pie2d);
    const ChartData distribution{
        .title = QStringLiteral("Distribution"),
        .axisTitle = QStringLiteral("Value £"),
        .labels = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")},
        .values = {600, 1900, 0},
        .kind = ChartKind::Pie3D};
    EXPECT_EQ(session.chart(), distribution);

    // 3D after the pie shows the distribution figures as 3D bars.
    session.press(GraphButton::ThreeDee);
    EXPECT_EQ(session.lastDrawing(), Drawing::Portfolio3D);
    ChartData bars3d = distribution;
    bars3d.kind = ChartKind::Bar3D;
    EXPECT_EQ(session.chart(), bars3d);
    EXPECT_FALSE(session.buttons().threeDeeEnabled);

    // Printing redraws the present figures in 3D rather than reloading the gain.
    session.redraw();
    EXPECT_EQ(session.chart(), bars3d);

    session.press(GraphButton::Oned);
    EXPECT_EQ(session.chart().title, QStringLiteral("Current Value "));
    EXPECT_EQ(session.chart().values, (QList<double>{20, -5.25, 0}));
    EXPECT_EQ(session.chart().kind, ChartKind::FlatBar);
    EXPECT_TRUE(session.buttons().threeDeeEnabled);
}

TEST(GraphSession, YearGraphsDrawColumnFourCopiedIntoColumnFive)
{
    for (GraphSelector selector : {GraphSelector::Savings, GraphSelector::Retirement,
                                   GraphSelector::CapitalRequired, GraphSelector::Plan401K}) {
        SCOPED_TRACE(int(selector));
        GraphSession session(calculator(selector, 3, {1100, 1210, 1331, 9999}));
        session.load();
        EXPECT_EQ(session.lastDrawing(), Drawing::CalculatorYears);
        // One figure year by year: one fill for every bar, and both axes titled.
        ChartData expected{.title = QStringLiteral("Investment value at end of each Year"),
                           .axisTitle = QStringLiteral("Value $"),
                           .labels
                           = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                           .values = {1100, 1210, 1331},
                           .kind = ChartKind::FlatBar,
                           .categoryTitle = QStringLiteral("Year"),
                           .oneSeries = true};
        EXPECT_EQ(session.chart(), expected);
        // The 3D view keeps it.
        session.press(GraphButton::ThreeDee);
        expected.kind = ChartKind::Bar3D;
        EXPECT_EQ(session.chart(), expected);
    }
}

TEST(GraphSession, OneYearDrawsTheSecondRowAsItStands)
{
    // Only row 1 is copied; row 2 keeps what column 5 held.
    GraphSource source = calculator(GraphSelector::CapitalRequired, 1, {1100, 1210});
    source.GrowthTable[2][5] = rounded(7);
    GraphSession session(source);
    session.load();
    EXPECT_EQ(session.chart().labels, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(session.chart().values, (QList<double>{1100, 7}));
}

TEST(GraphSession, RetirementAtStartOfYearShiftsTheYearValuesDownOneRow)
{
    struct Case {
        const char* name;
        int count;
        QList<double> values;
    } cases[] = {
        {"three years: first input, then the end of years 1 and 2", 3, {1000, 1100, 1210}},
        {"one year still draws two points", 1, {1000, 1100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphSession session(
            calculator(GraphSelector::RetirementAtYearStart, c.count, {1100, 1210, 1331}));
        session.load();
        EXPECT_EQ(session.lastDrawing(), Drawing::CalculatorYears);
        EXPECT_EQ(session.chart().values, c.values);
        EXPECT_EQ(session.chart().labels.size(), c.values.size());
    }
}

TEST(GraphSession, ComparisonBarsTakeTheirAxisTitleFromTheCalculator)
{
    struct Case {
        GraphSelector selector;
        SavingsMode savingsMode;
        QString axisTitle;
    } cases[] = {
        {GraphSelector::Savings, SavingsMode::Comparisons, QStringLiteral("Value €")},
        {GraphSelector::CompoundGrowth, SavingsMode::Plan, QStringLiteral("Gain %")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axisTitle.toStdString());
        AppState state;
        state.calc.GraphSelector = c.selector;
        state.menu.SavingsMode = c.savingsMode;
        state.calc.ResultCount = 2;
        state.calc.GraphTitle = QStringLiteral("Savings Comparisons");
        state.settings.CurrencySymbol = QStringLiteral("€");
        state.portfolio.FundNames[1].name = QStringLiteral("Comparison 1");
        state.portfolio.FundNames[2].name = QStringLiteral("Comparison 2");
        state.portfolio.FundTotals[1][TotalsColumn::GainPercent] = rounded(16105.1);
        state.portfolio.FundTotals[2][TotalsColumn::GainPercent] = rounded(17908.48);
        GraphSession session(graphSourceFrom(state));
        session.load();

        const ChartData expected{.title = QStringLiteral("Savings Comparisons"),
                                 .axisTitle = c.axisTitle,
                                 .labels
                                 = {QStringLiteral("Comparison 1"), QStringLiteral("Comparison 2")},
                                 .values = {16105.1, 17908.48},
                                 .kind = ChartKind::FlatBar};
        EXPECT_EQ(session.lastDrawing(), Drawing::Comparison);
        EXPECT_EQ(session.chart(), expected);

        session.press(GraphButton::ThreeDee);
        EXPECT_EQ(session.lastDrawing(), Drawing::Comparison3D);
        EXPECT_EQ(session.chart().values, expected.values);
        EXPECT_EQ(session.chart().kind, ChartKind::Bar3D);
        session.press(GraphButton::Sav2D);
        EXPECT_EQ(session.chart(), expected);
    }
}

TEST(GraphSession, CalculatorButtonsToggleBetween2DAnd3D)
{
    GraphSession session(calculator(GraphSelector::Plan401K, 3, {1, 2, 3}));
    session.load();
    EXPECT_EQ(session.buttons(),
              (ButtonStates{.sav2dVisible = true,
                            .sav2dEnabled = false,
                            .threeDeeEnabled = true,
                            .onedVisible = false,
                            .pie2dVisible = false,
                            .focus = GraphButton::ThreeDee}));

    session.press(GraphButton::ThreeDee);
    EXPECT_EQ(session.lastDrawing(), Drawing::CalculatorYears3D);
    EXPECT_EQ(session.chart().kind, ChartKind::Bar3D);
    EXPECT_EQ(session.buttons(),
              (ButtonStates{.sav2dVisible = true,
                            .sav2dEnabled = true,
                            .threeDeeEnabled = false,
                            .onedVisible = false,
                            .pie2dVisible = false,
                            .focus = GraphButton::Sav2D}));

    session.press(GraphButton::Sav2D);
    EXPECT_EQ(session.lastDrawing(), Drawing::CalculatorYears);
    EXPECT_EQ(session.chart().kind, ChartKind::FlatBar);
    EXPECT_EQ(session.chart().values, (QList<double>{1, 2, 3}));
}

// Balances of a loan repaid in equal parts: after payment p, principal - p * principal / n.
QList<Fixed> straightLine(double principal, int payments)
{
    QList<Fixed> balances;
    for (int p = 1; p <= payments; ++p)
        balances << rounded(principal - p * principal / payments);
    return balances;
}

TEST(MortgagePoints, BalancesAtTheStartOfEachYear)
{
    struct Case {
        const char* name;
        MortgagePointsInput input;
        int count;
        QList<double> firstValues; // points 1, 2, 3
        double lastDrawn;          // point `count`
    } cases[] = {
        // 300 monthly payments: the principal, then the balances after payments 12 ... 288.
        {"25-year monthly",
         {true, straightLine(300000, 300), 12, 25.0f, rounded(300000)},
         25,
         {300000, 288000, 276000},
         300000 - 288 * 1000},
        // 481 biweekly payments end after 18.5 years: 19 points, the last after payment 468.
        {"18.5-year biweekly",
         {true, straightLine(481000, 481), 26, 481.0f / 26, rounded(481000)},
         19,
         {481000, 455000, 429000},
         481000 - 468 * 1000},
        {"annual view: one balance per year",
         {false, {rounded(90000), rounded(80000), rounded(70000)}, 12, 3.0f, rounded(100000)},
         3,
         {100000, 90000, 80000},
         80000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphPoints points = mortgagePoints(c.input);
        EXPECT_EQ(points.count, c.count);
        ASSERT_GE(points.values.size(), c.count);
        EXPECT_EQ(points.values.mid(0, 3), c.firstValues);
        EXPECT_EQ(points.values[c.count - 1], c.lastDrawn);
        EXPECT_EQ(points.labels[0], QStringLiteral("1"));
        EXPECT_EQ(points.labels[c.count - 1], QString::number(c.count));
    }
}

TEST(MortgagePoints, AYearEndsAtTheFirstBalanceOfOneOrLess)
{
    // Year 2 counts from payment 12: payment 15 leaves 0.90, so year 2 shows 0.90 although
    // payment 24 (after the loan was closed) shows 0.
    QList<Fixed> balances = straightLine(24000, 24);
    balances[14] = rounded(0.9);
    for (int p = 16; p <= 24; ++p)
        balances[p - 1] = Fixed();
    const GraphPoints points = mortgagePoints({true, balances, 12, 2.0f, rounded(24000)});
    EXPECT_EQ(points.count, 2);
    EXPECT_EQ(points.values, (QList<double>{24000, 12000, 0.9}));
}

TEST(GraphSession, ShortLoanDrawsThePrincipalAndTheBalanceAfterTheFirstYear)
{
    // Six monthly payments: 0.5 years, Y = 1, and the at-least-two rule draws the
    // year-end balance that the points step kept.
    GraphSource source;
    source.GraphSelector = GraphSelector::Mortgage;
    source.GraphTitle = QStringLiteral("Personal Loan balance at start of each Year");
    source.mortgage = MortgagePointsInput{true, straightLine(6000, 6), 12, 0.5f, rounded(6000)};
    GraphSession session(source);
    session.load();
    const ChartData expected{.title = QStringLiteral("Personal Loan balance at start of each Year"),
                             .axisTitle = QStringLiteral("Balance $"),
                             .labels = {QStringLiteral("1"), QStringLiteral("2")},
                             .values = {6000, 0},
                             .kind = ChartKind::FlatBar,
                             .categoryTitle = QStringLiteral("Year"),
                             .oneSeries = true};
    EXPECT_EQ(session.chart(), expected);
    session.press(GraphButton::ThreeDee);
    EXPECT_EQ(session.lastDrawing(), Drawing::CalculatorYears3D);
}

TEST(ChartText, SaysTheTitleWhatTheAxesMeasureAndEveryValueOrEverySeries)
{
    const QStringList years = {QStringLiteral("1"), QStringLiteral("2")};
    const QList<ChartSeries> plans
        = {{QStringLiteral("Monthly"), {10.0, 5.0}}, {QStringLiteral("Weekly"), {9.5, -1.0}}};
    const struct {
        const char* name;
        ChartData chart;
        const char* read;
    } cases[] = {
        {"a balance over time says both axes",
         {.title = QStringLiteral("Mortgage  Balance"),
          .axisTitle = QStringLiteral("Balance $"),
          .labels = years,
          .values = {95000.0, 1234.567},
          .categoryTitle = QStringLiteral("Year"),
          .oneSeries = true},
         "Mortgage Balance. Balance $ by Year: 1 95,000.00, 2 1,234.57."},
        {"3D bars say their axes as flat ones do",
         {.title = QStringLiteral("Savings"),
          .axisTitle = QStringLiteral("Value $"),
          .labels = years,
          .values = {1.0, 2.0},
          .kind = ChartKind::Bar3D,
          .categoryTitle = QStringLiteral("Year")},
         "Savings. Value $ by Year: 1 1.00, 2 2.00."},
        {"funds named by their labels: the value axis alone",
         {.title = QStringLiteral("Current Value "),
          .axisTitle = QStringLiteral("Gain %"),
          .labels = {QStringLiteral("Fund A"), QStringLiteral("Fund B")},
          .values = {12.5, -3.0}},
         "Current Value. Gain %: Fund A 12.50, Fund B -3.00."},
        {"a horizontal axis title alone",
         {.title = QStringLiteral("Growth"),
          .labels = years,
          .values = {1.0, 2.0},
          .categoryTitle = QStringLiteral("Year")},
         "Growth. Year: 1 1.00, 2 2.00."},
        {"lines say the axes before their series",
         {.title = QStringLiteral("Remaining balance of each plan"),
          .axisTitle = QStringLiteral("Balance $"),
          .labels = {QStringLiteral("2026"), QStringLiteral("2027")},
          .kind = ChartKind::Lines,
          .series = plans,
          .categoryTitle = QStringLiteral("Year")},
         "Remaining balance of each plan. Balance $ by Year. Monthly: 2026 10.00, 2027 5.00. "
         "Weekly: 2026 9.50, 2027 -1.00."},
        {"lines without axis titles",
         {.title = QStringLiteral("Plans"),
          .labels = {QStringLiteral("2026"), QStringLiteral("2027")},
          .kind = ChartKind::Lines,
          .series = plans},
         "Plans. Monthly: 2026 10.00, 2027 5.00. Weekly: 2026 9.50, 2027 -1.00."},
        // A pie draws no horizontal axis: a title for one is not read.
        {"a pie says its legend's heading only",
         {.title = QStringLiteral("Distribution"),
          .axisTitle = QStringLiteral("Value $"),
          .labels = {QStringLiteral("Fund A")},
          .values = {100.0},
          .kind = ChartKind::Pie3D,
          .categoryTitle = QStringLiteral("Year")},
         "Distribution. Value $: Fund A 100.00."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chartTextAlternative(c.chart), QString::fromUtf8(c.read)) << c.name;
}

} // namespace
} // namespace tv
