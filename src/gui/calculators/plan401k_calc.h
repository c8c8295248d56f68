#pragma once

#include "gui/calculators/calculator_form.h"

namespace tv {

// The 401(k) plan calculator: the account year by year until retirement, with the employee's
// and the company's contributions rising with the salary, the yearly return and inflation.
// Its eight boxes are plain text boxes; Delete empties a box.
class Plan401KCalc : public CalculatorForm {
    Q_OBJECT
public:
    Plan401KCalc(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

protected:
    QString helpText() const override;
    CalculatorResult computeResult() const override;
    void printBody(PrintJob& job) override;
};

} // namespace tv
