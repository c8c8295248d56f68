#pragma once

#include "domain/loans/mortgage_rules.h"
#include "gui/calculators/calculator_form.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace tv {

class ComparePlans;
class GraphsAll;

// "Mortgage Tables" or "Personal Loan Tables", as MortgageMode says: principal, rate and
// term boxes, the compounding and frequency lists, the Annual and All views, payment numbers
// or dates, the days in the year and additional payments through their dialogs; Calculate
// fills the result labels and the schedule grid, which print and graph as the balance at
// the start of each year.
class MortgageCalc : public CalculatorForm {
    Q_OBJECT
public:
    MortgageCalc(AppState& state, Interaction& interaction, QWidget* parent = nullptr);
    ~MortgageCalc() override;

    // The commands of the form's own buttons (Show Graph and To Printer add to the shared
    // ones).
    void showGraph();
    void toPrinter();
    void toggleDates();
    void showAdditionalPayments();
    void showDaysInYear();
    // Co&mpare Plans: the form's loan paid every way, in a window of its own.
    void showComparePlans();

    MortgageMode mode() const { return m_mode; }
    const MortgageFormResult& lastResult() const { return m_result; }

protected:
    QString helpText() const override;
    CalculatorResult computeResult() const override;
    int calculationYears() const override { return 0; }
    void resultWritten(const CalculatorResult& result) override;
    void printBody(PrintJob& job) override;
    void releaseValues() override;
    void startOwnValues() override;
    void resultsReset() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addResultLabel(const QString& name, const QString& caption, int row);
    void checkTermLimit(FigureBox& box);
    Fixed termYears() const;
    MortgageFormInputs formInputs() const;
    void setView(ScheduleView view);

    MortgageMode m_mode;
    MortgageCaptions m_captions;
    ScheduleView m_view = ScheduleView::Annual;
    bool m_showDates = false;
    // The whole result of the last calculation: the labels, the printout and the graph read
    // it once the shared frame has written the grid.
    mutable MortgageFormResult m_result;
    QPointer<GraphsAll> m_graphWindow;
    QPointer<ComparePlans> m_compareWindow;

    FigureBox* m_inPrincipal;
    FigureBox* m_inRate;
    FigureBox* m_inTerm;
    QComboBox* m_comperiod;
    QComboBox* m_freqPmt;
    QRadioButton* m_option1; // All
    QRadioButton* m_option2; // Annual
    QPushButton* m_dateNumber;
    QPushButton* m_addPrePay;
    QPushButton* m_showIrf;
    QPushButton* m_comparePlans;
    QCheckBox* m_lenderRound;
    QLabel* m_inDays;
    QLabel* m_periodicR;
    QLabel* m_numPmtsYear;
    QLabel* m_inMonthPi;
    QLabel* m_endMortYear;
    QLabel* m_allPayments;
    QLabel* m_totSavd;
    QLabel* m_finalPayment;
    QLabel* m_finalPaymentShownAs; // its caption, shown with it
    QLabel* m_notices;             // what is unusual in the result, in words
    QLabel* m_finalPaymentCaption;
    QLabel* m_totalPaidCaption;
};

} // namespace tv
