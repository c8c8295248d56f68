/*
 * Runs the record entry form as a state machine without a window: an event calls a public method,
 * which changes the cells and the shared tables, gathers messages, beeps and focus in m_reply, and
 * hands that reply out through take(). addCorrectSave() is the hub: called in Idle it opens an
 * entry, called in Entering it validates and stores it. A typed figure reaches
 * m_tables.EntryValues only when left() runs for its cell, so left() has to come before
 * addOrSave(). Changes to the portfolio sit between a copy of the tables and keepEdit(), which
 * turns the pair into one undo step.
 */
#include "domain/portfolio/record_entry_session.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/common/stored_text.h"
#include "domain/portfolio/portfolio_sort.h"

#include <algorithm>
#include <utility>

namespace tv {

namespace {
constexpr QStringView kNumberPattern = u"####,,##0.0000";
const QString kLineBreak = QStringLiteral("\r\n");
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;

// cellOf() picks from this array by position, so its order has to match the order of the
// EntryIndex values from First to Last.
const EntryControl kNumberCells[] = {EntryControl::Price, EntryControl::Shares,
                                     EntryControl::Commission, EntryControl::CashDividend};
const EntryControl kAllCells[]
    = {EntryControl::Type,   EntryControl::Date,       EntryControl::Price,
       EntryControl::Shares, EntryControl::Commission, EntryControl::CashDividend};

// A record's shares shown as the positive number they were entered as. The file reader's
// bounds keep the smallest figure, which has no positive counterpart, out of the tables.
Fixed enteredShares(Fixed stored)
{
    // Stored shares of -100 come out as 0 - (-100) = 100; if the subtraction overflows, the stored
    // value is returned unchanged.
    return stored.isNegative() ? Fixed().checkedSub(stored).value_or(stored) : stored;
}
} // namespace

// The tables, the dates and the currency symbol are held by reference, so they must outlive the
// session, and a temporary string must not be passed as the symbol. The date text is the session's
// own copy and stays the same for its whole life.
RecordEntrySession::RecordEntrySession(PortfolioTables& tables, const ShortDate& dates,
                                       const QString& currencySymbol, QString today)
    : m_tables(tables)
    , m_dates(dates)
    , m_currencySymbol(currencySymbol)
    , m_today(std::move(today))
{
    resetEntryFigures();
    disableCells();
}

// ---- What the form shows ------------------------------------------------------------------

int RecordEntrySession::slot(EntryControl cell)
{
    // Type gives 0 and CashDividend gives 5. The clamp keeps other values inside the arrays: None
    // lands on 0, and the two buttons land on 5.
    return std::clamp(int(cell) - int(EntryControl::Type), 0, kCells - 1);
}

// Doubles as the test for a number cell: Type, Date, None and the buttons give nullopt, and
// callers use that to ignore them.
std::optional<int> RecordEntrySession::entryIndex(EntryControl cell)
{
    switch (cell) {
    case EntryControl::Price:
        return EntryIndex::Price;
    case EntryControl::Shares:
        return EntryIndex::Shares;
    case EntryControl::Commission:
        return EntryIndex::Commission;
    case EntryControl::CashDividend:
        return EntryIndex::CashDividend;
    default:
        return std::nullopt;
    }
}

// The inverse of entryIndex() for First to Last; an index outside that range is clamped to the
// nearest number cell.
EntryControl RecordEntrySession::cellOf(int index)
{
    return kNumberCells[std::clamp(index - EntryIndex::First, 0, 3)];
}

QString RecordEntrySession::text(EntryControl cell) const
{
    return m_text[slot(cell)];
}

bool RecordEntrySession::isEnabled(EntryControl cell) const
{
    return m_enabled[slot(cell)];
}

bool RecordEntrySession::isVisible(EntryControl cell) const
{
    return m_visible[slot(cell)];
}

QString RecordEntrySession::saveCaption() const
{
    return isEntering() ? QStringLiteral("&Save Record") : QStringLiteral("&Add Record");
}

// ---- Funds --------------------------------------------------------------------------------

EntryReply RecordEntrySession::selectFund(int fund)
{
    // Changing CurrentFund in mid-entry would store the half-typed record under another fund,
    // since saveRecord() takes the fund from there.
    if (isEntering()) {
        say(QStringLiteral("Help"), QStringLiteral("Save Record before changing Fund."));
        return take(); // the list shows the current fund again
    }
    if (fund < 1 || fund > m_tables.FundCount)
        return take();
    CurrentFund = fund;
    m_listedFund = fund;
    m_nextEnabled = true;
    CurrentRecord = 1;
    // showForward() leaves the cells alone when it finds nothing, so they are emptied first;
    // otherwise an empty fund would go on showing the previous fund's record.
    clearCells();
    showForward(1);
    updateRecordNumber();
    // An empty type cell after the search means the fund has no records, so an entry is opened at
    // once instead of waiting for the Add button.
    if (text(EntryControl::Type).isEmpty()) {
        CurrentRecord = 0;
        m_mode = EntryMode::Adding;
        addCorrectSave();
    }
    return take();
}

EntryReply RecordEntrySession::addNewFund(const std::optional<QString>& typedName)
{
    m_mode = EntryMode::Adding;
    // A cancelled prompt and an empty name meet here as an empty string; so does a name that is
    // empty once its double quotes are removed.
    const QString name = withoutDoubleQuotes(typedName.value_or(QString()));
    if (name.isEmpty())
        return take();
    if (m_tables.FundCount >= kMaxFunds) {
        say(QStringLiteral("Help"),
            QStringLiteral("Funds are limited to 30. ") + kLineBreak
                + QStringLiteral("You will have to start a new") + kLineBreak
                + QStringLiteral(" File."));
        return take();
    }
    // Copied after the last refusal and before the first change, so that undo returns to exactly
    // this state.
    const PortfolioTables before = m_tables;
    const EntryPosition from = position();
    enableCells(true, std::nullopt);
    m_tables.FundCount += 1;
    CurrentFund = m_tables.FundCount;
    m_tables.FundNames[CurrentFund] = {name, fundNumberText(CurrentFund)};
    m_listedFund = CurrentFund;
    m_reply.fundsListed = true;
    // Zero because the new fund has no record yet. It also makes a later refusal search from row
    // 1, find nothing and leave the cells empty.
    CurrentRecord = 0;
    clearCells();
    addCorrectSave();
    // Comes last because keepEdit() reads the tables and the position as they stand at the call.
    keepEdit(QStringLiteral("add fund ") + name, before, from);
    return take();
}

// ---- Add, correct and save ----------------------------------------------------------------

EntryReply RecordEntrySession::addOrSave()
{
    // An unreadable date stops the save before the state changes, so the entry stays open with the
    // focus back in the date.
    if (isEntering() && !finishEditing())
        return take();
    addCorrectSave();
    return take();
}

EntryReply RecordEntrySession::correct()
{
    m_mode = EntryMode::Correcting;
    addCorrectSave();
    return take();
}

// Toggles between the two states. From Idle it opens an entry in the mode the caller has set; from
// Entering it closes the entry and saves. Every early return puts the mode back to Adding, so that
// a refused correction does not turn the next press of the Add button into one.
void RecordEntrySession::addCorrectSave()
{
    const bool correcting = m_mode == EntryMode::Correcting;
    if (!fundIsShown()) {
        if (correcting)
            say(QStringLiteral("Correct Record"),
                QStringLiteral("No Record selected. See Entry Help."));
        else
            say(QStringLiteral("Add Record"), QStringLiteral("No Fund selected. See Entry Help."));
        m_mode = EntryMode::Adding;
        return;
    }
    // An empty type cell means that no record is shown, whatever CurrentRecord says.
    if (correcting
        && (text(EntryControl::Type).isEmpty() || CurrentRecord < 1
            || CurrentRecord > m_tables.RecordCount)) {
        say(QStringLiteral("Correct Record"), QStringLiteral("No Record to Correct."));
        m_mode = EntryMode::Adding;
        return;
    }
    if (correcting) // the shown type name's first letter is the code
        m_text[slot(EntryControl::Type)] = text(EntryControl::Type).left(1);

    // Neither the fund nor the code of a stored record can be corrected.
    enableCells(!correcting, correcting ? typedCode() : std::nullopt);

    // Adding starts from empty cells, while correcting keeps the shown texts and the figures
    // showRecord() put in EntryValues, so a cell the user does not touch keeps its value.
    if (!isEntering()) {
        if (!correcting)
            clearCells();
        m_state = EntryState::Entering;
        // Correcting starts in the date, the first cell every code lets the user edit.
        m_reply.focus = correcting ? EntryControl::Date : EntryControl::Type;
    } else {
        // Set before saving because saveRecord() and validateRecord() may put Entering back when
        // the user is to go on with the figures.
        m_state = EntryState::Idle;
        saveRecord();
    }
    // All number cells come back first, as a finished entry may have hidden some. For a newly
    // opened entry the type cell is empty, so none is hidden until a code is typed.
    showAllNumberCells();
    // A save refused for a figure too large goes on with the record's own cells.
    if (const std::optional<TransactionCode> code = typedCode();
        code && isEntering() && m_mode == EntryMode::Adding)
        hideUnusedCells(*code);
}

// Runs with the state already Idle, so a plain return ends the entry. The checks come first, then
// the copy for undo, then the store; the count and the display follow only when the store
// succeeded.
void RecordEntrySession::saveRecord()
{
    if (!validateRecord())
        return;
    if (m_tables.RecordCount >= kMaxRecords) {
        say(QStringLiteral("Help"),
            QStringLiteral("Files are limited to 1000 records") + kLineBreak
                + QStringLiteral("You will have to start a new") + kLineBreak
                + QStringLiteral("File."));
        m_mode = EntryMode::Adding;
        return;
    }
    const TransactionCode code = *typedCode(); // validated
    const std::optional<QDate> date = m_dates.fromText(text(EntryControl::Date));
    const bool adding = m_mode == EntryMode::Adding;
    // With 12 records a new one goes to row 13, while a correction overwrites the row shown.
    const int row = adding ? m_tables.RecordCount + 1 : CurrentRecord;
    const PortfolioTables before = m_tables;
    const EntryPosition from = position();
    if (!date || !storeRecord(m_tables, row, CurrentFund, code, *date)) {
        // price x shares or the book value past what a record may hold: the entry goes on, so
        // the user can correct the figures
        say(QStringLiteral("Entry Error"),
            date ? QStringLiteral("Record not saved. A figure is too large.")
                 : QStringLiteral("Correct date format is ") + m_today);
        m_state = EntryState::Entering;
        m_reply.focus = date ? EntryControl::Price : EntryControl::Date;
        return;
    }
    // Raised only after a successful store, and before showForward() and updateRecordNumber(),
    // which both stop at RecordCount and would miss the new row.
    if (adding)
        m_tables.RecordCount = row;
    m_tables.FileChanged = 1;

    CurrentRecord = row;
    // Reads the record back from the tables, so the cells show what was stored and not what was
    // typed.
    showForward(row);
    updateRecordNumber();
    m_reply.countsChanged = true;
    m_reply.stored = true;
    disableCells();
    // Needs the number updateRecordNumber() has just worked out, as the undo text names the record
    // by it.
    keepEdit((adding ? QStringLiteral("add record ") : QStringLiteral("correct record "))
                 + recordNumberName(),
             before, from);
    m_mode = EntryMode::Adding;
}

void RecordEntrySession::keepEdit(const QString& text, const PortfolioTables& before,
                                  EntryPosition from)
{
    // The reply shares ownership of the edit, so it outlives the local copy of the tables it was
    // made from.
    m_reply.edit = std::make_shared<const PortfolioEdit>(text, before, m_tables, from, position());
}

QString RecordEntrySession::recordNumberName() const
{
    return m_recordNumber.trimmed();
}

// Refuses in two ways. A figure too large leaves the entry open with its texts in place; a missing
// date, an unknown code or a wrong set of figures ends it through refuseRecord(). The order
// matters: a figure too large never reached EntryValues, so recordIsValid() would judge an older
// one.
bool RecordEntrySession::validateRecord()
{
    if (text(EntryControl::Date).isEmpty()) {
        say(QStringLiteral("Entry Error"), QStringLiteral("Record not saved. Must have a date."));
        refuseRecord();
        return false;
    }
    const std::optional<TransactionCode> code = typedCode();
    if (code) {
        // A figure that could not be stored keeps its text in the cell; the entry goes on.
        const EntryCellsUsed used = cellsUsedBy(*code);
        for (int i = EntryIndex::First; i <= EntryIndex::Last; ++i) {
            // Only the cells the code uses count, so a figure too large left in an unused cell
            // does not block the record.
            if (used[i] && m_tooLarge[i]) {
                say(QStringLiteral("Entry Error"),
                    QStringLiteral("Record not saved. A figure is too large."));
                m_state = EntryState::Entering;
                m_reply.focus = cellOf(i);
                return false;
            }
        }
        if (recordIsValid(*code, m_tables.EntryValues))
            return true;
    }
    say(QStringLiteral("Entry Error"),
        (m_mode == EntryMode::Adding ? QStringLiteral("Record not Saved.")
                                     : QStringLiteral("Record not Corrected."))
            + QStringLiteral(" Entries must be exactly") + kLineBreak
            + QStringLiteral("as shown in Entry Help. Select it,") + kLineBreak
            + QStringLiteral("then Pg/Dn to your transaction type."));
    refuseRecord();
    return false;
}

// Puts the form back to browsing. After a refused correction showForward() writes the stored
// values over the user's edits; after a refused addition it shows the record that was current
// before, or leaves the cells empty if the fund has none from there on.
void RecordEntrySession::refuseRecord()
{
    // The button already reads "&Add Record": the user starts the entry anew.
    if (m_mode == EntryMode::Adding)
        clearCells();
    showForward(CurrentRecord);
    updateRecordNumber();
    m_mode = EntryMode::Adding;
    disableCells();
}

bool RecordEntrySession::finishEditing()
{
    // The save can come while the type cell still holds raw text, so it is brought to one capital
    // letter here as in left().
    m_text[slot(EntryControl::Type)] = text(EntryControl::Type).trimmed().left(1).toUpper();
    // An empty date is the record check's to refuse.
    const bool readable = text(EntryControl::Date).isEmpty() || leaveDate(!m_dateMessageShown);
    // The flag silences one message only: left() has already reported this date, and the next
    // attempt to save reports it again.
    m_dateMessageShown = false;
    if (!readable)
        m_reply.focus = EntryControl::Date;
    return readable;
}

bool RecordEntrySession::leaveDate(bool showMessage)
{
    // Without a code the date is not judged, so the user can leave an entry not yet begun. An
    // empty date does fail here once a code is present, which is why finishEditing() tests for it
    // beforehand.
    if (text(EntryControl::Type).isEmpty() || m_dates.fromText(text(EntryControl::Date)))
        return true;
    if (showMessage)
        say(QStringLiteral("Invalid Date"), QStringLiteral("Correct date format is ") + m_today);
    return false;
}

// ---- Cells --------------------------------------------------------------------------------

EntryReply RecordEntrySession::keyTyped(EntryControl cell, int key)
{
    QString& shown = m_text[slot(cell)];
    if (cell == EntryControl::Type) {
        // Every key typed here starts the figures afresh, even though the cells keep their text.
        resetEntryFigures();
        if (key == kKeyBackspace)
            return take();
        // Dropping is the default from here on; only a valid code letter takes it back.
        m_reply.dropKey = true;
        // Enter in an empty cell is not caught here and goes on to the code test like any other
        // key.
        if (key == kKeyEnter && !shown.isEmpty()) {
            m_reply.focus = EntryControl::Date;
            return take();
        }
        // The letter is not put into the text here. The cell is emptied and the key let through,
        // so the form inserts it and reports the result to edited().
        if (const std::optional<TransactionCode> code = parseCode(QString(QChar(key)))) {
            showAllNumberCells();
            shown.clear(); // the typed letter becomes the only content
            if (isEntering())
                hideUnusedCells(*code);
            m_reply.dropKey = false;
            return take();
        }
        say(QStringLiteral("Help"),
            QStringLiteral("Transaction Code, one letter, must be:") + kLineBreak
                + QStringLiteral("B=Bought, S=Sold, C=Cash Div, D=Div. Shares, ") + kLineBreak
                + QStringLiteral("F=Fee Cash or U=Unit Fee"));
        shown.clear();
        showAllNumberCells();
        return take();
    }

    const std::optional<TransactionCode> code = typedCode();
    if (cell == EntryControl::Date) {
        if (key == kKeyEnter) {
            // To the first cell the code uses.
            m_reply.focus = code == TransactionCode::C ? EntryControl::CashDividend
                : code == TransactionCode::F           ? EntryControl::Commission
                                                       : EntryControl::Price;
            m_reply.dropKey = true;
            return take();
        }
        // Three separators and the space pass because the date format is not known here; whether
        // the text is a date is decided by leaveDate().
        const bool passes = (key >= '0' && key <= '9') || key == '/' || key == '.' || key == '-'
            || key == ' ' || key == kKeyBackspace;
        if (!passes) {
            m_reply.dropKey = true;
            ++m_reply.beeps;
        }
        return take();
    }

    if (!entryIndex(cell))
        return take();
    if (key == kKeyEnter) {
        // Enter follows the cells the code uses: B goes date, price, shares, commission, save; D
        // and U skip the commission; F goes date, commission, save; C goes date, cash dividend,
        // save.
        const bool dividendOrFee = code == TransactionCode::D || code == TransactionCode::U;
        switch (cell) {
        case EntryControl::Price:
            m_reply.focus = EntryControl::Shares;
            break;
        case EntryControl::Shares:
            m_reply.focus = dividendOrFee ? EntryControl::SaveButton : EntryControl::Commission;
            break;
        case EntryControl::Commission:
            // Without a code the commission leads on to the cash dividend, as no cell can be ruled
            // out yet.
            m_reply.focus = code && code != TransactionCode::C ? EntryControl::SaveButton
                                                               : EntryControl::CashDividend;
            break;
        default:
            m_reply.focus = EntryControl::SaveButton;
            break;
        }
        m_reply.dropKey = true;
        return take();
    }
    // The two answers are handled separately: emptyFirst concerns the old text, passes concerns
    // the key itself.
    const FigureTyping::Key typed = m_typing.keyTyped(key, FigureKeys::Numeric);
    if (typed.emptyFirst)
        shown.clear(); // the first key typed replaces the shown figure
    if (!typed.passes) {
        m_reply.dropKey = true;
        ++m_reply.beeps;
    }
    return take();
}

EntryReply RecordEntrySession::deletePressed(EntryControl cell)
{
    if (cell == EntryControl::Type) {
        showAllNumberCells();
        m_text[slot(cell)].clear();
        resetEntryFigures();
        // The cell has been emptied here already, so the form must not carry out the key as well.
        m_reply.dropKey = true;
    }
    // Elsewhere Delete edits the text like any key; edited() follows.
    return take();
}

EntryReply RecordEntrySession::edited(EntryControl cell, const QString& newText)
{
    m_text[slot(cell)] = newText;
    if (cell == EntryControl::Type) {
        // A pasted or dropped code starts the figures afresh as a typed one does, so that no
        // figure the cells do not show is stored with it.
        resetEntryFigures();
        showAllNumberCells();
        if (const std::optional<TransactionCode> code = typedCode(); code && isEntering())
            hideUnusedCells(*code);
    } else if (cell == EntryControl::Date) {
        // A changed date is a new attempt, so its own message may be shown again.
        m_dateMessageShown = false;
    } else if (entryIndex(cell)) {
        // Marks the cell as typed in for pastes and drops too, which do not pass through
        // keyTyped().
        m_typing.edited();
    }
    return take();
}

EntryReply RecordEntrySession::left(EntryControl cell)
{
    QString& shown = m_text[slot(cell)];
    if (cell == EntryControl::Type) {
        // Only the first letter counts: " sold" becomes "S".
        shown = shown.trimmed().left(1).toUpper();
        return take();
    }
    if (cell == EntryControl::Date) {
        if (!leaveDate(true)) {
            // Remembered for finishEditing(): pressing the save button with a bad date first makes
            // the cell lose the focus, and the user would otherwise get the same message twice.
            m_dateMessageShown = true;
            m_reply.focus = EntryControl::Date;
        }
        return take();
    }
    const std::optional<int> index = entryIndex(cell);
    if (!index)
        return take();
    // A figure edited in place may still carry the currency symbol and the thousands commas of
    // its display format; a minus sign can only come from a paste, as no key types one.
    QString typed = shown.trimmed();
    // The symbol goes before the commas, in case it contains one itself. With "$" as the symbol,
    // "$1,234.50" becomes "1234.50".
    if (!m_currencySymbol.isEmpty() && typed.startsWith(m_currencySymbol))
        typed.remove(0, m_currencySymbol.size());
    typed.remove(u',').remove(u'-');
    const FigureTyping::Commit commit = m_typing.left(typed);
    // A cell that was only passed through keeps its text and its figure, so rounding in the
    // display cannot creep into the stored value.
    if (!commit.typed)
        return take();
    // EntryValues keeps its earlier figure here; the flag is what stops validateRecord() from
    // letting that one be stored.
    if (!commit.figure || *commit.figure > kLargestRecordFigure) {
        m_tooLarge[*index] = true; // refused when the record is saved
        return take();
    }
    m_tooLarge[*index] = false;
    m_tables.EntryValues[*index] = *commit.figure;
    // Only an accepted figure is reformatted; a refused one stays as typed.
    shown = figureText(*index, *commit.figure);
    return take();
}

// ---- Browsing and deleting ----------------------------------------------------------------

EntryReply RecordEntrySession::next()
{
    // Moves on first and checks afterwards. With the fund's records in rows 2 and 5, next from 2
    // searches from 3 and shows 5. The following next sets 6 and finds nothing, so m_shownRow is
    // still 5; the mismatch restores 5, disables Next and beeps.
    CurrentRecord += 1;
    showForward(CurrentRecord);
    // Counts up to m_shownRow and not CurrentRecord, so the number is right even when the search
    // found nothing.
    updateRecordNumber();
    m_previousEnabled = true;
    if (CurrentRecord != m_shownRow) {
        CurrentRecord = m_shownRow;
        m_nextEnabled = false;
        ++m_reply.beeps;
    }
    return take();
}

EntryReply RecordEntrySession::previous()
{
    // The mirror of next(): a search that finds nothing leaves m_shownRow behind, and the
    // difference marks the fund's first record.
    CurrentRecord -= 1;
    showBackward(CurrentRecord);
    updateRecordNumber();
    m_nextEnabled = true;
    if (CurrentRecord != m_shownRow) {
        CurrentRecord = m_shownRow;
        m_previousEnabled = false;
        // The Previous button is now disabled and cannot keep the focus.
        m_reply.focus = EntryControl::NextButton;
        ++m_reply.beeps;
    }
    return take();
}

std::optional<EntryMessage> RecordEntrySession::deleteRefusal() const
{
    if (fundIsShown())
        return std::nullopt;
    return EntryMessage{QStringLiteral("Delete Record"),
                        QStringLiteral("No Record Selected. See Entry Help.")};
}

EntryReply RecordEntrySession::deleteShown()
{
    // Checked again although the form asks beforehand, because CurrentFund is used as a table
    // index below.
    if (const std::optional<EntryMessage> refusal = deleteRefusal()) {
        m_reply.messages.push_back(*refusal);
        return take();
    }
    // Tested before the record check, because an empty fund shows no record and would otherwise be
    // refused instead of deleted.
    if (m_tables.recordCountOfFund(CurrentFund) == 0) {
        // An empty fund goes, and the funds are put in name order again.
        const PortfolioTables before = m_tables;
        const EntryPosition from = position();
        // Taken now, as deleting and sorting change what this index refers to.
        const QString name = m_tables.FundNames[CurrentFund].name;
        m_tables.deleteFund(CurrentFund);
        SortFunds(m_tables);
        // After the sort the old number may belong to another fund, so no fund stays selected.
        CurrentFund = 0;
        m_listedFund = 0;
        m_reply.countsChanged = true;
        m_reply.closeForm = true;
        keepEdit(QStringLiteral("delete fund ") + name, before, from);
        return take();
    }
    if (CurrentRecord < 1 || CurrentRecord > m_tables.RecordCount
        || m_tables.fundOfRecord(CurrentRecord) != CurrentFund) {
        // the fund has records, but none of them is shown
        say(QStringLiteral("Delete Record"), QStringLiteral("No Record Selected. See Entry Help."));
        return take();
    }
    const PortfolioTables before = m_tables;
    const EntryPosition from = position();
    // Built before the deletion, because updateRecordNumber() below replaces the number with that
    // of the record shown next.
    const QString name = QStringLiteral("delete record ") + recordNumberName();
    m_tables.deleteRecord(CurrentRecord);
    m_tables.FileChanged = 1;
    // A failed sort only adds a message; the deletion stands.
    if (SortRecords(m_tables, m_dates) == SortResult::DatesDifferentFormat)
        say(QStringLiteral("Help"), QStringView(kCannotSortMessage).toString());
    m_reply.countsChanged = true;
    m_reply.stored = true;
    clearCells();
    CurrentRecord = 1;
    // Without this a fund that has just lost its last record would keep the deleted row as the one
    // shown.
    m_shownRow = 0;
    showForward(1);
    updateRecordNumber();
    // The 1 set above was only a starting point for the search; with no record left it would point
    // to a row of another fund.
    if (m_tables.recordCountOfFund(CurrentFund) == 0)
        CurrentRecord = 0;
    keepEdit(name, before, from);
    return take();
}

// Rebuilds the whole display from the tables, which an undo or redo may have changed, and so
// trusts neither number in the position. A fund out of range shows nothing; a row that is gone or
// belongs to another fund gives way to the fund's first record.
EntryReply RecordEntrySession::showPosition(EntryPosition at)
{
    m_state = EntryState::Idle;
    m_mode = EntryMode::Adding;
    m_dateMessageShown = false;
    disableCells();
    clearCells();
    showAllNumberCells();
    m_previousEnabled = true;
    m_nextEnabled = true;
    CurrentFund = at.fund >= 1 && at.fund <= m_tables.FundCount ? at.fund : 0;
    m_listedFund = CurrentFund;
    CurrentRecord = 0;
    m_shownRow = 0;
    if (CurrentFund != 0) {
        if (at.record >= 1 && at.record <= m_tables.RecordCount
            && m_tables.fundOfRecord(at.record) == CurrentFund)
            showRecord(at.record);
        else
            showForward(1);
    }
    updateRecordNumber();
    m_reply.fundsListed = true;
    m_reply.countsChanged = true;
    return take();
}

bool RecordEntrySession::close()
{
    if (isEntering())
        return false;
    m_mode = EntryMode::Adding;
    // EntryValues lies in the shared tables and outlives the session's use of it, so the figures
    // are cleared on leaving.
    resetEntryFigures();
    CurrentRecord = 0;
    return true;
}

// ---- Showing records ----------------------------------------------------------------------

void RecordEntrySession::showForward(int from)
{
    // The search includes the starting row, and 0 counts as 1. When no row matches, the cells,
    // CurrentRecord and m_shownRow stay as they were, which next() and selectFund() rely on.
    for (int r = std::max(from, 1); r <= m_tables.RecordCount; ++r) {
        if (m_tables.fundOfRecord(r) == CurrentFund) {
            showRecord(r);
            return;
        }
    }
}

void RecordEntrySession::showBackward(int from)
{
    // A start beyond the last row is pulled back to it; a start of 0 or less finds nothing.
    for (int r = std::min(from, m_tables.RecordCount); r >= 1; --r) {
        if (m_tables.fundOfRecord(r) == CurrentFund) {
            showRecord(r);
            return;
        }
    }
}

// Fills the cells and EntryValues from one row, which must lie within RecordCount. Both have to be
// set together, because a correction stores EntryValues and not the texts.
void RecordEntrySession::showRecord(int row)
{
    using namespace EntryIndex;
    const RecordFigureRow& figures = m_tables.RecordFigures[row];
    const RecordInfoRow& info = m_tables.RecordInfo[row];
    // A record from a foreign file whose figures break its code's condition has no type name;
    // its code is shown instead.
    const QString name = TypeName(m_tables, row);
    m_text[slot(EntryControl::Type)] = name.isEmpty() ? info.code : name;
    const std::optional<QDate> date = info.date.toDate(m_dates);
    // A date that cannot be read is shown as its stored text, so the user can see and correct it.
    m_text[slot(EntryControl::Date)] = date ? m_dates.toText(*date) : info.date.text;
    EntryFigures& entry = m_tables.EntryValues;
    entry[Price] = figures[RecordColumn::Price];
    entry[Shares] = enteredShares(figures[RecordColumn::Shares]);
    entry[Commission] = figures[RecordColumn::Commission];
    entry[CashDividend] = figures[RecordColumn::CashDividend];
    // Zero is shown as an empty cell, while EntryValues still holds the zero.
    for (int i = First; i <= Last; ++i)
        m_text[slot(cellOf(i))] = entry[i].isZero() ? QString() : figureText(i, entry[i]);
    m_tooLarge.fill(false);
    m_bookValue = m_currencySymbol + formatNumber(figures[RecordColumn::BookValue], kNumberPattern);
    // Setting both to the row found is what tells next() and previous() that the search succeeded.
    m_shownRow = row;
    CurrentRecord = row;
}

// Gives the record's place within its fund, not its row: with the fund's records in rows 2, 5 and
// 9 and row 5 shown, the count is 2. With no row shown it is 0.
void RecordEntrySession::updateRecordNumber()
{
    int count = 0;
    for (int r = 1; r <= std::min(m_shownRow, m_tables.RecordCount); ++r) {
        if (m_tables.fundOfRecord(r) == CurrentFund)
            ++count;
    }
    m_recordNumber = fundNumberText(count);
}

void RecordEntrySession::clearCells()
{
    for (QString& shown : m_text)
        shown.clear();
    m_bookValue.clear();
    m_typing.reset();
    // Empty cells hold no figure: nothing unseen can be stored with the next record.
    resetEntryFigures();
}

// Clears the flags with the figures, since a flag left behind would refuse a later record for a
// text that is gone.
void RecordEntrySession::resetEntryFigures()
{
    for (int i = EntryIndex::First; i <= EntryIndex::Last; ++i)
        m_tables.EntryValues[i] = Fixed();
    m_tooLarge.fill(false);
}

void RecordEntrySession::showAllNumberCells()
{
    for (const EntryControl cell : kNumberCells)
        m_visible[slot(cell)] = true;
}

void RecordEntrySession::hideUnusedCells(TransactionCode code)
{
    const EntryCellsUsed used = cellsUsedBy(code);
    for (int i = EntryIndex::First; i <= EntryIndex::Last; ++i)
        m_visible[slot(cellOf(i))] = used[i];
}

// Without a code all four number cells are enabled, because any code may still be typed; for a
// correction the code is fixed and limits them from the start. Visibility is kept separately.
void RecordEntrySession::enableCells(bool typeCell, const std::optional<TransactionCode>& code)
{
    m_enabled[slot(EntryControl::Type)] = typeCell;
    m_enabled[slot(EntryControl::Date)] = true;
    const EntryCellsUsed used
        = code ? cellsUsedBy(*code) : EntryCellsUsed{true, true, true, true, true};
    for (int i = EntryIndex::First; i <= EntryIndex::Last; ++i)
        m_enabled[slot(cellOf(i))] = used[i];
}

void RecordEntrySession::disableCells()
{
    for (const EntryControl cell : kAllCells)
        m_enabled[slot(cell)] = false;
}

// The list and CurrentFund must agree, and the fund must still exist in the tables.
bool RecordEntrySession::fundIsShown() const
{
    return CurrentFund >= 1 && CurrentFund <= m_tables.FundCount && m_listedFund == CurrentFund;
}

// Works both on a typed letter and on the full type name of a shown record, as only the first
// character is looked at.
std::optional<TransactionCode> RecordEntrySession::typedCode() const
{
    const QString shown = text(EntryControl::Type).trimmed();
    return shown.isEmpty() ? std::nullopt : parseCode(shown.left(1));
}

QString RecordEntrySession::figureText(int index, Fixed value) const
{
    const QString number = formatNumber(value, kNumberPattern);
    // Shares are a quantity, so they alone go without the currency symbol.
    return index == EntryIndex::Shares ? number : m_currencySymbol + number;
}

void RecordEntrySession::say(const QString& title, const QString& text)
{
    m_reply.messages.push_back({title, text});
}

// Empties m_reply as it hands it out, so no message, beep or focus change is repeated by the next
// event.
EntryReply RecordEntrySession::take()
{
    return std::exchange(m_reply, EntryReply{});
}

} // namespace tv
