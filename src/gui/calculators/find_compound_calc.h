#pragma once

#include "domain/calculators/compound_growth.h"
#include "gui/calculators/calculator_form.h"

class QLineEdit;

namespace tv {

// The annual compound growth calculator: the yearly rate that turns a cost into a value over
// a term, kept in a comparison list of up to 22 rows that grows with every calculation until
// the window closes; the list is graphed as bars and printed.
class FindCompoundCalc : public CalculatorForm {
    Q_OBJECT
public:
    FindCompoundCalc(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

    const CompoundComparisons& comparisons() const { return m_list; }
    // Show Graph and To Printer of the list: they work while it holds a comparison.
    void showComparisonGraph();
    void printComparisons();

protected:
    QString helpText() const override;
    CalculatorResult computeResult() const override;
    int calculationYears() const override;
    bool keepsResultRows() const override { return listEntries() > 0; }
    int listEntries() const override { return m_list.count(); }
    void emptyList() override { m_list = CompoundComparisons(); }
    void printBody(PrintJob& job) override;
    GraphSource graphSource() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameEdited();

    // Calculate adds to the list: it is the calculation's own record, kept across inputs.
    mutable CompoundComparisons m_list;
    FigureBox* m_term;
    QLineEdit* m_name;
};

} // namespace tv
