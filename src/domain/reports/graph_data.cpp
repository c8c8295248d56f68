/*
 * Turns the state of the portfolio and the calculators into the labels, values, titles and kind of
 * a chart. graphSourceFrom collects the figures, a GraphSession takes them over, and load has to
 * come first: it picks the drawing from GraphSelector and prepares the yearly points. press and
 * redraw then only choose a drawing, while draw fills m_chart and notes the drawing in m_last. The
 * flat charts and the pie fill the chart anew; the 3D ones change just its kind and so rely on
 * what was drawn before.
 */
#include "domain/reports/graph_data.h"

#include "domain/state/app_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tv {

namespace {

// Columns of the calculators' year table as the graph reads it.
namespace YearColumn {
// load copies Figure into Drawn, for RetirementAtYearStart one row further down, and the plotted
// values are read from Drawn alone.
inline constexpr int Year = 1, Figure = 4, Drawn = 5;
}

// Rows 1 to the point count, but at least two; rows the tables do not hold are empty.
int pointsDrawn(int count)
{
    return std::max(count, 2);
}

// Both arguments must yield the same T, so callers pass 0.0 and not 0 for a list of doubles.
template <typename T> T rowOr(const QList<T>& list, int row, T empty)
{
    return row >= 0 && row < list.size() ? list.at(row) : empty;
}

// The year graph's points: label and drawn column of rows 1 to the point count (at least 2).
GraphPoints yearTablePoints(const std::vector<std::array<Fixed, 6>>& table, int count)
{
    GraphPoints points;
    points.count = count;
    // Row 0 is not read, so the last usable row is the size minus 1; an empty table gives -1 and
    // no points. Row 1 lands at index 0 of the lists.
    const int rows = std::min(pointsDrawn(count), int(table.size()) - 1);
    for (int row = 1; row <= rows; ++row) {
        points.labels << table[row][YearColumn::Year].toPlainText();
        points.values << table[row][YearColumn::Drawn].toDouble();
    }
    return points;
}

} // namespace

QString yearAxisTitle()
{
    return QStringLiteral("Year");
}

QString balanceAxisTitle(const QString& currencySymbol)
{
    return QStringLiteral("Balance ") + currencySymbol;
}

// A part year counts as a whole one unless it is tiny: 15.25 + 0.49 = 15.74 gives 16 years, while
// 15 + 0.49 stays at 15.
GraphPoints mortgagePoints(const MortgagePointsInput& input)
{
    GraphPoints points;
    // The float sum is rounded as the program always rounded it: halves to even.
    const int years = std::max(0, int(std::lrintf(input.yearsToFinalPayment + 0.49f)));
    // With 0 payments a year, the all view would get a year end of 0 and balanceOf would read
    // index -1.
    const int k = std::max(1, input.paymentsPerYear);
    const auto& balances = input.balances;
    const int last = int(balances.size());
    const Fixed one = Fixed::fromInt(1);
    const auto balanceOf = [&](int payment) { return balances.at(payment - 1); };
    // Used for years that lie past the end of the balances.
    const Fixed finalBalance = balances.isEmpty() ? input.principal : balances.constLast();

    points.labels << QStringLiteral("1");
    points.values << input.principal.toDouble();
    for (int year = 1; year <= years; ++year) {
        Fixed balance = finalBalance;
        if (input.allView) {
            // With 12 payments a year, year 2 looks at payments 12 to 24. The first balance of 1
            // or less stands for the year, as the loan counts as paid off there; otherwise the
            // balance at the year's last payment is taken.
            const int from = year == 1 ? 1 : (year - 1) * k;
            const int to = year * k;
            bool endedEarly = false;
            for (int p = from; p <= std::min(to, last); ++p) {
                if (balanceOf(p) <= one) {
                    balance = balanceOf(p);
                    endedEarly = true;
                    break;
                }
            }
            if (!endedEarly && to <= last)
                balance = balanceOf(to);
        } else if (year <= last) {
            // Outside the all view the list is read as one balance per year.
            balance = balanceOf(year);
        }
        // The balance after a year is the one at the start of the next, hence year + 1.
        points.labels << QString::number(year + 1);
        points.values << balance.toDouble();
    }
    // One less than the points in the lists, which begin with the principal: 30 years put in 31
    // points, and loadPoints takes the first 30, the balances at the start of years 1 to 30.
    points.count = years;
    return points;
}

GraphSource graphSourceFrom(const AppState& state)
{
    // mortgage is not filled here. A Mortgage graph needs it set before load, which otherwise
    // works with empty points.
    GraphSource source;
    source.GraphSelector = state.calc.GraphSelector;
    source.SavingsMode = state.menu.SavingsMode;
    source.pointCount = source.GraphSelector == GraphSelector::Portfolio ? state.portfolio.FundCount
                                                                         : state.calc.ResultCount;
    source.GraphTitle = state.calc.GraphTitle;
    source.CurrencySymbol = state.settings.CurrencySymbol;
    // Row 0 is taken along so that list index and table row agree; loadBars starts at row 1.
    for (int row = 0; row < kFundRows; ++row) {
        const auto& totals = state.portfolio.FundTotals[row];
        source.barLabels << state.portfolio.FundNames[row].name;
        source.barValues << totals[TotalsColumn::GainPercent];
        source.distributionValues << totals[TotalsColumn::CurrentTotal];
    }
    source.GrowthTable = state.calc.GrowthTable;
    source.firstInput = state.calc.CalcInputs[1];
    return source;
}

void setComparisonBars(GraphSource& source, const QStringList& labels, const QList<Fixed>& values)
{
    // Row 0 of the bar lists is unused, as in the tables they otherwise come from.
    source.barLabels = QStringList{QString()} + labels;
    // pointCount is left as it is, and loadBars goes by it: with three values and a pointCount of
    // 2, the third bar is not drawn.
    source.barValues = QList<Fixed>{Fixed()} + values;
}

bool drawsComparisons(const GraphSource& source)
{
    return source.GraphSelector == GraphSelector::CompoundGrowth
        || (source.GraphSelector == GraphSelector::Savings
            && source.SavingsMode == SavingsMode::Comparisons);
}

ButtonStates buttonStatesFor(Drawing drawing)
{
    // There is no default case, so a compiler can warn when a Drawing is added without its
    // buttons.
    switch (drawing) {
    case Drawing::PortfolioGain:
    case Drawing::PortfolioDistribution:
        return {.sav2dVisible = false,
                .sav2dEnabled = false,
                .threeDeeEnabled = true,
                .onedVisible = true,
                .pie2dVisible = true,
                .focus = std::nullopt};
    // ThreeDee is disabled while its own view is on show, so the focus goes to a button that leads
    // back to a flat chart.
    case Drawing::Portfolio3D:
        return {.sav2dVisible = false,
                .sav2dEnabled = false,
                .threeDeeEnabled = false,
                .onedVisible = true,
                .pie2dVisible = true,
                .focus = GraphButton::Oned};
    case Drawing::CalculatorYears:
    case Drawing::Comparison:
        return {.sav2dVisible = true,
                .sav2dEnabled = false,
                .threeDeeEnabled = true,
                .onedVisible = false,
                .pie2dVisible = false,
                .focus = GraphButton::ThreeDee};
    case Drawing::CalculatorYears3D:
    case Drawing::Comparison3D:
        return {.sav2dVisible = true,
                .sav2dEnabled = true,
                .threeDeeEnabled = false,
                .onedVisible = false,
                .pie2dVisible = false,
                .focus = GraphButton::Sav2D};
    case Drawing::None:
        break;
    }
    return {.sav2dVisible = false,
            .sav2dEnabled = false,
            .threeDeeEnabled = false,
            .onedVisible = false,
            .pie2dVisible = false,
            .focus = std::nullopt};
}

GraphSession::GraphSession(GraphSource source)
    : m_source(std::move(source))
{
}

void GraphSession::load()
{
    auto& table = m_source.GrowthTable;
    const int count = m_source.pointCount;
    const int lastRow = int(table.size()) - 1;
    switch (m_source.GraphSelector) {
    case GraphSelector::Portfolio:
        draw(Drawing::PortfolioGain);
        return;
    case GraphSelector::Savings:
    case GraphSelector::Retirement:
    case GraphSelector::CapitalRequired:
    case GraphSelector::Plan401K:
        if (drawsComparisons(m_source)) {
            draw(Drawing::Comparison);
            return;
        }
        for (int row = 1; row <= std::min(count, lastRow); ++row)
            table[row][YearColumn::Drawn] = table[row][YearColumn::Figure];
        m_yearPoints = yearTablePoints(table, count);
        draw(Drawing::CalculatorYears);
        return;
    // For a count of 3, rows 2 to 4 of Drawn get the figures of rows 1 to 3 and row 1 gets the
    // first input; rows 1 to 3 are then plotted. Stopping at lastRow - 1 keeps row + 1 inside the
    // table.
    case GraphSelector::RetirementAtYearStart:
        // Point i shows the value at the start of year i: the first input, then each
        // year's end value one row down.
        for (int row = 1; row <= std::min(count, lastRow - 1); ++row)
            table[row + 1][YearColumn::Drawn] = table[row][YearColumn::Figure];
        if (lastRow >= 1)
            table[1][YearColumn::Drawn] = m_source.firstInput;
        m_yearPoints = yearTablePoints(table, count);
        draw(Drawing::CalculatorYears);
        return;
    case GraphSelector::Mortgage:
        m_yearPoints = m_source.mortgage ? mortgagePoints(*m_source.mortgage) : GraphPoints{};
        draw(Drawing::CalculatorYears);
        return;
    case GraphSelector::CompoundGrowth:
        draw(Drawing::Comparison);
        return;
    default:
        // With m_last at None, redraw leaves the emptied chart alone.
        m_last = Drawing::None;
        m_chart = {};
        return;
    }
}

// Does not check that the button is on offer: Oned draws the portfolio gain whatever the selector,
// so callers should go by buttonStatesFor.
void GraphSession::press(GraphButton button)
{
    const bool comparisons = drawsComparisons(m_source);
    switch (button) {
    case GraphButton::Oned:
        draw(Drawing::PortfolioGain);
        break;
    case GraphButton::Pie2d:
        draw(Drawing::PortfolioDistribution);
        break;
    case GraphButton::Sav2D:
        draw(comparisons ? Drawing::Comparison : Drawing::CalculatorYears);
        break;
    case GraphButton::ThreeDee:
        if (comparisons)
            draw(Drawing::Comparison3D);
        else if (m_source.GraphSelector == GraphSelector::Portfolio)
            draw(Drawing::Portfolio3D);
        else
            draw(Drawing::CalculatorYears3D);
        break;
    }
}

void GraphSession::redraw()
{
    if (m_last != Drawing::None)
        draw(m_last);
}

void GraphSession::loadBars(const QList<Fixed>& values)
{
    m_chart.labels.clear();
    m_chart.values.clear();
    for (int row = 1; row <= pointsDrawn(m_source.pointCount); ++row) {
        m_chart.labels << rowOr(m_source.barLabels, row, QString());
        m_chart.values << rowOr(values, row, Fixed()).toDouble();
    }
}

void GraphSession::loadPoints(const GraphPoints& points)
{
    // Points start at index 0, unlike the bar lists. Where the lists are shorter than the count,
    // empty labels and zeros fill up the rest.
    m_chart.labels.clear();
    m_chart.values.clear();
    const int n = pointsDrawn(points.count);
    for (int i = 0; i < n; ++i) {
        m_chart.labels << rowOr(points.labels, i, QString());
        m_chart.values << rowOr(points.values, i, 0.0);
    }
}

void GraphSession::eachPointApart()
{
    // Funds and comparisons are told apart by their fills; their labels name them.
    m_chart.categoryTitle.clear();
    // m_chart is reused from drawing to drawing, so the title and flag that CalculatorYears sets
    // would otherwise stay on.
    m_chart.oneSeries = false;
}

void GraphSession::draw(Drawing drawing)
{
    const QString valueTitle = QStringLiteral("Value ") + m_source.CurrencySymbol;
    switch (drawing) {
    case Drawing::PortfolioGain:
        m_chart.title = QStringLiteral("Current Value ");
        m_chart.axisTitle = QStringLiteral("Gain %");
        loadBars(m_source.barValues);
        m_chart.kind = ChartKind::FlatBar;
        eachPointApart();
        break;
    case Drawing::PortfolioDistribution:
        m_chart.title = QStringLiteral("Distribution");
        m_chart.axisTitle = valueTitle;
        loadBars(m_source.distributionValues);
        m_chart.kind = ChartKind::Pie3D;
        eachPointApart();
        break;
    case Drawing::CalculatorYears:
        // One figure year by year: the loan's balance, else the value the calculator works out.
        m_chart.title = m_source.GraphTitle;
        m_chart.axisTitle = m_source.GraphSelector == GraphSelector::Mortgage
            ? balanceAxisTitle(m_source.CurrencySymbol)
            : valueTitle;
        m_chart.categoryTitle = yearAxisTitle();
        m_chart.oneSeries = true;
        loadPoints(m_yearPoints);
        m_chart.kind = ChartKind::FlatBar;
        break;
    case Drawing::Comparison:
        m_chart.title = m_source.GraphTitle;
        // Savings comparisons are amounts of money; those of CompoundGrowth are percentages.
        m_chart.axisTitle = m_source.GraphSelector == GraphSelector::Savings
                && m_source.SavingsMode == SavingsMode::Comparisons
            ? valueTitle
            : QStringLiteral("Gain %");
        loadBars(m_source.barValues);
        m_chart.kind = ChartKind::FlatBar;
        eachPointApart();
        break;
    case Drawing::Portfolio3D:
    case Drawing::CalculatorYears3D:
    case Drawing::Comparison3D:
        // Titles, labels and values stay from the drawing before: ThreeDee pressed after the pie
        // shows the distribution as 3D bars, after the gain chart the gains. Without an earlier
        // drawing there would be nothing to show.
        m_chart.kind = ChartKind::Bar3D;
        break;
    case Drawing::None:
        return;
    }
    // None has returned above, so it never replaces the drawing that redraw repeats.
    m_last = drawing;
}

} // namespace tv
