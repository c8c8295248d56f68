/*
 * Serves two kinds of calculation from one set of inputs, chosen by the mode copied from the menu
 * state at construction. A plan goes from CalcInputs through savingsPlanResult and leaves the
 * comparison list alone. A comparison is worked out by m_comparisons.next and joins the list only
 * in resultWritten, once it is done; the graph, the printout and the entry count then read that
 * list. The year dialog feeds back into the same inputs by way of insertYearAmount.
 */
#include "gui/calculators/savings_calc.h"

#include "domain/reports/graph_data.h"
#include "gui/calculators/year_save_calc.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tv {

namespace {

QStringList samples(std::initializer_list<const char*> figures)
{
    QStringList list;
    for (const char* figure : figures)
        list << QString::fromLatin1(figure);
    return list;
}

// A percentage box that also takes a sign, so a yearly investment that shrinks by 3 % can be
// entered as -3. The interest rate box is built without this and keeps the keys of a plain
// percentage.
CalculatorInput signedPercent(const QString& name, const QString& label, int index, Fixed initial,
                              const QStringList& list)
{
    CalculatorInput input = CalculatorInput::percent(name, label, index, initial, list);
    input.keys = CalculatorInput::Keys::SignedNumeric;
    return input;
}

} // namespace

SavingsCalc::SavingsCalc(AppState& state, Interaction& interaction, QWidget* parent)
    : CalculatorForm(state, interaction, u'S', tv::GraphSelector::Savings, parent)
    , m_mode(state.menu.SavingsMode)
{
    // Decides the title here and the grid at the end; the input boxes are the same in both modes.
    const bool comparisons = m_mode == tv::SavingsMode::Comparisons;
    setWindowTitle(comparisons ? QStringLiteral("Investment Growth Comparisons")
                               : QStringLiteral("Investment Growth Calculations"));
    setHidesForGraph(false);
    setHelpScrollBar(true);

    // The starting figures come from the domain class, and the SavingsInput names tie each box to
    // the place in CalcInputs that fromCalcInputs reads.
    const SavingsInputs defaults = SavingsInputs::defaults();
    CalculatorInput lump = CalculatorInput::amount(
        QStringLiteral("InLumpInv"),
        QStringLiteral(" Amount of  Lump Sum       Invested at Start."), SavingsInput::LumpSum,
        defaults.lumpSum, samples({"10000", "15000", "20000", "25000", "30000", "35000"}));
    lump.form = DisplayForm::amount(13, QStringLiteral("###,,###.00"));
    lump.loadForm = DisplayForm::amount(16, QStringLiteral("###,,###.00"));
    addInput(lump);
    CalculatorInput annual = CalculatorInput::amount(
        QStringLiteral("InInvest"), QStringLiteral(" Annual Amount Invested   each Year."),
        SavingsInput::Annual, defaults.annualAmount,
        samples({"1000", "1500", "2000", "2500", "3000", "3500"}));
    annual.loadForm = DisplayForm::amount(13, QStringLiteral("###,,###.00"));
    addInput(annual);
    addInput(signedPercent(QStringLiteral("InIncrRate"),
                           QStringLiteral(" Increase the annual         Investment rate(%) by"),
                           SavingsInput::Increase, defaults.increase,
                           samples({"3", "4", "5", "6", "7"})));
    addInput(CalculatorInput::percent(
        QStringLiteral("InRate"), QStringLiteral(" Annual Interest/Growth     Rate (%)."),
        SavingsInput::Rate, defaults.rate, samples({"10", "12.5", "15", "17.5", "20"})));
    addInput(signedPercent(QStringLiteral("inInflatRate"),
                           QStringLiteral(" Adjust for Annual             Inflation Rate (%)."),
                           SavingsInput::Inflation, defaults.inflation,
                           samples({"3", "4", "5", "6", "7"})));
    addInput(CalculatorInput::years(QStringLiteral("InTerm"), QStringLiteral(" Time in Years."),
                                    SavingsInput::Years, defaults.years,
                                    samples({"5", "10", "15", "20", "25", "30"})));

    m_yearSavings = new QPushButton(QStringLiteral("&Year"), this);
    m_yearSavings->setObjectName(QStringLiteral("YearSavings"));
    m_yearSavings->setAutoDefault(true);
    auto* yearLabel = new QLabel(
        QStringLiteral(" Calculate for Amounts       Invested throughout         each:"), this);
    yearLabel->setWordWrap(true);
    yearLabel->setBuddy(m_yearSavings);
    QGridLayout& rows = inputLayout();
    // Taken after the inputs are added, so the label and its button share the first free row below
    // them.
    const int yearRow = rows.rowCount();
    rows.addWidget(yearLabel, yearRow, 0);
    rows.addWidget(m_yearSavings, yearRow, 1);
    connect(m_yearSavings, &QPushButton::clicked, this, &SavingsCalc::openYearSavings);

    // Tab follows the screen: the boxes top to bottom, the Year button below them, the grid
    // beside them, then the buttons along the foot.
    QList<QWidget*> order;
    for (FigureBox* box : inputBoxes())
        order << box->control();
    order << m_yearSavings << &grid() << &calcButton() << &helpButton() << &graphsButton()
          << &printerButton() << &exitButton();
    // Links each control to the next one. Six boxes and seven other controls make 13 entries and
    // so 12 links; the test on i + 1 stops before the last entry, which has no successor.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    if (comparisons) {
        // Eight columns need eight widths and eight headings. Unlike the plan grid, this one is
        // also given a row count, kComparisonGridRows.
        SetUpGrid({8,
                   {-80, 430, 400, 215, 225, 225, 500, 660},
                   {QStringLiteral("End Year"), QStringLiteral("Lump Sum Investment"),
                    QStringLiteral("Annual Investment"), QStringLiteral("Interest/ Growth"),
                    QStringLiteral("Increase Rate"), QStringLiteral("Inflation Rate"),
                    QStringLiteral("Total Invested"), QStringLiteral("Current  Value")},
                   kComparisonGridRows});
        addClearListButton();
    } else {
        SetUpGrid({4,
                   {300, 1400, 1400, 1510},
                   {QStringLiteral("  Year    Number"), QStringLiteral("   Annual    Investment"),
                    QStringLiteral("Interest/Growth Compounded"),
                    QStringLiteral("        Current           Value")}});
    }
}

SavingsCalc::~SavingsCalc() = default;

QString SavingsCalc::helpText() const
{
    return m_mode == tv::SavingsMode::Comparisons ? savingsComparisonsHelpText(currencySymbol())
                                                  : savingsPlanHelpText(currencySymbol());
}

CalculatorResult SavingsCalc::computeResult() const
{
    // The inputs are read afresh from the state on each call, so figures must be committed to
    // CalcInputs before a calculation can see them.
    const SavingsInputs inputs = SavingsInputs::fromCalcInputs(state().calc.CalcInputs);
    if (m_mode == tv::SavingsMode::Comparisons)
        return m_comparisons.next(inputs, currencySymbol());
    return savingsPlanResult(inputs, currencySymbol());
}

void SavingsCalc::resultWritten(const CalculatorResult& result)
{
    // Leaving early for any status but Done keeps a stopped or failed calculation out of the list,
    // so the printout and the bars have no entry for it.
    if (m_mode != tv::SavingsMode::Comparisons || result.status != CalculationOutcome::Status::Done)
        return;
    // Builds the inputs a second time, so CalcInputs must not change between computeResult and
    // this call; otherwise the list would hold other figures than the row in the grid.
    m_comparisons.add(SavingsInputs::fromCalcInputs(state().calc.CalcInputs), currencySymbol());
}

GraphSource SavingsCalc::graphSource() const
{
    // The base class fills the source first; the comparisons then put in their own bars, with
    // labels and final values taken from the same list.
    GraphSource source = CalculatorForm::graphSource();
    if (m_mode == tv::SavingsMode::Comparisons)
        setComparisonBars(source, m_comparisons.labels(), m_comparisons.finalValues());
    return source;
}

int SavingsCalc::calculationYears() const
{
    // The comparisons check their limit of 22 before the years, and a stop leaves their rows
    // standing: the comparison list makes both checks itself.
    return m_mode == tv::SavingsMode::Comparisons ? 0 : CalculatorForm::calculationYears();
}

bool SavingsCalc::keepsResultRows() const
{
    // False for a plan, because resultWritten adds nothing to the list in that mode; true from the
    // first finished comparison until the list is emptied.
    return listEntries() > 0;
}

int SavingsCalc::listEntries() const
{
    return m_comparisons.ComparisonCount();
}

void SavingsCalc::emptyList()
{
    // Assigning a new object drops the stored comparisons, so the count starts again from 0.
    m_comparisons = SavingsComparisons();
}

CalculatorPrintout SavingsCalc::printLayout() const
{
    const CalculatorValues& calc = state().calc;
    return savingsPlanPrintLayout(SavingsInputs::fromCalcInputs(calc.CalcInputs), calc.GrowthTable,
                                  calc.ResultCount, currencySymbol());
}

void SavingsCalc::printBody(PrintJob& job)
{
    // printLayout describes a savings plan only, so the comparisons print from their list and
    // bypass the base class.
    if (m_mode == tv::SavingsMode::Comparisons)
        printSavingsComparisons(job, m_comparisons);
    else
        CalculatorForm::printBody(job);
}

void SavingsCalc::openYearSavings()
{
    // The dialog lives on the stack for the length of runModal, so the callback's captured this
    // stays valid. insertYearAmount runs while the dialog is still open, and the dialog can call
    // it more than once.
    YearSaveCalc dialog(
        state(), interaction(), [this](Fixed amount) { insertYearAmount(amount); }, this);
    interaction().runModal(dialog);
    // Done however the dialog was left, even when nothing was inserted.
    ResetResults();
    setInputsCommitted();
}

void SavingsCalc::insertYearAmount(Fixed amount)
{
    // The state is written before the box, since showFigure displays the figure held there. The
    // name must match the one given to the annual amount box in the constructor; without a match
    // the figure is stored but not shown.
    state().calc.CalcInputs[SavingsInput::Annual] = amount;
    if (FigureBox* box = inputBox(QStringLiteral("InInvest")))
        showFigure(*box, DisplayForm::amount(13));
}

void SavingsCalc::releaseValues()
{
    CalculatorForm::releaseValues();
    m_comparisons = SavingsComparisons();
    // Puts the menu's choice back to a plan. m_mode is this window's own copy and does not change.
    state().menu.SavingsMode = tv::SavingsMode::Plan;
}

} // namespace tv
