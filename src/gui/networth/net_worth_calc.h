#pragma once

#include "domain/networth/net_worth_history.h"
#include "domain/networth/net_worth_session.h"
#include "gui/dialogs/document_files.h"
#include "gui/ui/document_window.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;

namespace tv {

struct AppState;
class Grid;
class Interaction;
class StatementUndo;

// "Net Worth Statement": the assets sheet (NGrid1) and the liabilities sheet (NGrid2) side by
// side, typed into cell by cell, calculated into sub-totals, totals and the net worth, opened
// from and saved to KXW files and printed on one page. The rules are NetWorthSession's; the
// statement itself is AppState::networth, emptied when the window opens and when it is left.
//
// Leaving (NExit or the title bar) asks whether to go back and save a statement typed into,
// inserted into or calculated since it was opened or last saved; Yes (also Escape) stays.
// Opening a file asks the same question first. A calculation that drops unnamed rows holding
// an amount names them in a message before the totals are shown.
// Keep Snapshot stores the calculated statement under a date in the history file beside the
// statement's file; History shows those snapshots, two of them compared, and their trend.
class NetWorthCalc : public QWidget, public DocumentWindow {
    Q_OBJECT
public:
    NetWorthCalc(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

    NetWorthSession& session() { return m_session; }
    // The statement's undo stack: every typed cell, Calculate and inserted line; Ctrl+Z undoes,
    // Ctrl+Shift+Z and Ctrl+Y redo. Opening a file or leaving empties it.
    StatementUndo& history() const { return *m_history; }
    Grid& grid(SheetSide side) const;
    // Opens the statement file at path in place of the sheets; a file that does not open
    // empties them and gets the "Loading Error" message.
    bool openDocument(const QString& path) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectGrid(SheetSide side);
    void cellTyped(SheetSide side, int code);
    void keyDown(SheetSide side, int qtKey);
    void showKeyResult(SheetSide side, NetWorthSession::KeyResult result);
    void writeCurrentCell(SheetSide side);
    void redrawGrids();
    // The screen an undone or redone step left: grids, labels and current cells.
    void showRestored();
    void fitAmountColumn(Grid& grid);
    void calculate();
    void reportLeftOutRows();
    void insertBlankLine(SheetSide side);
    // What the statement does at each step of opening and saving its file.
    DocumentSteps statementSteps();
    void saveFile();
    void quickHelp();
    void closeHelp();
    void toPrinter();
    void keepSnapshot();
    void showHistory();
    std::optional<NetWorthHistory> readHistoryOrSay();
    bool goBackToSave();
    // Dialogs and the history window sit above the window the statement sits above.
    QWidget* windowParent() const;

    AppState& m_state;
    Interaction& m_interaction;
    NetWorthSession m_session;
    bool m_gridFocusByMouse = false; // the grid getting the focus was clicked
    StatementUndo* m_history;

    Grid* m_NGrid1;
    Grid* m_NGrid2;
    QPushButton* m_NCalc;
    QPushButton* m_InsertAss;
    QPushButton* m_InsertLiab;
    QPushButton* m_Loadnet;
    QPushButton* m_SaveNet;
    QPushButton* m_NHelp;
    QPushButton* m_NPrinter;
    QPushButton* m_NExit;
    QPushButton* m_KeepSnap;
    QPushButton* m_NHistory;
    QPushButton* m_ReopenNet;
    QLabel* m_NetInfo;
    QLabel* m_Label3;
    QLabel* m_Net;
    QPlainTextEdit* m_NTextBox;
    QStackedLayout* m_sheetsOrHelp;
    DocumentFiles m_files;    // open, reopen and save of statement files
    bool m_helpShown = false; // the help stands in the sheets' place; NHelp's caption shows it
};

} // namespace tv
