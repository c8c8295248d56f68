/*
 * Compares two states of the portfolio tables and keeps, for each direction, what turns one into
 * the other. The constructor calls sideOf() twice with target and source swapped; undo() and
 * redo() hand the stored side to apply(). Runs point at rows of the opposite state, so a call
 * gives the right result only while the tables stand exactly in that state: after the edit for
 * undo(), before it for redo().
 */
#include "domain/portfolio/portfolio_edit.h"

#include <QHash>

#include <unordered_map>
#include <utility>

namespace tv {

namespace {
bool sameRecord(const PortfolioTables& a, int rowA, const PortfolioTables& b, int rowB)
{
    return a.RecordFigures[rowA] == b.RecordFigures[rowB]
        && a.RecordInfo[rowA] == b.RecordInfo[rowB];
}

// Only finds candidates: a match still has to be confirmed with sameRecord(). A field added to the
// hash must also count in that comparison, or rows that compare equal could be missed.
std::size_t recordHash(const PortfolioTables& tables, int row)
{
    std::size_t seed = 0;
    for (const Fixed figure : tables.RecordFigures[row])
        seed = qHashMulti(seed, figure.raw());
    const RecordInfoRow& info = tables.RecordInfo[row];
    return qHashMulti(seed, info.code, info.date.date.toJulianDay(), info.date.text);
}

int findShifted(const PortfolioTables& target, int row, const PortfolioTables& source)
{
    for (const int from : {row + 1, row - 1}) {
        if (from >= 0 && from < kRecordRows && sameRecord(target, row, source, from))
            return from;
    }
    return -1;
}

std::size_t stringBytes(const QString& text)
{
    return std::size_t(text.size()) * sizeof(QChar);
}
} // namespace

PortfolioEdit::PortfolioEdit(QString text, const PortfolioTables& before,
                             const PortfolioTables& after, EntryPosition positionBefore,
                             EntryPosition positionAfter)
    : m_text(std::move(text))
    , m_before(sideOf(before, after, positionBefore))
    , m_after(sideOf(after, before, positionAfter))
{
}

PortfolioEdit::Side PortfolioEdit::sideOf(const PortfolioTables& target,
                                          const PortfolioTables& source, EntryPosition position)
{
    Side side;
    side.FundCount = target.FundCount;
    side.RecordCount = target.RecordCount;
    side.FileChanged = target.FileChanged;
    side.position = position;
    for (int f = 0; f < kFundRows; ++f) {
        if (target.FundNames[f] != source.FundNames[f])
            side.funds.emplace_back(f, target.FundNames[f]);
    }
    if (target.FundTotals != source.FundTotals)
        side.totals = std::make_unique<const Totals>(target.FundTotals);

    // The source's rows by contents, built at the first row that differs.
    std::unordered_multimap<std::size_t, int> sourceRows;
    for (int r = 0; r < kRecordRows; ++r) {
        if (sameRecord(target, r, source, r))
            continue;
        // Extends the last run while both row numbers go up together. With record 12 deleted, row
        // 12 comes from 13 and starts {12, 13, 1}; row 13 coming from 14 makes the length 2, and
        // so on down. A row equal in place was skipped above, so it ends the run.
        if (!side.runs.empty()) {
            Run& last = side.runs.back();
            const int next = last.from + last.length;
            if (last.row + last.length == r && next < kRecordRows
                && sameRecord(target, r, source, next)) {
                ++last.length;
                continue;
            }
        }
        // A row moved by one (a record deleted or added above it) is found without the index.
        if (const int shifted = findShifted(target, r, source); shifted >= 0) {
            side.runs.push_back({r, shifted, 1});
            continue;
        }
        // Empty means not built yet; once filled, the index serves the remaining rows of this
        // call.
        if (sourceRows.empty()) {
            sourceRows.reserve(kRecordRows);
            for (int s = 0; s < kRecordRows; ++s)
                sourceRows.emplace(recordHash(source, s), s);
        }
        // Identical source rows are interchangeable, so the first confirmed one is taken, even if
        // another row already comes from it.
        const auto [first, end] = sourceRows.equal_range(recordHash(target, r));
        bool found = false;
        for (auto it = first; it != end && !found; ++it) {
            if (sameRecord(target, r, source, it->second)) {
                side.runs.push_back({r, it->second, 1});
                found = true;
            }
        }
        if (!found)
            side.records.push_back({r, target.RecordFigures[r], target.RecordInfo[r]});
    }
    side.runs.shrink_to_fit();
    side.records.shrink_to_fit();
    side.funds.shrink_to_fit();
    return side;
}

EntryPosition PortfolioEdit::apply(const Side& side, PortfolioTables& tables)
{
    if (!side.runs.empty()) {
        // Runs name rows as they stand now, so they are read from a copy.
        const std::vector<RecordFigureRow> figures = tables.RecordFigures;
        const std::vector<RecordInfoRow> info = tables.RecordInfo;
        // With a run {13, 12, 5}, row 14 needs the old row 13, which the step before has just
        // overwritten with row 12.
        for (const Run& run : side.runs) {
            for (int i = 0; i < run.length; ++i) {
                tables.RecordFigures[run.row + i] = figures[run.from + i];
                tables.RecordInfo[run.row + i] = info[run.from + i];
            }
        }
    }
    // Comes after the runs, because their copy must hold the rows as they stood, not the new
    // contents written here.
    for (const CopiedRecord& record : side.records) {
        tables.RecordFigures[record.row] = record.figures;
        tables.RecordInfo[record.row] = record.info;
    }
    for (const auto& [row, fund] : side.funds)
        tables.FundNames[row] = fund;
    if (side.totals)
        tables.FundTotals = *side.totals;
    tables.FundCount = side.FundCount;
    tables.RecordCount = side.RecordCount;
    tables.FileChanged = side.FileChanged;
    return side.position;
}

// For rows and totals m_before alone is enough, since a difference found in one direction is also
// found in the other; the counts are compared between both sides. A change of FileChanged or of
// the form's position alone still counts as empty.
bool PortfolioEdit::isEmpty() const
{
    return m_before.runs.empty() && m_before.records.empty() && m_before.funds.empty()
        && !m_before.totals && m_before.FundCount == m_after.FundCount
        && m_before.RecordCount == m_after.RecordCount;
}

EntryPosition PortfolioEdit::undo(PortfolioTables& tables) const
{
    return apply(m_before, tables);
}

EntryPosition PortfolioEdit::redo(PortfolioTables& tables) const
{
    return apply(m_after, tables);
}

// Counts what lies outside the Side object itself, which memoryBytes() covers with sizeof(*this).
// Vectors count by capacity, and string data shared with other strings counts in full.
std::size_t PortfolioEdit::memoryOf(const Side& side)
{
    std::size_t bytes = side.runs.capacity() * sizeof(Run)
        + side.records.capacity() * sizeof(CopiedRecord)
        + side.funds.capacity() * sizeof(side.funds[0]) + (side.totals ? sizeof(Totals) : 0);
    for (const CopiedRecord& record : side.records)
        bytes += stringBytes(record.info.code) + stringBytes(record.info.date.text);
    for (const auto& fund : side.funds)
        bytes += stringBytes(fund.second.name) + stringBytes(fund.second.number);
    return bytes;
}

std::size_t PortfolioEdit::memoryBytes() const
{
    return sizeof(*this) + stringBytes(m_text) + memoryOf(m_before) + memoryOf(m_after);
}

} // namespace tv
