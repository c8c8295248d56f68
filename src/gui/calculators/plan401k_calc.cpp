/*
 * Sets up the 401(k) window and passes its figures to the domain functions that do the arithmetic.
 * The constructor adds the input boxes, numbered 1 to 8, and lays out a five-column grid.
 * computeResult and printBody both rebuild Plan401KInputs from the CalcInputs in the shared state,
 * so a calculation and its printout read the figures the same way. The numbers given to the boxes
 * must stay in step with the places fromCalcInputs reads.
 */
#include "gui/calculators/plan401k_calc.h"

#include "domain/calculators/plan_401k.h"

namespace tv {

namespace {
CalculatorInput amountBox(const QString& name, const QString& label, int index, int initial)
{
    CalculatorInput input = CalculatorInput::amount(name, label, index, Fixed::fromInt(initial));
    // Only loadForm is replaced; form keeps what CalculatorInput::amount gave it.
    input.loadForm = DisplayForm::amount(13, QStringLiteral("###,,###.00"));
    return input;
}

CalculatorInput percentBox(const QString& name, const QString& label, int index, int initial)
{
    // Rates are held as percentages, not fractions: an initial of 5 is stored as Fixed 5 and means
    // 5 %.
    return CalculatorInput::percent(name, label, index, Fixed::fromInt(initial));
}
} // namespace

Plan401KCalc::Plan401KCalc(AppState& state, Interaction& interaction, QWidget* parent)
    : CalculatorForm(state, interaction, u'K', GraphSelector::Plan401K, parent)
{
    setWindowTitle(QStringLiteral("401(k) Investment Growth Calculations"));
    addInput(amountBox(QStringLiteral("InCurrBal"),
                       QStringLiteral(" Current balance in the 401(k)  account."), 1, 0));
    addInput(amountBox(QStringLiteral("InCurrSal"), QStringLiteral(" Your current annual salary."),
                       2, 50000));
    addInput(percentBox(QStringLiteral("InCntrbRate"),
                        QStringLiteral(" Your annual 401(k) rate(%) of  contribution."), 3, 5));
    addInput(percentBox(QStringLiteral("InCompRate"),
                        QStringLiteral(" The Company contribution       rate(%)."), 4, 4));
    addInput(percentBox(QStringLiteral("InAnnSalRaise"),
                        QStringLiteral(" Estimated rate(%) of annual     salary raise."), 5, 4));
    addInput(percentBox(QStringLiteral("InRetnRate"),
                        QStringLiteral(" Annual rate(%)  of return on     your 401(k)."), 6, 10));
    addInput(percentBox(QStringLiteral("InInflRate"),
                        QStringLiteral(" Estimated rate(%) of annual     inflation."), 7, 0));
    // The years box takes a period too; the figure is rounded to whole years when used.
    CalculatorInput years = CalculatorInput::years(
        QStringLiteral("InNumYears"),
        QStringLiteral(" The number of years to           retirement."), 8, Fixed::fromInt(25));
    years.form = DisplayForm::years(15);
    years.keys = CalculatorInput::Keys::Numeric;
    addInput(years);
    setDeleteEmptiesBox(true);
    // The count, the widths and the headings go together: five columns need five of each.
    SetUpGrid(
        {5,
         {150, 700, 800, 975, 1000},
         {QStringLiteral(" Year Number"), QStringLiteral("    Annual     Salary"),
          QStringLiteral(" Combined Contributions"), QStringLiteral("Interest/Growth Compounded"),
          QStringLiteral("    Current     Value")}});
}

QString Plan401KCalc::helpText() const
{
    return plan401KHelpText();
}

CalculatorResult Plan401KCalc::computeResult() const
{
    return plan401K(Plan401KInputs::fromCalcInputs(state().calc.CalcInputs), currencySymbol());
}

void Plan401KCalc::printBody(PrintJob& job)
{
    const CalculatorValues& calc = state().calc;
    // The rows come from the table and count already in the state; computeResult is not called
    // again for the print.
    printPlan401K(job, Plan401KInputs::fromCalcInputs(calc.CalcInputs), calc.GrowthTable,
                  calc.ResultCount, currencySymbol());
}

} // namespace tv
