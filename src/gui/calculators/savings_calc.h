#pragma once

#include "domain/calculators/savings_growth.h"
#include "domain/state/app_state.h"
#include "gui/calculators/calculator_form.h"

class QPushButton;

namespace tv {

// The savings calculator in the mode the main menu chose: a savings plan (one grid row per
// year and the totals) or savings comparisons (one summary row per Calculate, up to 22, kept
// until the window closes). Its "&Year" button opens YearSaveCalc, whose Insert sets the
// annual amount. Show Graph leaves this window on screen beside the graph.
class SavingsCalc : public CalculatorForm {
    Q_OBJECT
public:
    SavingsCalc(AppState& state, Interaction& interaction, QWidget* parent = nullptr);
    ~SavingsCalc() override;

    tv::SavingsMode mode() const { return m_mode; }
    int ComparisonCount() const { return m_comparisons.ComparisonCount(); }
    QPushButton& yearButton() const { return *m_yearSavings; }

    // The "&Year" button: the year dialog, modally; afterwards the results are reset.
    void openYearSavings();

protected:
    QString helpText() const override;
    CalculatorResult computeResult() const override;
    // A comparison shown in the grid joins the list: its print line and its bar.
    void resultWritten(const CalculatorResult& result) override;
    int calculationYears() const override;
    bool keepsResultRows() const override;
    int listEntries() const override;
    void emptyList() override;
    CalculatorPrintout printLayout() const override;
    void printBody(PrintJob& job) override;
    void releaseValues() override;
    GraphSource graphSource() const override;

private:
    void insertYearAmount(Fixed amount);

    tv::SavingsMode m_mode;
    SavingsComparisons m_comparisons;
    QPushButton* m_yearSavings;
};

} // namespace tv
