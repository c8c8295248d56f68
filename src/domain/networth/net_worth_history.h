#pragma once

#include "domain/common/fixed.h"
#include "domain/state/net_worth_values.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace tv {

// One named row of a calculated sheet as it stood on a snapshot's date; a "Sub Total" row
// carries its sub-total, an empty amount counts 0.
struct SnapshotRow {
    QString name;
    Fixed amount;
    bool operator==(const SnapshotRow&) const = default;
};

// A calculated statement kept under a date: every named row of both sheets in order, the two
// totals and the net worth of that calculation.
struct NetWorthSnapshot {
    QDate date;
    std::vector<SnapshotRow> assets;
    std::vector<SnapshotRow> liabilities;
    Fixed totalAssets;
    Fixed totalLiabilities;
    Fixed netWorth;
    bool operator==(const NetWorthSnapshot&) const = default;
};

// The snapshot of the statement as last calculated (rows 1 to the counts).
NetWorthSnapshot snapshotOf(const NetWorthValues& values, const QDate& date);

// Every snapshot kept for one statement, one per date, oldest first.
class NetWorthHistory {
public:
    const std::vector<NetWorthSnapshot>& snapshots() const { return m_snapshots; }
    bool isEmpty() const { return m_snapshots.empty(); }
    int size() const { return int(m_snapshots.size()); }

    // The snapshot of that date, or nullptr.
    const NetWorthSnapshot* find(const QDate& date) const;
    // Keeps the snapshot in date order, replacing one of the same date.
    void put(NetWorthSnapshot snapshot);
    // True when there was one of that date.
    bool remove(const QDate& date);

    bool operator==(const NetWorthHistory&) const = default;

private:
    std::vector<NetWorthSnapshot> m_snapshots;
};

// Net worth history files, kept beside their statement ("HOME.KXW" -> "HOME.kxwh"), in the
// comma-separated items of the program's other files (texts quoted, numbers plain, lines
// ending in CR LF):
//   "Tallyvane net worth history",1                   what the file is, and its version
//   N                                                 the number of snapshots
//   then N snapshots, oldest first, each:
//   "2026-12-21",A,L,total assets,total liabilities,net worth
//   A lines "asset name",amount, then L lines "liability name",amount
// Dates are ISO (yyyy-MM-dd) whatever the desktop's language, so a history moves between
// computers. A file is refused as a whole when it is not such a file, ends early, holds
// anything after the last snapshot, a date twice or out of order, a row count above 30, an
// empty name, an amount that is no number or beyond what thirty rows can sum to, or totals
// that are not the sums of their rows.
inline constexpr int kHistoryFormatVersion = 1;
inline constexpr int kMaxSnapshots = 10000;

QString historyPathFor(const QString& statementPath);

QByteArray historyFileBytes(const NetWorthHistory& history);
// Writes the file through the program's atomic save, keeping the version it replaces as
// "<name>.bak". Refuses (false, *error set) a history too large for its reader.
bool saveHistoryFile(const NetWorthHistory& history, const QString& path, QString* error = nullptr);

std::optional<NetWorthHistory> readHistory(const QByteArray& bytes, QString* error = nullptr);
// A missing file is an empty history; a damaged one gives nothing.
std::optional<NetWorthHistory> readHistoryFile(const QString& path, QString* error = nullptr);

// The message when a history file cannot be read; the statement itself opens as usual.
QString damagedHistoryMessage(const QString& fileName);

} // namespace tv
