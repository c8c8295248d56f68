#pragma once

#include "gui/dialogs/document_files.h"
#include "gui/ui/document_window.h"

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tv {

class FundCurrValue;
class FundRecordEntry;
class FundTable;
class Interaction;
class PortfolioHistory;
struct AppState;

// "Fund Management Menu": the investment manager's home window. The portfolio in memory lives
// while it is open: empty on opening, filled by loading or editing, emptied on leaving. It
// opens the record entry form, saves, loads and sorts the portfolio.
//
// "&Compute Current Value" opens the current price form, whose Calculate opens the current
// value table; "&Display Data" opens the table on the records of the chosen fund. The menu is
// hidden while one of these windows is open and shows itself again when it closes.
//
// Leaving (Exitbutton or the title bar) first closes an open record entry form, price form or
// table window by its own exit command, then asks whether to go back and save a changed
// portfolio; answering Yes keeps the menu open. Opening a file asks the same question before
// the file dialog. "&Import Records" adds the records of a broker's CSV file or a QIF file to
// the portfolio in memory after a preview (ImportRecords).
class FundMenu : public QWidget, public DocumentWindow {
    Q_OBJECT
public:
    FundMenu(AppState& state, Interaction& interaction, QWidget* parent = nullptr);
    // An open record entry form goes with the menu: it edits the menu's portfolio history.
    ~FundMenu() override;

    // InfoBox = the file name and the fund and record counts.
    void UpdateInfoLine();
    // Loads the portfolio file at path in place of the portfolio in memory; a file that
    // does not load empties the portfolio and gets the "Load File" message.
    bool openDocument(const QString& path) override;
    // The open record entry form; null when none is open.
    FundRecordEntry* recordEntry() const;
    // The open current price form and table window; null when none is open.
    FundCurrValue* currentPrices() const;
    FundTable* table() const;
    // The portfolio's undo stack: emptied with the portfolio, kept while windows come and go.
    PortfolioHistory& history() const { return *m_history; }

signals:
    // Every fund has records: the current price form may open now.
    void currentValueRequested();
    // A fund (or 31 for all records) was chosen for the record table.
    void recordsRequested(int chooserResult);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openRecordEntry();
    void openCurrentPrices();
    void openCurrentValueTable();
    void openRecordsTable(int fund);
    // The menu hides while a window it opened is open and comes back when the last one goes.
    void showWindowFromMenu(QWidget* window);
    void windowGone();
    void computeCurrentValue();
    void displayData();
    void sortRecords();
    // What the portfolio does at each step of opening and saving its file.
    DocumentSteps portfolioSteps();
    void saveFile();
    void quickHelp();
    // Chooses a CSV or QIF file and shows its records in the import window; a confirmed
    // import leaves them in memory as typed.
    void importRecords();
    // While the portfolio holds records changed since the last save, asks whether to go back
    // and save them first; true for Yes.
    bool goBackToSave();
    bool hasRecords() const;
    // Dialogs and the record entry form sit above the window the menu sits above.
    QWidget* windowParent() const;

    AppState& m_state;
    Interaction& m_interaction;
    QPointer<FundRecordEntry> m_entry;
    QPointer<FundCurrValue> m_prices;
    QPointer<FundTable> m_table;
    bool m_leaving = false;
    PortfolioHistory* m_history;

    QPushButton* m_Editrec;
    QPushButton* m_CompCurr;
    QPushButton* m_Display;
    QPushButton* m_SortRec;
    QPushButton* m_SaveFile;
    QPushButton* m_Loadfile;
    QPushButton* m_Help7;
    QPushButton* m_Exitbutton;
    QPushButton* m_ImportRec;
    QPushButton* m_ReopenFile;
    QGroupBox* m_infoFrame;
    QLabel* m_InfoBox;
    DocumentFiles m_files; // open, reopen and save of portfolio files
};

} // namespace tv
