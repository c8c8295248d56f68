/*
 * Records the difference between two net worth screens and plays it back in either direction. The
 * constructor keeps just the rows and grid cells that differ, each under one slot number, and both
 * complete sets of the remaining values. Undo and redo share one routine that lays the chosen side
 * over the session's current screen and restores it in one go. This works only if edits are undone
 * and redone in order, because unlisted slots are left as the session has them. Consecutive typing
 * can be merged into an earlier edit.
 */
#include "domain/networth/net_worth_edit.h"

#include <algorithm>

namespace tv {

namespace {
// Side 0 is the assets and any other value the liabilities, the same order as the first index of
// the shown grid.
NetWorthSheet& sheetOf(NetWorthValues& values, int side)
{
    return side == 0 ? values.AssetSheet : values.LiabilitySheet;
}

const NetWorthSheet& sheetOf(const NetWorthValues& values, int side)
{
    return side == 0 ? values.AssetSheet : values.LiabilitySheet;
}

std::size_t stringBytes(const QString& text)
{
    return std::size_t(text.size()) * sizeof(QChar);
}
} // namespace

NetWorthEdit::NetWorthEdit(QString text, const NetWorthScreen& before, const NetWorthScreen& after,
                           int mergeKey, int typingRun)
    : m_text(std::move(text))
    , m_mergeKey(mergeKey)
    , m_typingRun(typingRun)
    , m_before(scalarsOf(before))
    , m_after(scalarsOf(after))
{
    for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < kSheetRows; ++row) {
            const SheetRow& old = sheetOf(before.values, side)[std::size_t(row)];
            const SheetRow& now = sheetOf(after.values, side)[std::size_t(row)];
            // Rows and grid cells are compared separately, since the text shown can differ while
            // the stored row stays the same, and the reverse.
            if (old != now)
                m_rows.push_back({side * kSheetRows + row, old, now});
        }
        for (int row = 0; row < kNetGridRows; ++row) {
            for (int column = 0; column < 2; ++column) {
                const QString& old = before.shown[std::size_t(side)][std::size_t(row)][column];
                const QString& now = after.shown[std::size_t(side)][std::size_t(row)][column];
                if (old != now)
                    m_cells.push_back({(side * kNetGridRows + row) * 2 + column, old, now});
            }
        }
    }
    // The lists seldom grow after this, and memoryBytes counts their capacity, so spare room is
    // given back.
    m_rows.shrink_to_fit();
    m_cells.shrink_to_fit();
}

// The values are matched to the fields of Scalars by position. The order here must follow the
// declaration, as two swapped counts would still compile.
NetWorthEdit::Scalars NetWorthEdit::scalarsOf(const NetWorthScreen& screen)
{
    const NetWorthValues& v = screen.values;
    return {v.AssetCount,       v.LiabilityCount, v.TotalAssets,
            v.TotalLiabilities, v.NetWorthTotal,  v.NetChanged,
            screen.net,         screen.cursors,   screen.typedSinceCalculation};
}

void NetWorthEdit::apply(NetWorthSession& session, bool undoing) const
{
    NetWorthScreen screen = session.screen();
    // Division and remainder take the slot apart again: row 3 of side 1 was stored as kSheetRows +
    // 3, which gives side 1 and row 3.
    for (const Change<SheetRow>& change : m_rows) {
        sheetOf(screen.values, change.slot / kSheetRows)[std::size_t(change.slot % kSheetRows)]
            = undoing ? change.before : change.after;
    }
    for (const Change<QString>& change : m_cells) {
        // The lowest place of the slot is the column. For side 1, row 3, column 1 the slot is
        // (kNetGridRows + 3) * 2 + 1; halving drops the column and leaves kNetGridRows + 3.
        const int cell = change.slot / 2;
        screen.shown[std::size_t(cell / kNetGridRows)][std::size_t(cell % kNetGridRows)]
                    [std::size_t(change.slot % 2)]
            = undoing ? change.before : change.after;
    }
    const Scalars& s = undoing ? m_before : m_after;
    NetWorthValues& v = screen.values;
    v.AssetCount = s.AssetCount;
    v.LiabilityCount = s.LiabilityCount;
    v.TotalAssets = s.TotalAssets;
    v.TotalLiabilities = s.TotalLiabilities;
    v.NetWorthTotal = s.NetWorthTotal;
    v.NetChanged = s.NetChanged;
    screen.net = s.net;
    screen.cursors = s.cursors;
    screen.typedSinceCalculation = s.typedSinceCalculation;
    session.restore(screen);
}

void NetWorthEdit::undo(NetWorthSession& session) const
{
    apply(session, true);
}

void NetWorthEdit::redo(NetWorthSession& session) const
{
    apply(session, false);
}

// Keeps the oldest before and takes the newest after: a cell going from "" to "1" and then from
// "1" to "12" becomes one change from "" to "12". The later edit must start from the state this
// one ended in.
template <class T>
void NetWorthEdit::absorbChanges(std::vector<Change<T>>& mine, const std::vector<Change<T>>& later)
{
    for (const Change<T>& change : later) {
        const auto found = std::find_if(mine.begin(), mine.end(),
                                        [&](const Change<T>& c) { return c.slot == change.slot; });
        if (found != mine.end())
            found->after = change.after;
        else
            mine.push_back(change); // untouched by this edit: its before is this edit's after
    }
}

// A refusal leaves this edit untouched. A negative key never merges, not even with another
// negative one. After a merge the text and the before values are still those of the first edit.
bool NetWorthEdit::absorb(const NetWorthEdit& later)
{
    if (m_mergeKey < 0 || later.m_mergeKey != m_mergeKey || later.m_typingRun != m_typingRun)
        return false;
    absorbChanges(m_rows, later.m_rows);
    absorbChanges(m_cells, later.m_cells);
    m_after = later.m_after;
    return true;
}

// An estimate: text is counted by its length, even where Qt lets several strings share one buffer.
// The result can change after absorb, which may lengthen the lists and texts.
std::size_t NetWorthEdit::memoryBytes() const
{
    std::size_t bytes = sizeof(*this) + stringBytes(m_text) + stringBytes(m_before.net)
        + stringBytes(m_after.net) + m_rows.capacity() * sizeof(Change<SheetRow>)
        + m_cells.capacity() * sizeof(Change<QString>);
    for (const Change<SheetRow>& change : m_rows)
        bytes += stringBytes(change.before.name) + stringBytes(change.after.name);
    for (const Change<QString>& change : m_cells)
        bytes += stringBytes(change.before) + stringBytes(change.after);
    return bytes;
}

} // namespace tv
