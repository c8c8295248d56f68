#pragma once

#include "gui/calculators/calculator_form.h"

namespace tv {

// The capital required calculator: how much to invest at the start of every year, at a
// yearly rate compounded once a year, to reach a capital after a number of years.
class CapitalReqdCalc : public CalculatorForm {
    Q_OBJECT
public:
    CapitalReqdCalc(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

protected:
    QString helpText() const override;
    CalculatorResult computeResult() const override;
    CalculatorPrintout printLayout() const override;
};

} // namespace tv
