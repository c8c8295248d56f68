#pragma once

#include "domain/common/fixed.h"
#include "domain/common/item_file.h"
#include "domain/state/net_worth_values.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace tv {

class NetWorthEdit;
struct PersonalSettings;

enum class SheetSide { Assets, Liabilities };

// A row that held an amount but no name, dropped by a calculation.
struct LeftOutRow {
    SheetSide side;
    int row; // where it stood before the rows closed up
    Fixed amount;
    bool operator==(const LeftOutRow&) const = default;
};

inline constexpr int kNetGridRows = 35; // the heading row and 34 rows below it
inline constexpr int kNameColumn = 0;
inline constexpr int kAmountColumn = 1;
inline constexpr int kMaxNameLength = 32767; // as much as an input box holds
// Amounts stay below ten thousand billion, typed or read, so that the totals of two full
// sheets and their difference always fit a stored figure.
inline constexpr Fixed kAmountLimit
    = Fixed::fromRaw(std::int64_t{10'000'000'000'000} * Fixed::Scale);
static_assert(2 * kSheetUsedRows * (kAmountLimit.raw() / Fixed::Scale)
              < std::numeric_limits<std::int64_t>::max() / Fixed::Scale);
// A "Sub Total" row holds the sum of the rows above it, so it may reach what the other rows
// of a full sheet can add up to; a statement holding one is saved, and read back, with it.
inline constexpr Fixed kSubTotalLimit
    = Fixed::fromRaw(std::int64_t{kSheetUsedRows} * kAmountLimit.raw());

// What the net worth window shows and holds at one moment: the statement (its file name and
// place aside), the texts of both grids, the net worth label, each sheet's current cell and
// whether cells were typed since the last calculation.
struct NetWorthScreen {
    using Grid = std::array<std::array<QString, 2>, kNetGridRows>;

    NetWorthValues values;
    std::array<Grid, 2> shown;
    QString net;
    std::array<std::pair<int, int>, 2> cursors{}; // row, column of assets and liabilities
    bool typedSinceCalculation = false;
    bool operator==(const NetWorthScreen&) const = default;
};

// The rules of the net worth statement window: what typing does to the cells of the two
// sheets, the calculation of sub-totals, totals and net worth, inserting a blank line, and
// what the two grids and the net worth label show. The window turns its events into these
// calls and copies cellText() into its grids.
//
// Each sheet has a current cell and a typing buffer holding what was typed into that cell
// since it became current, so the first key replaces the cell and Backspace edits a name.
class NetWorthSession {
public:
    enum class KeyResult {
        Changed,   // the cell and the stored value were rewritten
        MovedDown, // Enter: the current cell is now one row further down
        RowLimit,  // a row above 30: "30 Row limit." is to be shown
        Ignored,   // the key is dropped silently
        Refused,   // the key is dropped with a beep
    };

    NetWorthSession(NetWorthValues& values, const PersonalSettings& settings);

    // The window opens: a new, empty statement, calculated and drawn.
    void open();

    // A click or a move of the selection; empties the buffer.
    void selectCell(SheetSide side, int row, int column);
    int currentRow(SheetSide side) const { return cursor(side).row; }
    int currentColumn(SheetSide side) const { return cursor(side).column; }

    // A typed character (Backspace 8, Enter 13) into the current cell.
    KeyResult typeKey(SheetSide side, int code);
    // The Delete key: empties the current cell. Changed or RowLimit.
    KeyResult deleteKey(SheetSide side);

    // Drops unnamed rows, closes the rows up, works out the sub-totals of the "Sub Total"
    // rows, the totals and the net worth, and redraws.
    void CalculateSheets();
    // The unnamed rows with an amount that the last calculation dropped, assets first.
    const std::vector<LeftOutRow>& leftOutRows() const { return m_leftOut; }
    // Refills what both grids and the net worth label show from the sheets and the results.
    void RedrawSheets();
    // The Calculate button: CalculateSheets and NetChanged = 1.
    void calculate();

    // Inserts "BlankLine" at the line number typed in the one-value dialog (its leading
    // number, rounded), then calculates. Nothing happens for 0, for 29 and above, or when
    // the sheet has no free row left. True when a line was inserted.
    bool insertBlankLine(SheetSide side, const QString& valueInputText);

    // At least one sheet had rows at the last calculation.
    bool hasRows() const;
    // A cell of either sheet holds a name or an amount, calculated or not.
    bool holdsAnything() const;
    // Leaving asks first: something was typed, inserted or calculated since the statement was
    // opened or last saved, and the sheets hold something to lose.
    bool asksBeforeLeaving() const;
    // Another statement replaced this one (opened, or emptied by a file that failed to open):
    // nothing in it is unsaved.
    void replaced();
    // Leaving: the statement is emptied.
    void leave();
    // The end of a save attempt: NetChanged = 0, unless nothing was written; a refused or
    // failed save keeps the work marked as unsaved.
    void finishSave(SaveOutcome outcome);

    // What the grid of a sheet shows; row 0 is the heading row.
    const QString& cellText(SheetSide side, int row, int column) const;
    // The net worth label: CurrencySymbol and NetWorthTotal.
    const QString& netText() const { return m_net; }

    // Each change of the statement (the keys typed into a cell, a Calculate, an inserted line)
    // is handed to the sink as an undo step, already made.
    void setEditSink(std::function<void(const NetWorthEdit&)> sink)
    {
        m_editSink = std::move(sink);
    }
    // Cells were typed since the last calculation.
    bool typedSinceCalculation() const { return m_typedSinceCalculation; }
    NetWorthScreen screen() const;
    // Shows a screen again, as an undone or redone step left it; the file name and place stay,
    // and typing into the current cell starts afresh.
    void restore(const NetWorthScreen& screen);

    NetWorthValues& values() { return m_values; }
    const NetWorthValues& values() const { return m_values; }

private:
    struct Cursor {
        int row = 1;
        int column = kNameColumn;
        QString buffer;
    };
    using Shown = std::array<std::array<QString, 2>, kNetGridRows>;

    Cursor& cursor(SheetSide side) { return m_cursor[index(side)]; }
    const Cursor& cursor(SheetSide side) const { return m_cursor[index(side)]; }
    static std::size_t index(SheetSide side) { return side == SheetSide::Assets ? 0 : 1; }
    NetWorthSheet& sheet(SheetSide side);
    int& count(SheetSide side);
    Fixed& total(SheetSide side);
    KeyResult typeKeyUnrecorded(SheetSide side, int code);
    void record(const QString& text, const NetWorthScreen& before, int mergeKey = -1);
    void rewriteFromBuffer(SheetSide side);
    void calculateSheet(SheetSide side);
    void redrawSheet(SheetSide side);

    NetWorthValues& m_values;
    const PersonalSettings& m_settings;
    std::array<Cursor, 2> m_cursor;
    std::array<Shown, 2> m_shown;
    QString m_net;
    std::vector<LeftOutRow> m_leftOut;
    bool m_typedSinceCalculation = false;
    int m_typingRun = 0; // a new run of keys begins when a cell is selected or another edit is made
    std::function<void(const NetWorthEdit&)> m_editSink;
};

// "Sub Total" in any letter case: the row shows the sum of the rows above it up to the
// previous such row.
bool isSubTotalName(const QString& name);

// The message that names the rows a calculation dropped and their amounts.
QString leftOutRowsMessage(const std::vector<LeftOutRow>& rows);

// The question asked before a changed statement is dropped.
QString changedStatementQuestion(const QString& fileName);

} // namespace tv
