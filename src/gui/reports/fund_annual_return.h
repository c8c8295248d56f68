#pragma once

#include "domain/common/figure_typing.h"
#include "domain/reports/annual_return.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

struct AppState;
class GraphsAll;
class Grid;
class Interaction;

// "Annual Return on Each Fund", opened from the current value table: per fund the first
// record's date, the money put in and taken out, the current value, the gain and the
// money-weighted return, annual or for a period under a year, with the portfolio's total.
// The valuation date box (today from the seam's clock at first) recalculates when it is left
// or Enter is pressed; a date the figures cannot be worked out for is refused with a message
// and the box gets the last good date back. Closing the window shows returnTo again.
class FundAnnualReturn : public QWidget {
    Q_OBJECT
public:
    FundAnnualReturn(AppState& state, Interaction& interaction, QWidget* returnTo,
                     QWidget* parent = nullptr);

    // Works the returns out for today. False, after the message, when they cannot be: the
    // caller then does not show the window.
    bool calculateForToday();

    const AnnualReturns& returns() const { return m_returns; }
    QDate valuationDate() const { return m_returns.valuationDate; }
    Grid& grid() const { return *m_RGrid; }
    GraphsAll* graphWindow() const { return m_graphWindow; }

    void print();
    void showGraph();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Works the returns out for the date; false, after the message, when refused.
    bool calculate(const QDate& date);
    // Reads the valuation date box; false when its text was refused (the box shows the last
    // good date again and keeps the focus).
    bool commitDate();
    void fill();

    AppState& m_state;
    Interaction& m_interaction;
    QPointer<QWidget> m_returnTo;
    QPointer<GraphsAll> m_graphWindow;
    AnnualReturns m_returns;
    FigureTyping m_typing; // the valuation date typed and not yet read

    QLabel* m_Label1;
    QLineEdit* m_InValDate;
    Grid* m_RGrid;
    QLabel* m_Notes;
    QPushButton* m_Printr;
    QPushButton* m_DrwGraph;
    QPushButton* m_ExitBut;
};

} // namespace tv
