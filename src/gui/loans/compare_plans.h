#pragma once

#include "domain/loans/debt_free.h"
#include "domain/loans/plan_comparison.h"
#include "domain/loans/plan_printout.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

struct AppState;
class ChartWidget;
class Grid;
class Interaction;

// "Compare Payment Plans": the form's loan paid by every frequency (and with the form's
// additional payments), one grid row per plan with its figures from the amortization engine,
// a line graph of each plan's remaining balance, a printout, and "Debt-free after ___ years":
// the extra each payment of a chosen plan needs to retire the debt in that time, which
// "Show as Plan" adds to the comparison. Closing it shows returnTo again; it deletes itself
// when closed.
class ComparePlans : public QWidget {
    Q_OBJECT
public:
    // The form's figures as they stand; a first payment date adds the final payment dates.
    ComparePlans(const MortgageFormInputs& form, std::optional<QDate> firstPaymentDate,
                 const PlanPrintInputs& printInputs, AppState& state, Interaction& interaction,
                 QWidget* returnTo, QWidget* parent = nullptr);

    // Whether the form's figures gave a comparison; the caller shows message() otherwise.
    bool ok() const { return m_comparison.ok(); }
    CalculatorMessage message() const { return m_comparison.message(); }
    const PlanComparison& comparison() const { return m_comparison; }
    const DebtFreeAnswer& lastAnswer() const { return m_answer; }

    // The commands of the buttons.
    void findExtra();
    void showExtraAsPlan();
    void print();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void compare();
    void fill();
    void refuse(const CalculatorMessage& message);

    MortgageFormInputs m_form;
    std::optional<QDate> m_firstPaymentDate;
    PlanPrintInputs m_printInputs;
    AppState& m_state;
    Interaction& m_interaction;
    QPointer<QWidget> m_returnTo;
    QList<PaymentPlan> m_plans;
    PlanComparison m_comparison;
    PlanTable m_table;
    DebtFreeAnswer m_answer;
    PaymentPlan m_answerPlan;

    Grid* m_grid;
    QLabel* m_notes;
    ChartWidget* m_chart;
    QLineEdit* m_years;
    QComboBox* m_plan;
    QPushButton* m_find;
    QLabel* m_extra;
    QPushButton* m_showPlan;
    QPushButton* m_printer;
    QPushButton* m_back;
};

} // namespace tv
