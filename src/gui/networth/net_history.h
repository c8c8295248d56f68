#pragma once

#include "domain/networth/net_worth_history.h"

#include <QWidget>

#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;

namespace tv {

struct AppState;
class Grid;
class Interaction;
class SizedList;

// "Net Worth History": the snapshots kept for one statement (HGrid1: date, totals, net worth
// and its change since the snapshot before) and two of them side by side (HGrid2: every row
// with both amounts, the change and the change per cent). Prints both, draws the trend and
// deletes a snapshot after asking. Closing it shows returnTo again; it deletes itself.
class NetHistory : public QWidget {
    Q_OBJECT
public:
    NetHistory(NetWorthHistory history, QString historyPath, AppState& state,
               Interaction& interaction, QWidget* returnTo, QWidget* parent = nullptr);

    const NetWorthHistory& history() const { return m_history; }
    Grid& listGrid() const { return *m_HGrid1; }
    Grid& comparisonGrid() const { return *m_HGrid2; }
    // Chooses the two dates compared, by their place in the list (0 = oldest).
    void compare(int from, int to);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillList();
    void fillDates();
    void fillComparison();
    void sizeComparisonColumns();
    const NetWorthSnapshot* chosen(const QComboBox& box) const;
    void deleteSnapshot();
    void print();
    void showGraph();

    NetWorthHistory m_history;
    QString m_path;
    QStringList m_dateTexts; // the snapshots' dates as shown, oldest first
    AppState& m_state;
    Interaction& m_interaction;
    QPointer<QWidget> m_returnTo;

    Grid* m_HGrid1;
    Grid* m_HGrid2;
    SizedList* m_FromDate;
    SizedList* m_ToDate;
    QPushButton* m_HPrinter;
    QPushButton* m_HGraph;
    QPushButton* m_HDelete;
    QPushButton* m_HExit;
};

} // namespace tv
