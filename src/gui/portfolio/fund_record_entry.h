#pragma once

#include "portfolio/portfolio_tables.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tv {

class Interaction;
struct AppState;

// "Add,  Delete  or  Correct  Records.  Add New Funds": the investment manager's editing
// window, working directly on the portfolio in memory.
//
// Two states. Idle: the six toolbar buttons show, AddaRec reads "&Add Record", the cells are
// disabled and a fund's record may be shown. Entering: the toolbar is hidden, AddaRec reads
// "&Save Record" and the cells of the record are enabled. Add Record, Correct Record, Add New
// Fund and choosing a fund without records start an entry; Save Record ends it, stored or
// refused.
//
// Closing it (ExBut, the title bar, or deleting an empty fund) resets the entry figures and
// emits closedToMenu(). While a record is being entered the close is refused with a beep, so a
// half-typed record is never dropped unseen: the user saves it (a refused save also ends the
// entry) first.
class FundRecordEntry : public QWidget {
    Q_OBJECT
public:
    FundRecordEntry(AppState& state, Interaction& interaction, QWidget* parent = nullptr);

    bool isEntering() const;
    // Milliseconds per step of the " Instruction completed" flash; 0 puts the file name back
    // at once.
    void setFlashInterval(int milliseconds) { m_flashInterval = milliseconds; }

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
    enum class Cell { Price = 1, Shares = 2, Commission = 3, CashDividend = 4 };

    // Control events.
    void selectFund(int index);
    void addNewFund();
    void addRecordClicked();
    void correctRecordClicked();
    void nextRecord();
    void previousRecord();
    void deleteRecord();

    // The routine behind Add Record, Save Record and Correct Record (EntryMode says which).
    void addCorrectSave();
    void saveRecord();
    bool validateRecord();
    void refuseRecord();

    bool typeCellKey(QKeyEvent* event);
    bool dateCellKey(QKeyEvent* event);
    bool numberCellKey(QLineEdit* cell, QKeyEvent* event);
    void leaveTypeCell();
    bool leaveDateCell(bool showMessage);
    void leaveNumberCell(QLineEdit* cell);
    // Finishes the cell being typed in before a save: commits its figure, normalises the type
    // code, and checks the date. False when the date cannot be read.
    bool finishCellEditing();

    void showForward(int from);
    void showBackward(int from);
    void showRecord(int row);
    void updateRecordNumber();
    void updateCounts();
    void clearCells();
    void setNumberCellsVisible();
    void hideUnusedCells(TransactionCode code);
    void enableCells(bool typeCell, const std::optional<TransactionCode>& code);
    void disableCells();
    void setToolbarVisible(bool visible);
    void flashDone();
    void makeCellsReadableWhenDisabled();
    void restoreFundChoice();

    bool fundIsShown() const;
    std::optional<TransactionCode> typedCode() const;
    QLineEdit* numberCell(Cell cell) const;
    std::optional<Cell> cellOf(const QObject* widget) const;
    QString figureText(Cell cell, Fixed value) const;

    AppState& m_state;
    PortfolioTables& m_tables;
    Interaction& m_interaction;

    // Form state.
    int EntryMode = 0;     // 0 adding a record, 1 correcting the shown record
    int CurrentFund = 0;   // fund selected in Funds; 0 when none
    int CurrentRecord = 0; // row of the record shown; 0 when none
    int m_shownRow = 0;    // row actually shown; differs from CurrentRecord only mid-search
    bool m_typing = false; // the typing flag of the number cells
    QString m_today;
    bool m_dateMessageShown = false;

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
    QPlainTextEdit* m_TxtBox;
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
