/*
 * Finds the yearly compound rate between a cost and a later value, and collects the outcomes in a
 * list that outlives changes to the inputs. Calculate reaches the list through computeResult,
 * which takes the figures from CalcInputs and the investment's name straight from its text field.
 * Graph and print work from the list rather than from the last result, so both buttons are
 * rerouted to functions that first copy the list's count into the shared values and then hand over
 * to the base class.
 */
#include "gui/calculators/find_compound_calc.h"

#include "domain/common/stored_text.h"
#include "domain/reports/graph_data.h"
#include "domain/state/app_state.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/grid.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace tv {

namespace {
CalculatorInput amountBox(const QString& name, const QString& label, int index, int initial)
{
    CalculatorInput input = CalculatorInput::amount(name, label, index, Fixed::fromInt(initial));
    input.form = DisplayForm::amount(15);
    input.loadForm = DisplayForm::amount(16);
    return input;
}

// The type is checked before the cast because only key events may be read as QKeyEvent; Return and
// the keypad's Enter are separate keys in Qt.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

FindCompoundCalc::FindCompoundCalc(AppState& state, Interaction& interaction, QWidget* parent)
    : CalculatorForm(state, interaction, u'F', GraphSelector::CompoundGrowth, parent)
{
    setWindowTitle(QStringLiteral("Find Annual Compound Rate"));
    graphsButton().setObjectName(QStringLiteral("FGraph"));
    printerButton().setText(QStringLiteral("To &Printer "));

    addInput(amountBox(QStringLiteral("InCost"),
                       QStringLiteral(" Purchase Cost of       your Investment."), 1, 10000));
    addInput(amountBox(QStringLiteral("InValNow"),
                       QStringLiteral(" Present or Future       Value.    "), 2, 20000));
    CalculatorInput term = CalculatorInput::years(
        QStringLiteral("InTerm"), QStringLiteral(" Term in Years."), 3, Fixed::fromInt(5));
    // Both forms must be set before addInput, which shows the default figure at once.
    term.form = {FigureKind::Years, 20, QStringLiteral("#,,###")};
    term.loadForm = DisplayForm::years(16);
    m_term = addInput(term);
    // Enter in the term box goes on to the name, not yet to Calculate.
    m_term->control()->installEventFilter(this);

    // The name is no figure box: it has no CalcInputs entry and takes no part in the figures' undo
    // steps.
    m_name = new QLineEdit(QStringLiteral("XYZ mutual fund."), this);
    m_name->setObjectName(QStringLiteral("NamInv"));
    paintAsInput(*m_name);
    auto* nameLabel = new QLabel(QStringLiteral(" Optional: Name of      your Investment."), this);
    nameLabel->setWordWrap(true);
    nameLabel->setBuddy(m_name);
    m_name->setAccessibleName(nameLabel->text().simplified());
    const int row = inputLayout().rowCount();
    inputLayout().addWidget(nameLabel, row, 0);
    inputLayout().addWidget(m_name, row, 1);
    // textEdited fires for the user's typing but not for setText, so the correction made in
    // nameEdited does not call it again.
    connect(m_name, &QLineEdit::textEdited, this, &FindCompoundCalc::nameEdited);
    connect(m_name, &QLineEdit::returnPressed, this,
            [this] { calcButton().setFocus(Qt::OtherFocusReason); });

    // The list's commands count comparisons, not the results of the last Calculate.
    disconnect(&graphsButton(), &QPushButton::clicked, this, &CalculatorForm::showGraph);
    disconnect(&printerButton(), &QPushButton::clicked, this, &CalculatorForm::toPrinter);
    // Qt runs every slot connected to a signal, so the base's slots had to be taken off first;
    // otherwise one click would run both versions.
    connect(&graphsButton(), &QPushButton::clicked, this, &FindCompoundCalc::showComparisonGraph);
    connect(&printerButton(), &QPushButton::clicked, this, &FindCompoundCalc::printComparisons);

    SetUpGrid({6,
               {1300, 200, 500, 700, 400, 400},
               {QStringLiteral("  Name of   Investment"), QStringLiteral("Term in Years"),
                QStringLiteral("Cost of Investment"), QStringLiteral("Current or Future Value"),
                QStringLiteral("Annual Compound"), QStringLiteral("Total Gain/Loss")},
               CompoundComparisons::kGridRows});
    // This has to follow SetUpGrid, which right-aligns all columns but the first.
    grid().setColumnAlignment(1, Qt::AlignCenter);
    addClearListButton();
}

void FindCompoundCalc::nameEdited()
{
    // The name reaches the printout, where a double quote cannot stand.
    int cursor = m_name->cursorPosition();
    const QString name = withoutDoubleQuotes(m_name->text(), cursor);
    // setText moves the cursor to the end and clears the field's own undo history, so it runs only
    // when a quote was removed, and the cursor is then put back.
    if (name != m_name->text()) {
        m_name->setText(name);
        m_name->setCursorPosition(cursor);
    }
    ResetResults();
    // The name is read when Calculate runs; no figure box waits to be committed.
    setInputsCommitted();
}

bool FindCompoundCalc::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so the term box never handles this Enter itself.
    if (watched == m_term->control() && isEnter(event)) {
        m_name->setFocus(Qt::TabFocusReason);
        return true;
    }
    return CalculatorForm::eventFilter(watched, event);
}

QString FindCompoundCalc::helpText() const
{
    return compoundHelpText(currencySymbol());
}

// Not a pure calculation although const: it passes the comparison to m_list.add, which is why the
// list is mutable. Call it once per Calculate, since a second call would offer the same comparison
// again.
CalculatorResult FindCompoundCalc::computeResult() const
{
    const CompoundStep step = m_list.add(
        CompoundInputs::fromCalcInputs(state().calc.CalcInputs, m_name->text()), currencySymbol());
    return m_list.resultOf(step);
}

// Without this override the base would take the term box's figure, for example 5; returning 0
// keeps its 50-year stop out of play.
int FindCompoundCalc::calculationYears() const
{
    // The list has its own limit of 60 years, checked as it calculates.
    return 0;
}

void FindCompoundCalc::showComparisonGraph()
{
    if (m_list.count() == 0) {
        showMessage(noGraphDataMessage());
        return;
    }
    CalculatorValues& calc = state().calc;
    // Changing an input invalidates the last result but leaves the list, so count and title are
    // set again before the graph opens: with three comparisons kept, ResultCount becomes 3.
    calc.ResultCount = m_list.count();
    calc.GraphTitle = compoundGraphTitle();
    showGraph();
}

void FindCompoundCalc::printComparisons()
{
    if (m_list.count() == 0) {
        showMessage(compoundNoPrintDataMessage());
        return;
    }
    state().calc.ResultCount = m_list.count();
    toPrinter();
}

// Replaces the base's common layout altogether, so this class needs no printLayout of its own.
void FindCompoundCalc::printBody(PrintJob& job)
{
    m_list.printBody(job);
}

GraphSource FindCompoundCalc::graphSource() const
{
    // The shared values come first, then the bars; names and rates are both taken from the same
    // list.
    GraphSource source = CalculatorForm::graphSource();
    setComparisonBars(source, m_list.barNames(), m_list.barRates());
    return source;
}

} // namespace tv
