#pragma once

#include "domain/portfolio/portfolio_tables.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace tv {

// Where the record entry form stood: the fund listed and the record row shown, 0 for none.
struct EntryPosition {
    int fund = 0;
    int record = 0;
    bool operator==(const EntryPosition&) const = default;
};

// One change of the portfolio in memory (a record stored, corrected or deleted, a fund added
// or deleted, a sort, an import), kept so that it can be taken back and made again exactly:
// the fund and record tables, the totals, the counts and FileChanged come back as they were,
// with the form's position. EntryValues are the form's scratch figures and are not part of it.
//
// Only the difference is kept, both ways: rows that merely moved (every row below a deleted
// record, a sorted table) are kept as runs of the row numbers they came from, and only rows
// whose contents are new are copied, so a full portfolio's edit holds a few hundred bytes
// rather than a copy of its thousand records.
class PortfolioEdit {
public:
    // text names the edit after "Undo" and "Redo" ("delete record 12").
    PortfolioEdit(QString text, const PortfolioTables& before, const PortfolioTables& after,
                  EntryPosition positionBefore = {}, EntryPosition positionAfter = {});

    const QString& text() const { return m_text; }
    // The edit changed nothing in the tables.
    bool isEmpty() const;
    // Turns the tables as they stand after the edit into the tables before it, and back;
    // each gives the position the form then shows.
    EntryPosition undo(PortfolioTables& tables) const;
    EntryPosition redo(PortfolioTables& tables) const;
    // What the edit holds in memory, its strings' characters included.
    std::size_t memoryBytes() const;

private:
    // Rows row .. row + length - 1 of one side are rows from .. from + length - 1 of the other.
    struct Run {
        int row;
        int from;
        int length;
    };
    struct CopiedRecord {
        int row;
        RecordFigureRow figures;
        RecordInfoRow info;
    };
    using Totals = decltype(PortfolioTables::FundTotals);
    // How one side is made from the other: rows not named here are the same on both.
    struct Side {
        std::vector<Run> runs;
        std::vector<CopiedRecord> records;
        std::vector<std::pair<int, FundNameRow>> funds;
        std::unique_ptr<const Totals> totals; // only when the totals changed
        int FundCount = 0;
        int RecordCount = 0;
        int FileChanged = 0;
        EntryPosition position;
    };
    static Side sideOf(const PortfolioTables& target, const PortfolioTables& source,
                       EntryPosition position);
    static EntryPosition apply(const Side& side, PortfolioTables& tables);
    static std::size_t memoryOf(const Side& side);

    QString m_text;
    Side m_before;
    Side m_after;
};

} // namespace tv
