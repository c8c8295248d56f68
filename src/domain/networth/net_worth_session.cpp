/*
 * Runs the editing of a net worth statement. Keys go into a cell's buffer and from there into the
 * sheet and the shown text; a calculation closes gaps, sums the rows and draws both sheets anew.
 * The shown text is a separate copy for the window, so a change has to reach both. Typing updates
 * its own cell, while counts and totals stay as they were until CalculateSheets. When an edit sink
 * is set, it receives the screen before and after a change, which is what undo works from.
 */
#include "domain/networth/net_worth_session.h"

#include "domain/common/number_format.h"
#include "domain/common/stored_text.h"
#include "domain/common/typed_figure.h"
#include "domain/networth/net_worth_edit.h"
#include "domain/state/personal_settings.h"

#include <algorithm>

namespace tv {

namespace {
constexpr int kLastUsedRow = kSheetUsedRows;
const QString kRowPattern = QStringLiteral("####,,###.00");
const QString kTotalPattern = QStringLiteral("####,,##0.00");
const QString kTypedPattern = QStringLiteral("###,,###.00");
const QString kBlankLine = QStringLiteral("BlankLine");

bool isDigit(int code)
{
    return code >= '0' && code <= '9';
}

// Characters a name cannot hold: control characters, and half of a character that does not
// fit one key code.
bool isUnfitForName(int code)
{
    return code < 0x20 || code == 0x7f || (code >= 0xd800 && code <= 0xdfff);
}

// 2.5 rounds to 3: the line number is taken to the nearest whole row.
qint64 roundedWhole(Fixed value)
{
    // Integer division cuts towards zero, so half is added first: 2.5 becomes 3.0 and then 3, 2.4
    // becomes 2.9 and then 2. Negative values go through the same steps with their sign turned, so
    // -2.5 gives -3.
    const qint64 half = Fixed::Scale / 2;
    const qint64 raw = value.raw();
    return raw >= 0 ? (raw + half) / Fixed::Scale : -((-raw + half) / Fixed::Scale);
}
} // namespace

// Apart from upper and lower case the name must match exactly: "sub total" counts, but with a
// trailing blank it is an ordinary name whose amount is added to the total.
bool isSubTotalName(const QString& name)
{
    return name.compare(QLatin1String("Sub Total"), Qt::CaseInsensitive) == 0;
}

QString leftOutRowsMessage(const std::vector<LeftOutRow>& rows)
{
    QString text = QStringLiteral("Rows with an amount but no name were left out:");
    for (const LeftOutRow& row : rows) {
        text += QStringLiteral("\r\n%1 row %2: %3")
                    .arg(row.side == SheetSide::Assets ? QStringLiteral("Assets")
                                                       : QStringLiteral("Liabilities"))
                    .arg(row.row)
                    .arg(formatNumber(row.amount, kTotalPattern));
    }
    return text + QStringLiteral("\r\nGive a row a name to keep its amount.");
}

QString changedStatementQuestion(const QString& fileName)
{
    return fileName
        + QStringLiteral(" file in memory will be erased. Do you want to go back and save it to "
                         "Disk?");
}

NetWorthSession::NetWorthSession(NetWorthValues& values, const PersonalSettings& settings)
    : m_values(values)
    , m_settings(settings)
{
}

void NetWorthSession::open()
{
    m_values.clear();
    m_cursor = {};
    CalculateSheets();
}

NetWorthSheet& NetWorthSession::sheet(SheetSide side)
{
    return side == SheetSide::Assets ? m_values.AssetSheet : m_values.LiabilitySheet;
}

int& NetWorthSession::count(SheetSide side)
{
    return side == SheetSide::Assets ? m_values.AssetCount : m_values.LiabilityCount;
}

Fixed& NetWorthSession::total(SheetSide side)
{
    return side == SheetSide::Assets ? m_values.TotalAssets : m_values.TotalLiabilities;
}

const QString& NetWorthSession::cellText(SheetSide side, int row, int column) const
{
    static const QString none;
    if (row < 0 || row >= kNetGridRows || column < kNameColumn || column > kAmountColumn)
        return none;
    return m_shown[index(side)][std::size_t(row)][std::size_t(column)];
}

void NetWorthSession::selectCell(SheetSide side, int row, int column)
{
    Cursor& c = cursor(side);
    // Row 0 holds the heading and cannot be selected. Emptying the buffer makes the next typed
    // character replace the cell's content instead of adding to it, and the new typing run sets
    // later keys apart from those typed before the move.
    c.row = std::clamp(row, 1, kNetGridRows - 1);
    c.column = std::clamp(column, kNameColumn, kAmountColumn);
    c.buffer.clear();
    ++m_typingRun;
}

NetWorthScreen NetWorthSession::screen() const
{
    NetWorthScreen screen{m_values, m_shown, m_net, {}, m_typedSinceCalculation};
    // Name and path are left out because undoing an edit must not bring back an old file name;
    // restore() keeps the current ones. The typing buffers are left out too, so typing after a
    // restore starts afresh.
    screen.values.NetFileName.clear();
    screen.values.NetFilePath.clear();
    for (std::size_t i = 0; i < 2; ++i)
        screen.cursors[i] = {m_cursor[i].row, m_cursor[i].column};
    return screen;
}

void NetWorthSession::restore(const NetWorthScreen& screen)
{
    const QString fileName = m_values.NetFileName;
    const QString filePath = m_values.NetFilePath;
    m_values = screen.values;
    m_values.NetFileName = fileName;
    m_values.NetFilePath = filePath;
    m_shown = screen.shown;
    m_net = screen.net;
    m_typedSinceCalculation = screen.typedSinceCalculation;
    ++m_typingRun;
    for (std::size_t i = 0; i < 2; ++i)
        m_cursor[i] = {screen.cursors[i].first, screen.cursors[i].second, {}};
}

void NetWorthSession::record(const QString& text, const NetWorthScreen& before, int mergeKey)
{
    if (!m_editSink)
        return;
    // A negative key marks a step that stands alone: typing before and after it carries different
    // run numbers. The screen after the change is taken in this method, so the change has to be
    // complete before the call.
    if (mergeKey < 0)
        ++m_typingRun;
    // Kept even when nothing but the changed flag changed (a Calculate of a calculated
    // statement), so that the flag always follows the undo stack.
    m_editSink(NetWorthEdit(text, before, screen(), mergeKey, m_typingRun));
}

NetWorthSession::KeyResult NetWorthSession::typeKey(SheetSide side, int code)
{
    if (!m_editSink)
        return typeKeyUnrecorded(side, code);
    const NetWorthScreen before = screen();
    const KeyResult result = typeKeyUnrecorded(side, code);
    // A key that was refused, ignored or just moved the cursor changes no data and leaves no undo
    // step. A key that changes the cell does not move the cursor, so c still names the cell typed
    // in.
    if (result == KeyResult::Changed) {
        const Cursor& c = cursor(side);
        // The merge key packs sheet, row and column into one number: on the sheet with index 0,
        // row 5 gives 10 plus the column.
        record(QStringLiteral("typing in %1 row %2")
                   .arg(side == SheetSide::Assets ? QStringLiteral("Assets")
                                                  : QStringLiteral("Liabilities"))
                   .arg(c.row),
               before, (int(index(side)) * kNetGridRows + c.row) * 2 + c.column);
    }
    return result;
}

NetWorthSession::KeyResult NetWorthSession::typeKeyUnrecorded(SheetSide side, int code)
{
    Cursor& c = cursor(side);
    if (c.row > kLastUsedRow)
        return KeyResult::RowLimit;
    if (isDoubleQuote(code)) // a name that reaches the file or the printout cannot hold one
        return KeyResult::Ignored;
    if (code == 13) {
        if (c.row + 1 >= kNetGridRows)
            return KeyResult::Ignored;
        selectCell(side, c.row + 1, c.column);
        return KeyResult::MovedDown;
    }
    const bool amount = c.column == kAmountColumn;
    // Backspace empties an amount in one go. A name loses its last character and is taken from the
    // shown text, not from the buffer, which is empty just after a cell is selected.
    if (code == 8) {
        if (amount) {
            c.buffer.clear();
        } else {
            c.buffer = cellText(side, c.row, c.column);
            c.buffer.chop(1);
        }
        rewriteFromBuffer(side);
        return KeyResult::Changed;
    }
    const QString typed = c.buffer + QChar(char16_t(code));
    if (amount) {
        if (code != '.' && !isDigit(code))
            return KeyResult::Refused;
        // Counts the decimals present before this key. "12.34" plus 5 has its point at 2, and 5 -
        // 2 - 1 is 2, so the key is ignored; "12.3" plus 4 gives 1 and goes on.
        const qsizetype point = typed.indexOf(u'.');
        if (point >= 0 && c.buffer.size() - point - 1 >= 2)
            return KeyResult::Ignored; // two decimals are typed already
        const std::optional<Fixed> figure = leadingNumber(typed);
        if (!figure || figure->abs() >= kAmountLimit)
            return KeyResult::Refused;
    } else {
        if (isUnfitForName(code))
            return KeyResult::Ignored;
        if (typed.size() > kMaxNameLength)
            return KeyResult::Refused;
    }
    // Assigned after the checks have passed, so a refused or ignored key leaves buffer and cell as
    // they were.
    c.buffer = typed;
    rewriteFromBuffer(side);
    return KeyResult::Changed;
}

NetWorthSession::KeyResult NetWorthSession::deleteKey(SheetSide side)
{
    Cursor& c = cursor(side);
    if (c.row > kLastUsedRow)
        return KeyResult::RowLimit;
    const NetWorthScreen before = screen();
    c.buffer.clear();
    rewriteFromBuffer(side);
    record(QStringLiteral("delete in %1 row %2")
               .arg(side == SheetSide::Assets ? QStringLiteral("Assets")
                                              : QStringLiteral("Liabilities"))
               .arg(c.row),
           before);
    return KeyResult::Changed;
}

void NetWorthSession::rewriteFromBuffer(SheetSide side)
{
    // Every change to a cell is unsaved work.
    m_values.NetChanged = 1;
    m_typedSinceCalculation = true;
    const Cursor& c = cursor(side);
    SheetRow& row = sheet(side)[std::size_t(c.row)];
    QString& shown = m_shown[index(side)][std::size_t(c.row)][std::size_t(c.column)];
    if (c.column == kNameColumn) {
        row.name = c.buffer;
        shown = c.buffer;
        return;
    }
    // An emptied amount becomes no amount, not zero.
    if (c.buffer.isEmpty()) {
        row.amount.reset();
        shown.clear();
        return;
    }
    // The typing rules keep the buffer to a figure that fits.
    row.amount = leadingNumber(c.buffer).value_or(Fixed());
    shown = formatNumber(*row.amount, kTypedPattern);
}

// Copies the named rows into a fresh sheet without gaps and sums them on the way. Cash 100, Car
// 50, Sub Total, House 900, Sub Total gives sub-totals of 150 and 900 and a total of 1050.
void NetWorthSession::calculateSheet(SheetSide side)
{
    NetWorthSheet& rows = sheet(side);
    NetWorthSheet kept{};
    int k = 0;
    Fixed sheetTotal;
    Fixed subTotal;
    for (int i = 1; i <= kLastUsedRow; ++i) {
        const SheetRow& row = rows[std::size_t(i)];
        if (row.name.isEmpty()) {
            // An unnamed row goes, with any amount typed in it; the window says which.
            if (row.amount)
                m_leftOut.push_back({side, i, *row.amount});
            continue;
        }
        SheetRow& out = kept[std::size_t(++k)];
        out = row;
        const bool subTotalRow = isSubTotalName(out.name);
        // The old sub-total is dropped before adding; otherwise a second calculation would count
        // it as an amount of its own, and 150 would become 300.
        if (subTotalRow)
            out.amount.reset();
        // Amounts are limited (kAmountLimit), so these sums always fit.
        const Fixed amount = out.amount.value_or(Fixed());
        sheetTotal += amount;
        subTotal += amount;
        if (subTotalRow) {
            out.amount = subTotal;
            subTotal = Fixed();
        }
    }
    rows = kept;
    count(side) = k;
    total(side) = sheetTotal;
}

// The order matters: the list of left-out rows is emptied once because both sheets add to it, the
// net worth needs both totals, and the redraw reads the new counts and totals. NetChanged is not
// set here, so open() can calculate without marking the statement as changed.
void NetWorthSession::CalculateSheets()
{
    m_leftOut.clear();
    m_typedSinceCalculation = false;
    calculateSheet(SheetSide::Assets);
    calculateSheet(SheetSide::Liabilities);
    m_values.NetWorthTotal = m_values.TotalAssets - m_values.TotalLiabilities;
    RedrawSheets();
}

void NetWorthSession::calculate()
{
    const NetWorthScreen before = m_editSink ? screen() : NetWorthScreen{};
    CalculateSheets();
    // Set before record(), so that the screen recorded as the result carries the flag.
    m_values.NetChanged = 1;
    record(QStringLiteral("Calculate"), before);
}

void NetWorthSession::redrawSheet(SheetSide side)
{
    const bool assets = side == SheetSide::Assets;
    Shown& shown = m_shown[index(side)];
    shown = {};
    shown[0][kNameColumn] = assets ? QStringLiteral(" Assets") : QStringLiteral(" Liabilities");
    const NetWorthSheet& rows = sheet(side);
    const int used = count(side);
    for (int i = 1; i <= used; ++i) {
        const SheetRow& row = rows[std::size_t(i)];
        shown[std::size_t(i)][kNameColumn] = row.name;
        // Zero and negative amounts leave the cell blank, though they are part of the sums.
        if (row.amount && *row.amount > Fixed())
            shown[std::size_t(i)][kAmountColumn] = formatNumber(*row.amount, kRowPattern);
    }
    // Two empty rows below the last used row.
    auto& totals = shown[std::size_t(used + 3)];
    // With 4 rows used, rows 5 and 6 stay empty and the totals go to row 7.
    totals[kNameColumn]
        = assets ? QStringLiteral("Total Assets") : QStringLiteral("Total Liabilities");
    totals[kAmountColumn] = m_settings.CurrencySymbol + formatNumber(total(side), kTotalPattern);
    // What is typed next goes into a cell that was just rewritten.
    cursor(side).buffer.clear();
}

void NetWorthSession::RedrawSheets()
{
    redrawSheet(SheetSide::Assets);
    redrawSheet(SheetSide::Liabilities);
    m_net = m_settings.CurrencySymbol + formatNumber(m_values.NetWorthTotal, kRowPattern);
}

bool NetWorthSession::insertBlankLine(SheetSide side, const QString& valueInputText)
{
    // Input without a number counts as 0 and is refused like the rest outside 1 to 28.
    const qint64 n = roundedWhole(leadingNumber(valueInputText).value_or(Fixed()));
    if (n < 1 || n >= 29)
        return false;
    NetWorthSheet& rows = sheet(side);
    // Rows typed since the last calculation move down with the others; only a sheet whose
    // last row is taken has no room.
    int last = count(side);
    for (int i = kLastUsedRow; i > last; --i) {
        if (!rows[std::size_t(i)].name.isEmpty() || rows[std::size_t(i)].amount) {
            last = i;
            break;
        }
    }
    if (last >= kLastUsedRow)
        return false;
    const NetWorthScreen before = m_editSink ? screen() : NetWorthScreen{};
    // Starts at the bottom so that a row is copied before it is overwritten: with last 3 and n 2,
    // row 3 goes to 4, then row 2 to 3. When n is greater than last nothing moves, and the
    // calculation closes the gap: after three named rows, a line put at 10 ends up in row 4.
    for (qint64 i = last; i >= n; --i)
        rows[std::size_t(i + 1)] = rows[std::size_t(i)];
    // The name is not empty, so the calculation keeps the row. An amount of 0 and no amount sum
    // alike, but the printout shows the 0.
    rows[std::size_t(n)] = {
        kBlankLine, side == SheetSide::Liabilities ? std::optional<Fixed>(Fixed()) : std::nullopt};
    m_values.NetChanged = 1;
    CalculateSheets();
    record((side == SheetSide::Assets ? QStringLiteral("insert asset line ")
                                      : QStringLiteral("insert liability line "))
               + QString::number(n),
           before);
    return true;
}

bool NetWorthSession::hasRows() const
{
    return m_values.AssetCount > 0 || m_values.LiabilityCount > 0;
}

// Looks at the rows themselves, not at the counts, so that entries typed since the last
// calculation are found too.
bool NetWorthSession::holdsAnything() const
{
    for (const NetWorthSheet* rows : {&m_values.AssetSheet, &m_values.LiabilitySheet}) {
        for (const SheetRow& row : *rows) {
            if (!row.name.isEmpty() || row.amount)
                return true;
        }
    }
    return false;
}

bool NetWorthSession::asksBeforeLeaving() const
{
    return m_values.NetChanged == 1 && holdsAnything();
}

void NetWorthSession::replaced()
{
    m_values.NetChanged = 0;
}

// The shown text is a copy of its own, so it has to be redrawn once the values are cleared.
void NetWorthSession::leave()
{
    m_values.clear();
    m_cursor = {};
    RedrawSheets();
}

// Other outcomes leave NetChanged as it was, so asksBeforeLeaving() still sees unsaved work.
void NetWorthSession::finishSave(SaveOutcome outcome)
{
    if (outcome == SaveOutcome::Written || outcome == SaveOutcome::Cancelled)
        m_values.NetChanged = 0;
}

} // namespace tv
