#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace tv {

struct AppState;
class Grid;
class Interaction;

// "Enter Current Price Per Share for Each Fund": a grid of fund names and their current
// prices (FundTotals column 2), which stay between visits while the portfolio is in memory.
//
// The price cells take digits and the period (other keys beep); each new selection starts a
// new number; Enter moves one row down; Backspace and Delete clear the cell and its price; the
// name column takes nothing; rows beyond 30 answer "30 Row limit.". Calculate totals each
// fund's holding; when every fund still holding shares has a price it emits calculated() (the
// Fund Management Menu opens the current value table) and closes.
class FundCurrValue : public QWidget {
    Q_OBJECT
public:
    FundCurrValue(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

    Grid& grid() const { return *m_CPGrid; }
    // The remembered cell, in grid rows (1 = fund 1).
    int selectedRow() const { return m_row; }
    int selectedColumn() const { return m_column; }

    void calculate();
    void quickHelp();

signals:
    // The current values are worked out in FundTotals; the table may show them.
    void calculated();

private:
    void cellChosen(int row, int column);
    void reselect();
    void keyDown(int qtKey);
    void charTyped(int code);
    void clearSelectedCell();
    void showPrice(int row);
    void showPriceText(int row, const QString& text);

    AppState& m_state;
    Interaction& m_interaction;
    int m_row = 1;
    int m_column = 1;
    QString m_buffer; // the digits typed into the selected cell so far

    Grid* m_CPGrid;
    QPushButton* m_CurValOK;
    QPushButton* m_CancelBut;
    QPushButton* m_Help9;
};

} // namespace tv
