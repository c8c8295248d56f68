#pragma once

#include "domain/common/fixed.h"
#include "domain/state/modes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace tv {

struct AppState;

enum class ChartKind { FlatBar, Bar3D, Pie3D, Lines };

// One line of a line chart: a value per label of the chart.
struct ChartSeries {
    QString name; // shown in the legend
    QList<double> values;

    friend bool operator==(const ChartSeries&, const ChartSeries&) = default;
};

// One labelled data set as the chart draws it; a line chart draws its series over the labels
// instead of the values.
// Every member has its default, so a chart is written with the members it sets by name.
struct ChartData {
    QString title{};
    QString axisTitle{}; // vertical-axis title; empty when not set
    QStringList labels{};
    QList<double> values{}; // one per label
    ChartKind kind = ChartKind::FlatBar;
    QList<ChartSeries> series{}; // Lines only
    QString categoryTitle{};     // horizontal-axis title, under the labels; empty when not set
    // The values are one figure over time (a balance year by year): every bar has the same
    // fill. Otherwise each point (a fund, a comparison) has a fill of its own.
    bool oneSeries = false;

    friend bool operator==(const ChartData&, const ChartData&) = default;
};

// The horizontal-axis title of a chart drawn over years.
QString yearAxisTitle();
// The vertical-axis title of a chart of a loan's remaining balance.
QString balanceAxisTitle(const QString& currencySymbol);

// The drawings of the graph window, numbered as the window keeps its last drawing.
enum class Drawing {
    None = 0,
    PortfolioGain = 1,         // gain or loss per cent of each fund, flat bars
    PortfolioDistribution = 2, // current total of each fund, 3D pie
    CalculatorYears = 3,       // the calculator's year figures, flat bars
    Portfolio3D = 4,           // the present portfolio figures as 3D bars
    CalculatorYears3D = 5,     // the present year figures as 3D bars
    Comparison = 6,            // comparison bars, flat
    Comparison3D = 7,          // the present comparison bars as 3D bars
};

enum class GraphButton { Sav2D, ThreeDee, Oned, Pie2d };

// The loan schedule figures the mortgage graph is built from, filled by the mortgage window
// after a calculation.
struct MortgagePointsInput {
    bool allView = false; // true: one balance per payment; false: one balance per year
    // All view: the balance after payment p at index p - 1 (payments 1 to the last).
    // Annual view: the balance at the end of year y at index y - 1.
    QList<Fixed> balances;
    int paymentsPerYear = 12;      // k
    float yearsToFinalPayment = 0; // last payment number / k
    Fixed principal;
};

// Points of a graph, one label and value per table row from row 1 on, and how many of them
// are meant to be drawn.
struct GraphPoints {
    QStringList labels;
    QList<double> values;
    int count = 0;
};

// The balance at the start of each year: point 1 is the principal, point i + 1 the balance at
// the end of year i, where in the all view a year ends early at the first balance of 1 or
// less. The count is Y = round(years to final payment + 0.49); one point beyond it (the
// balance at the end of year Y) is kept as the row the at-least-two-points rule may need.
GraphPoints mortgagePoints(const MortgagePointsInput& input);

// Everything the graph window draws from, copied from the shared tables by its caller.
// Row numbers are the tables' own (row 0 unused).
struct GraphSource {
    tv::GraphSelector GraphSelector = tv::GraphSelector::Portfolio;
    tv::SavingsMode SavingsMode = tv::SavingsMode::Plan; // for Savings: year table or comparisons
    int pointCount = 0; // FundCount for the portfolio, ResultCount for a calculator
    QString GraphTitle;
    QString CurrencySymbol = QStringLiteral("$");
    QStringList barLabels;                         // FundNames column 0, index = row
    QList<Fixed> barValues;                        // FundTotals column 5, index = row
    QList<Fixed> distributionValues;               // FundTotals column 3, index = row
    std::vector<std::array<Fixed, 6>> GrowthTable; // the calculator's year table
    Fixed firstInput;                              // CalcInputs index 1
    std::optional<MortgagePointsInput> mortgage;   // selector 4 only
};

// The source as the shared state holds it. The mortgage figures are not part of the shared
// state; the mortgage window adds them.
GraphSource graphSourceFrom(const AppState& state);

// The bars of a calculator that keeps its comparisons itself (savings comparisons, compound
// growth): bar k, from 1, is labels[k - 1] at the height values[k - 1]. They take the place of
// the portfolio's bars in the source; the portfolio's tables are never written.
void setComparisonBars(GraphSource& source, const QStringList& labels, const QList<Fixed>& values);

// Whether the calculator draws comparison bars (compound growth, or savings comparisons).
bool drawsComparisons(const GraphSource& source);

// Visible, enabled and focused buttons of the graph window for the drawing shown.
struct ButtonStates {
    bool sav2dVisible = false;
    bool sav2dEnabled = false;
    bool threeDeeEnabled = true;
    bool onedVisible = false;
    bool pie2dVisible = false;
    std::optional<GraphButton> focus;

    friend bool operator==(const ButtonStates&, const ButtonStates&) = default;
};
ButtonStates buttonStatesFor(Drawing drawing);

// The graph window's state without the window: the source, the drawing last drawn, the chart
// it produced and the print colour choice.
class GraphSession {
public:
    explicit GraphSession(GraphSource source);

    // Draws what the window shows when it opens.
    void load();
    // Draws what the button asks for.
    void press(GraphButton button);
    // Draws the last drawing again (the 3D drawings redraw the chart's present figures).
    void redraw();

    Drawing lastDrawing() const { return m_last; }
    const ChartData& chart() const { return m_chart; }
    ButtonStates buttons() const { return buttonStatesFor(m_last); }
    bool printInColour() const { return m_colour; }
    void setPrintInColour(bool colour) { m_colour = colour; }
    const GraphSource& source() const { return m_source; }

private:
    void draw(Drawing drawing);
    void loadBars(const QList<Fixed>& values);
    void loadPoints(const GraphPoints& points);
    void eachPointApart();

    GraphSource m_source;
    GraphPoints m_yearPoints; // the year graph's points after the load rule of the selector
    Drawing m_last = Drawing::None;
    ChartData m_chart;
    bool m_colour = true;
};

} // namespace tv
