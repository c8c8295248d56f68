/*
 * Sets up the window that works out the yearly investment needed to reach a chosen capital. The
 * constructor ties three boxes to CalcInputs entries 1 to 3 and the base class drives the rest:
 * Calculate calls computeResult and stores the outcome in the shared values, which printLayout
 * later reads back. The class holds no data of its own; the arithmetic and the texts come from the
 * capital required functions of the domain.
 */
#include "gui/calculators/capital_reqd_calc.h"

#include "domain/calculators/capital_required.h"

namespace tv {

CapitalReqdCalc::CapitalReqdCalc(AppState& state, Interaction& interaction, QWidget* parent)
    : CalculatorForm(state, interaction, u'C', GraphSelector::CapitalRequired, parent)
{
    setWindowTitle(QStringLiteral("Amount of Annual Investment Required"));
    addInput(CalculatorInput::amount(
        QStringLiteral("InLumpInv"), QStringLiteral(" Amount of Capital I want   on Retirement."),
        1, Fixed::fromInt(100000),
        {QStringLiteral("100000"), QStringLiteral("200000"), QStringLiteral("300000"),
         QStringLiteral("400000"), QStringLiteral("500000"), QStringLiteral("600000")}));
    addInput(CalculatorInput::percent(
        QStringLiteral("InRate"), QStringLiteral(" Annual Interest/Growth     Rate (%)."), 2,
        Fixed::fromInt(20),
        {QStringLiteral("10"), QStringLiteral("12.5"), QStringLiteral("15"), QStringLiteral("17.5"),
         QStringLiteral("20")}));
    // The base's calculationYears reads the first box with the years check, which is this one, so
    // the 50-year stop needs no override here; with the default figure it sees 25.
    addInput(CalculatorInput::years(
        QStringLiteral("InTerm"), QStringLiteral(" At the end of how many    Years."), 3,
        Fixed::fromInt(25),
        {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
         QStringLiteral("25"), QStringLiteral("30")}));
    SetUpGrid({4,
               {300, 1400, 1400, 1470},
               {QStringLiteral("Year Number"), QStringLiteral("    Annual    Investment"),
                QStringLiteral("Interest/Growth Compounded"),
                QStringLiteral("        Current         Value")}});
}

QString CapitalReqdCalc::helpText() const
{
    return capitalRequiredHelpText(currencySymbol());
}

CalculatorResult CapitalReqdCalc::computeResult() const
{
    return capitalRequired(CapitalRequiredInputs::fromCalcInputs(state().calc.CalcInputs),
                           currencySymbol());
}

CalculatorPrintout CapitalReqdCalc::printLayout() const
{
    // The inputs are read as they stand now, while GrowthTable and ResultCount date from the last
    // Calculate; the two agree because changing a box resets the results.
    const CalculatorValues& calc = state().calc;
    return capitalRequiredPrintout(CapitalRequiredInputs::fromCalcInputs(calc.CalcInputs),
                                   calc.GrowthTable, calc.ResultCount, currencySymbol());
}

} // namespace tv
