#pragma once

#include "domain/calculators/retirement_income.h"
#include "gui/calculators/calculator_form.h"

class QLabel;
class QRadioButton;

namespace tv {

// The retirement income calculator: a capital growing at a yearly rate while income is taken
// out, either a percentage of the value each year for a term (Option1, "Percentage") or a
// fixed monthly amount until the money runs out or 50 years pass (Option2, "Fixed Amount").
class RetireCalc : public CalculatorForm {
    Q_OBJECT
public:
    RetireCalc(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

    WithdrawalMode withdrawalMode() const { return m_mode; }
    // What the option buttons do: reset the results and apply the option's figures.
    void chooseMode(WithdrawalMode mode);

protected:
    QString helpText() const override;
    CalculatorResult computeResult() const override;
    int calculationYears() const override;
    CalculatorPrintout printLayout() const override;

private:
    RetirementInputs inputs() const;

    WithdrawalMode m_mode = WithdrawalMode::Percentage;
    FigureBox* m_invest;
    FigureBox* m_drawn;
    FigureBox* m_term;
    QLabel* m_drawnLabel = nullptr;
    QLabel* m_termLabel = nullptr;
    QRadioButton* m_percentage;
    QRadioButton* m_fixedAmount;
};

} // namespace tv
