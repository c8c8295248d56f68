#pragma once

#include "domain/common/figure_typing.h"
#include "domain/portfolio/portfolio_edit.h"
#include "domain/portfolio/portfolio_tables.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tv {

class ShortDate;

// The controls of the record entry form the session speaks of: the six input cells, and the
// two buttons Enter can move the focus to.
enum class EntryControl {
    None,
    Type,
    Date,
    Price,
    Shares,
    Commission,
    CashDividend,
    SaveButton,
    NextButton
};

// Idle: a fund's record may be shown, the cells cannot be typed in, the toolbar shows and the
// save button reads "&Add Record". Entering: the cells of the record are enabled, the toolbar
// is hidden and the button reads "&Save Record".
enum class EntryState { Idle, Entering };

// What an entry does with the record it ends with.
enum class EntryMode { Adding = 0, Correcting = 1 };

struct EntryMessage {
    QString title;
    QString text;
    bool operator==(const EntryMessage&) const = default;
};

// What the form does after an event, besides showing the session's new state.
struct EntryReply {
    std::vector<EntryMessage> messages; // shown in this order, each with an OK button
    int beeps = 0;
    EntryControl focus = EntryControl::None; // where the focus goes
    bool dropKey = false;                    // for a typed key: the cell does not get it
    bool stored = false;        // a record was stored or deleted: " Instruction completed" flashes
    bool countsChanged = false; // the Fund Management Menu's information line is out of date
    bool fundsListed = false;   // a fund was added to the fund list
    bool closeForm = false;     // an empty fund was deleted: the form goes back to the menu
    // The change the event made to the portfolio, for the undo stack; null when none.
    std::shared_ptr<const PortfolioEdit> edit;
};

// The rules of the record entry form ("Add,  Delete  or  Correct  Records.  Add New Funds")
// without a window: what the cells show, which of them are enabled and shown, and what each
// event of the form does to the cells and to the portfolio in memory. The form turns its
// events into calls of these functions and shows the result.
//
// The figures typed live in the portfolio's EntryValues; the texts of the cells live here, and
// the form hands every edit by the user (a key, a paste, a drop, undo) to edited(), so that what
// is stored is always what the cells show.
class RecordEntrySession {
public:
    // today: today's date in the short date format, named by the date message.
    RecordEntrySession(PortfolioTables& tables, const ShortDate& dates,
                       const QString& currencySymbol, QString today);

    EntryState state() const { return m_state; }
    bool isEntering() const { return m_state == EntryState::Entering; }
    EntryMode mode() const { return m_mode; }
    int currentFund() const { return CurrentFund; }
    int currentRecord() const { return CurrentRecord; }
    int shownRow() const { return m_shownRow; }
    // The fund the fund list shows (1 to FundCount), 0 for none.
    int listedFund() const { return m_listedFund; }

    QString text(EntryControl cell) const;
    bool isEnabled(EntryControl cell) const;
    bool isVisible(EntryControl cell) const;
    QString bookValueText() const { return m_bookValue; }
    QString recordNumberText() const { return m_recordNumber; }
    QString saveCaption() const;
    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }

    // The fund list: a fund chosen from it (1 to FundCount).
    EntryReply selectFund(int fund);
    // Add New Fund with the name the prompt gave back: nothing when it was cancelled; an
    // empty name adds no fund either. Any other name, "1" too, is a fund's name.
    EntryReply addNewFund(const std::optional<QString>& name);
    // The save button: begins adding a record, or saves the record being entered.
    EntryReply addOrSave();
    // Correct Record: begins correcting the shown record.
    EntryReply correct();
    EntryReply next();
    EntryReply previous();
    // Delete Record: the refusal when no fund is shown; otherwise the form asks before it
    // calls deleteShown().
    std::optional<EntryMessage> deleteRefusal() const;
    EntryReply deleteShown();
    // Where the form stands now, and showing a position again after an edit was undone or
    // redone: the fund listed and its record (the fund's first record when that row is no
    // longer the fund's), with no record being entered.
    EntryPosition position() const { return {CurrentFund, CurrentRecord}; }
    EntryReply showPosition(EntryPosition position);

    // Leaving the form: refused while a record is being entered, so that a half-typed record is
    // not dropped unseen; otherwise the entry figures and the shown record are forgotten.
    bool close();

    // A key typed into a cell, as ui/key_filters' typedKeyCode gives it.
    EntryReply keyTyped(EntryControl cell, int key);
    // The Delete key pressed in a cell.
    EntryReply deletePressed(EntryControl cell);
    // Any change of a cell's text by the user; the text as it now stands.
    EntryReply edited(EntryControl cell, const QString& text);
    // The focus left a cell (or a button is about to run while the cell is being edited).
    EntryReply left(EntryControl cell);

private:
    static constexpr int kCells = 6;
    static int slot(EntryControl cell);
    static std::optional<int> entryIndex(EntryControl cell);
    static EntryControl cellOf(int entryIndex);

    void begin(); // rest of the reply in m_reply
    void addCorrectSave();
    void saveRecord();
    // The reply's edit: the tables as they were and now are, named by text.
    void keepEdit(const QString& text, const PortfolioTables& before, EntryPosition from);
    QString recordNumberName() const;
    bool validateRecord();
    void refuseRecord();
    bool finishEditing();
    bool leaveDate(bool showMessage);

    void showForward(int from);
    void showBackward(int from);
    void showRecord(int row);
    void updateRecordNumber();
    void clearCells();
    void resetEntryFigures();
    void showAllNumberCells();
    void hideUnusedCells(TransactionCode code);
    void enableCells(bool typeCell, const std::optional<TransactionCode>& code);
    void disableCells();
    bool fundIsShown() const;
    std::optional<TransactionCode> typedCode() const;
    QString figureText(int entryIndex, Fixed value) const;
    void say(const QString& title, const QString& text);
    EntryReply take();

    PortfolioTables& m_tables;
    const ShortDate& m_dates;
    const QString& m_currencySymbol;
    QString m_today;

    EntryState m_state = EntryState::Idle;
    EntryMode m_mode = EntryMode::Adding;
    int CurrentFund = 0;   // fund selected in the list; 0 when none
    int CurrentRecord = 0; // row of the record shown; 0 when none
    int m_shownRow = 0;    // row actually shown; differs from CurrentRecord only mid-search
    int m_listedFund = 0;
    FigureTyping m_typing; // the typing flag of the four number cells
    // Number cells left with a figure too large to store, by EntryValues index; the cell keeps
    // its text so that the user can correct it.
    std::array<bool, 5> m_tooLarge{};
    bool m_dateMessageShown = false;

    std::array<QString, kCells> m_text;
    std::array<bool, kCells> m_enabled{};
    std::array<bool, kCells> m_visible{true, true, true, true, true, true};
    QString m_bookValue;
    QString m_recordNumber;
    bool m_previousEnabled = true;
    bool m_nextEnabled = true;

    EntryReply m_reply;
};

} // namespace tv
