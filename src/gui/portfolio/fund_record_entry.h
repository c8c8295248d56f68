#pragma once

#include "domain/portfolio/record_entry_session.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tv {

class EntryHelpBox;
class Interaction;
class PortfolioHistory;
class UndoControls;
struct AppState;

// "Add,  Delete  or  Correct  Records.  Add New Funds": the investment manager's editing
// window. Its rules are those of RecordEntrySession; the window hands its events to the
// session and shows the session's cells, captions and messages.
//
// Closing it (ExBut, the title bar, or deleting an empty fund) resets the entry figures and
// emits closedToMenu(). While a record is being entered the close is refused with a beep, so a
// half-typed record is never dropped unseen: the user saves it (a refused save also ends the
// entry) first.
//
// The layout never moves: every row keeps its room when its cell is hidden, the code legend
// has a room of its own, and the rows stand on the line pitch of the entry help, so that paging
// the help with PgDn puts each sample value beside its cell.
class FundRecordEntry : public QWidget {
    Q_OBJECT
public:
    FundRecordEntry(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

    bool isEntering() const { return m_session.isEntering(); }
    const RecordEntrySession& session() const { return m_session; }
    // Milliseconds per step of the " Instruction completed" flash; 0 puts the file name back
    // at once.
    void setFlashInterval(int milliseconds) { m_flashInterval = milliseconds; }
    // The portfolio's undo stack: the form's edits go onto it, Ctrl+Z and the Undo and Redo
    // buttons at the end of the toolbar take them back and make them again while no record is
    // being entered, and an edit taken back shows the fund and record it left.
    void attachHistory(PortfolioHistory& history);
    // Shows this fund and record, as an undone or redone edit left them.
    void showPosition(EntryPosition position);

signals:
    // The portfolio's counts may have changed; the Fund Management Menu rewrites its line.
    void infoLineChanged();
    // The form has closed; the Fund Management Menu shows itself again.
    void closedToMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void setTabOrder();
    void addNewFund();
    void addOrSave();
    void correct();
    void next();
    void previous();
    void deleteRecord();

    // Shows the reply's messages, then the session's state; deferFocus while a focus change is
    // under way.
    void apply(EntryReply reply, bool deferFocus = false);
    void refresh();
    void fillFundList();
    void updateLegend();
    void flashDone();
    void makeCellsReadableWhenDisabled();

    EntryControl controlOf(const QObject* widget) const;
    QWidget* widgetOf(EntryControl control) const;
    QLabel* labelOf(EntryControl cell) const;

    AppState& m_state;
    Interaction& m_interaction;
    RecordEntrySession m_session;

    bool m_refreshing = false;
    std::vector<EntryControl> m_leftWhileRefreshing;

    int m_flashInterval = 300;
    QTimer* m_flashTimer;
    QStringList m_flashSteps;

    QComboBox* m_Funds;
    QLineEdit* m_InTrans;
    QLineEdit* m_InDate;
    QLineEdit* m_InPrice;
    QLineEdit* m_InNumber;
    QLineEdit* m_InComm;
    QLineEdit* m_InCashDiv;
    QPushButton* m_AddaRec;
    QPushButton* m_Correctrec;
    QPushButton* m_createfund;
    QPushButton* m_PrevRec;
    QPushButton* m_NextRec;
    QPushButton* m_DelRec;
    QPushButton* m_ExBut;
    QPushButton* m_UndoBut = nullptr;
    QPushButton* m_RedoBut = nullptr;
    QHBoxLayout* m_toolbar = nullptr;
    QPointer<PortfolioHistory> m_history; // the menu's, which may close first
    UndoControls* m_undo = nullptr;
    EntryHelpBox* m_TxtBox;
    QLabel* m_NumFunds;
    QLabel* m_NumRec;
    QLabel* m_fundsCaption;
    QLabel* m_recordsCaption;
    QLabel* m_recordCaption;
    QLabel* m_recordNumber;
    QLabel* m_bookValue;
    QLabel* m_dateCaption;
    QLabel* m_Done;
    QLabel* m_Label9;
    QLabel* m_Label11;
    QLabel* m_Label7;
    QLabel* m_Label3;
    QLabel* m_Label4;
    QLabel* m_Label5;
    QLabel* m_Label6;
    QLabel* m_Label12;
    QLabel* m_Label10;
};

} // namespace tv
