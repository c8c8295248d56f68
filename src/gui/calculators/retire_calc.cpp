/*
 * Runs one input window in two modes, with m_mode deciding how the figures are read. The third box
 * is shared: it holds a yearly percentage in one mode and a monthly cash amount in the other,
 * while the term box serves the percentage alone. An option button leads to chooseMode, which
 * writes that option's figures into the shared CalcInputs and then refits boxes, captions and
 * Enter order to them. Calculation, help and printout take m_mode directly or through inputs(), so
 * the mode and those figures must change together.
 */
#include "gui/calculators/retire_calc.h"

#include "domain/state/app_state.h"
#include "gui/ui/accessibility.h"
#include "gui/ui/captions.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tv {

namespace {
const QString kPercentLabel
    = QStringLiteral(" Annual Income Withdrawn  as a (%) of Current Value.");
const QString kMonthlyLabel = QStringLiteral(" Monthly Amount of Cash     Withdrawn.");
const QStringList kPercentSamples{QStringLiteral("10"), QStringLiteral("12.5"),
                                  QStringLiteral("15"), QStringLiteral("17.5"),
                                  QStringLiteral("20")};
const QStringList kMonthlySamples{QStringLiteral("1000"), QStringLiteral("2000"),
                                  QStringLiteral("3000"), QStringLiteral("4000")};

// Finds a caption through its buddy link, so the search does not depend on the label's text, which
// chooseMode changes. Returns null when no label points at the box; the code that uses the result
// checks for that.
QLabel* labelOf(const QWidget& window, const FigureBox& box)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == box.control())
            return label;
    }
    return nullptr;
}

// A control that hides keeps its place, so the window does not reflow with the option.
void keepPlaceWhenHidden(QWidget* widget)
{
    if (!widget)
        return;
    // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}
} // namespace

RetireCalc::RetireCalc(AppState& state, Interaction& interaction, QWidget* parent)
    : CalculatorForm(state, interaction, u'R', GraphSelector::Retirement, parent)
{
    setWindowTitle(QStringLiteral("Retirement Income Calculation"));
    m_invest = addInput(CalculatorInput::amount(
        QStringLiteral("InInvest"),
        QStringLiteral(" Current Value of your         Investment on Retirement"), 1,
        Fixed::fromInt(500000),
        {QStringLiteral("500000"), QStringLiteral("600000"), QStringLiteral("700000"),
         QStringLiteral("800000"), QStringLiteral("900000"), QStringLiteral("1000000")}));
    addInput(CalculatorInput::percent(
        QStringLiteral("InRate"), QStringLiteral(" Annual Interest/Growth      Rate (%)."), 2,
        Fixed::fromInt(10),
        {QStringLiteral("10"), QStringLiteral("12.5 "), QStringLiteral("15"),
         QStringLiteral("17.5 "), QStringLiteral("20")}));
    m_drawn = addInput(CalculatorInput::percent(QStringLiteral("InRateDrawn"), kPercentLabel, 3,
                                                Fixed::fromInt(8), kPercentSamples));
    m_term = addInput(CalculatorInput::years(
        QStringLiteral("InTerm"), QStringLiteral(" Time in Years."), 4, Fixed::fromInt(20),
        {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
         QStringLiteral("30")}));
    m_drawnLabel = labelOf(*this, *m_drawn);
    m_termLabel = labelOf(*this, *m_term);
    keepPlaceWhenHidden(m_term->control());
    keepPlaceWhenHidden(m_termLabel);

    auto* choices = new QLabel(QStringLiteral(" Withdrawal choices:"), this);
    m_percentage = new QRadioButton(QStringLiteral("Percentage"), this);
    m_percentage->setObjectName(QStringLiteral("Option1"));
    m_fixedAmount = new QRadioButton(QStringLiteral("Fixed Amount"), this);
    m_fixedAmount->setObjectName(QStringLiteral("Option2"));
    // Checked before the signals are connected, so building the window does not run chooseMode and
    // the initial figures given to addInput stand.
    m_percentage->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(m_percentage);
    group->addButton(m_fixedAmount);
    // Read once, after the inputs are in, so the heading and the two buttons take the rows below
    // them.
    const int row = inputLayout().rowCount();
    inputLayout().addWidget(choices, row, 0);
    inputLayout().addWidget(m_percentage, row + 1, 0);
    inputLayout().addWidget(m_fixedAmount, row + 2, 0);
    // A change of option toggles both buttons, one off and one on. Acting only on the one switched
    // on runs chooseMode once.
    connect(m_percentage, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseMode(WithdrawalMode::Percentage);
    });
    connect(m_fixedAmount, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseMode(WithdrawalMode::FixedAmount);
    });

    setHelpScrollBar(true);
    SetUpGrid({4,
               {300, 1400, 1400, 1470},
               {QStringLiteral(" Year   Number"), QStringLiteral(" Interest/Growth  Compounded"),
                QStringLiteral(" Annual Income Withdrawn"),
                QStringLiteral("      Current        Value")}});
}

void RetireCalc::chooseMode(WithdrawalMode mode)
{
    ResetResults();
    m_mode = mode;
    {
        // The blockers keep setChecked from sending toggled, which would enter chooseMode again
        // from inside itself when it is called directly and not by a button.
        const QSignalBlocker percentage(m_percentage);
        const QSignalBlocker fixedAmount(m_fixedAmount);
        m_percentage->setChecked(mode == WithdrawalMode::Percentage);
        m_fixedAmount->setChecked(mode == WithdrawalMode::FixedAmount);
    }
    auto& in = state().calc.CalcInputs;
    const bool percentage = mode == WithdrawalMode::Percentage;
    setGraphSelector(retirementGraphSelector(mode));
    if (percentage) {
        // The percentage option starts from 8 % a year over 20 years; the investment and the
        // growth rate stay as they are.
        in[3] = Fixed::fromInt(8);
        in[4] = Fixed::fromInt(20);
        // The form must be switched before showFigure(*m_drawn) below: the same box shows 8 as a
        // rate here and 1000 as money in the other branch.
        setDisplayForm(*m_drawn, DisplayForm::percent());
        showFigure(*m_term);
        setEnterChain({m_invest, inputBoxes()[1], m_drawn, m_term});
    } else {
        // Fixed Amount starts from 100000 with 1000 a month, which is 12000 or 12 % of the capital
        // in the first year. The term is set to 0 and its box emptied, as this option has none.
        in[1] = Fixed::fromInt(100000);
        in[3] = Fixed::fromInt(1000);
        in[4] = Fixed();
        setDisplayForm(*m_drawn, DisplayForm::amount());
        showFigure(*m_invest);
        m_term->setText(QString());
        // The term box is about to be hidden, so Enter must not lead to it. Index 1 is the growth
        // rate, the second box added in the constructor.
        setEnterChain({m_invest, inputBoxes()[1], m_drawn});
    }
    m_drawn->setSamples(percentage ? kPercentSamples : kMonthlySamples);
    showFigure(*m_drawn);
    if (m_drawnLabel)
        setCaption(*m_drawnLabel, percentage ? kPercentLabel : kMonthlyLabel);
    // The accessible name follows the caption; simplified() removes the padding, so "Cash
    // Withdrawn." is read as "Cash Withdrawn."
    nameControl(*m_drawn->control(), (percentage ? kPercentLabel : kMonthlyLabel).simplified());
    m_term->control()->setVisible(percentage);
    if (m_termLabel)
        m_termLabel->setVisible(percentage);
    // Every box shows the figure it holds again.
    setInputsCommitted();
    // The help text depends on the mode, so help already on screen has to be written again.
    if (HelpShown() == 1)
        helpBox().setPlainText(helpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

RetirementInputs RetireCalc::inputs() const
{
    return RetirementInputs::fromCalcInputs(state().calc.CalcInputs, m_mode);
}

QString RetireCalc::helpText() const
{
    return retirementHelpText(m_mode, currencySymbol());
}

CalculatorResult RetireCalc::computeResult() const
{
    return retirementIncome(inputs(), currencySymbol());
}

int RetireCalc::calculationYears() const
{
    // The Fixed Amount option has no term: it stops at 50 years by itself.
    return m_mode == WithdrawalMode::Percentage ? CalculatorForm::calculationYears() : 0;
}

CalculatorPrintout RetireCalc::printLayout() const
{
    const CalculatorValues& calc = state().calc;
    return retirementPrintout(inputs(), calc.GrowthTable, calc.ResultCount, currencySymbol());
}

} // namespace tv
