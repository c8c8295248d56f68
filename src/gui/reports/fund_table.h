#pragma once

#include "gui/reports/fund_annual_return.h"
#include "gui/reports/graphs_all.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;

namespace tv {

struct AppState;
class GraphsAll;
class Grid;
class Interaction;
struct TableText;

// The investment manager's table window, in one of two views kept until it closes:
// ShowCurrentValues, the current value of all funds (after the current price form's
// Calculate), with "&Show Graph"; or ShowFundRecords, the records of one fund or of all
// records, where DrwGraph reads "&Current Value" for one fund and asks for a price.
// "To &Printer" prints the view shown. Closing it (ExitBut or the title bar) shows the Fund
// Management Menu again. The all-funds view
// also offers "Annual &Return".
class FundTable : public QWidget {
    Q_OBJECT
public:
    FundTable(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

    // Fills the all-funds view from FundTotals (columns 0, 1, 2 and 6 filled by Calculate).
    // False, after "Cannot calculate.", when a figure does not fit.
    bool ShowCurrentValues();
    // Fills the records view of fund (1 to FundCount, or 31 for all records) and shows the
    // window.
    void ShowFundRecords(int fund);

    int AllFundsShown() const { return m_allFundsShown; }
    // The fund of the records view (31 for all records); 0 in the all-funds view.
    int fund() const { return m_fund; }
    const QString& CurrentValueText() const { return m_currentValueText; }
    Grid& grid() const { return *m_TGrid; }
    // The graph window while it is open.
    GraphsAll* graphWindow() const { return m_graphWindow; }
    // The annual return window while it is open.
    FundAnnualReturn* annualReturnWindow() const { return m_annualReturnWindow; }

    void print();
    void drawGraphOrCurrentValue();
    // "Annual &Return" (all-funds view): the money-weighted return of each fund in its own
    // window, in place of the table.
    void showAnnualReturns();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fill(const TableText& table, const QList<int>& widenTwips);
    void fitColumns(const QList<int>& widenTwips);
    void showGraph();
    void currentValue();
    void cannotCalculate();

    AppState& m_state;
    Interaction& m_interaction;
    int m_allFundsShown = 0;
    int m_fund = 0; // the fund of the records view, 31 for all records
    int m_lastUsedRow = 0;
    QString m_currentValueText;
    QPointer<GraphsAll> m_graphWindow;
    QPointer<FundAnnualReturn> m_annualReturnWindow;

    Grid* m_TGrid;
    QPushButton* m_Printr;
    QPushButton* m_DrwGraph;
    QPushButton* m_ExitBut;
    QPushButton* m_AnnRet;
};

} // namespace tv
