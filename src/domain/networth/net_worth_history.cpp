/*
 * Keeps dated copies of a calculated statement and moves them to and from a history file.
 * snapshotOf copies rows and totals out of the values, NetWorthHistory holds the copies sorted by
 * date, historyFileBytes writes them, and HistoryParser reads them back, checking each snapshot's
 * totals against its own rows. A snapshot has to be taken from values calculated since the last
 * change; otherwise its totals may not match its rows, and the reader then refuses the file.
 */
#include "domain/networth/net_worth_history.h"

#include "domain/common/item_file.h"
#include "domain/networth/net_worth_session.h"

#include <QFileInfo>

#include <algorithm>

namespace tv {

namespace {

const QString kMagic = QStringLiteral("Tallyvane net worth history");
const QString kDatePattern = QStringLiteral("yyyy-MM-dd");
// A sub-total or a total never exceeds what thirty rows below the amount limit sum to,
// whatever their signs; a net worth is the difference of two such totals.
constexpr Fixed kFigureLimit = Fixed::fromRaw(kSheetUsedRows * kAmountLimit.raw());
// Twice the figure limit, because assets at +L and liabilities at -L give a net worth of 2L.
constexpr Fixed kNetWorthLimit = Fixed::fromRaw(2 * kFigureLimit.raw());

std::vector<SnapshotRow> rowsOf(const NetWorthSheet& sheet, int count)
{
    std::vector<SnapshotRow> rows;
    // The second bound keeps r inside the sheet even if count is larger. Rows without a name are
    // passed over, since the parser refuses an empty name; a row without an amount is kept with 0.
    for (int r = 1; r <= count && r < kSheetRows; ++r) {
        const SheetRow& row = sheet[std::size_t(r)];
        if (!row.name.isEmpty())
            rows.push_back({row.name, row.amount.value_or(Fixed())});
    }
    return rows;
}

// What the sheet's calculation counts in its total: every row but the "Sub Total" rows, whose
// amounts are the sums of the rows above them.
std::optional<Fixed> totalOf(const std::vector<SnapshotRow>& rows)
{
    // Cash 100, Car 50 and Sub Total 150 give 150, not 300. A sum that overflows gives nothing,
    // which compares unequal to a stored total, so readSnapshot refuses it as a mismatch.
    Fixed total;
    for (const SnapshotRow& row : rows) {
        if (isSubTotalName(row.name))
            continue;
        const std::optional<Fixed> sum = total.checkedAdd(row.amount);
        if (!sum)
            return std::nullopt;
        total = *sum;
    }
    return total;
}

class HistoryParser : public ItemParser {
public:
    using ItemParser::ItemParser;

    std::optional<NetWorthHistory> parse()
    {
        const std::optional<QString> magic = m_reader.readText(&m_why);
        if (!magic || *magic != kMagic)
            return damaged(QStringLiteral("not a net worth history"));
        const std::optional<qint64> version = m_reader.readInteger(&m_why);
        if (!version || *version != kHistoryFormatVersion)
            return damaged(QStringLiteral("format version"));
        const std::optional<qint64> count = m_reader.readInteger(&m_why);
        if (!count || *count < 0 || *count > kMaxSnapshots)
            return damaged(QStringLiteral("snapshot count"));

        NetWorthHistory history;
        QDate previous;
        for (qint64 s = 1; s <= *count; ++s) {
            std::optional<NetWorthSnapshot> snapshot = readSnapshot();
            if (!snapshot)
                return damaged(QStringLiteral("snapshot %1").arg(s));
            // Dates must rise strictly, which rules out duplicates as well. previous is invalid
            // until the first snapshot has been read, so the first is compared with nothing.
            // Without this check put() would quietly replace a snapshot of the same date.
            if (previous.isValid() && snapshot->date <= previous)
                return damaged(QStringLiteral("snapshot %1: %2 is not after %3")
                                   .arg(s)
                                   .arg(snapshot->date.toString(kDatePattern),
                                        previous.toString(kDatePattern)));
            previous = snapshot->date;
            history.put(std::move(*snapshot));
        }
        if (!m_reader.atEnd())
            return damaged(QStringLiteral("items after snapshot %1").arg(*count));
        return history;
    }

private:
    std::optional<NetWorthSnapshot> readSnapshot()
    {
        NetWorthSnapshot snapshot;
        const std::optional<QString> date = m_reader.readText(&m_why);
        if (!date)
            return std::nullopt;
        snapshot.date = QDate::fromString(*date, kDatePattern);
        if (!snapshot.date.isValid()) {
            m_why = QStringLiteral("%1 is not a date").arg(date->left(40));
            return std::nullopt;
        }
        const std::optional<int> assetRows = rowCount();
        // The second count is not read when the first has failed, so m_why keeps the first reason.
        const std::optional<int> liabilityRows = assetRows ? rowCount() : std::nullopt;
        // || works from left to right and stops at the first failure, so the figures are read in
        // the order they have in the file. Reordering these calls would put figures into the wrong
        // members.
        if (!liabilityRows || !figure(snapshot.totalAssets) || !figure(snapshot.totalLiabilities)
            || !figure(snapshot.netWorth, kNetWorthLimit))
            return std::nullopt;
        if (!rows(*assetRows, snapshot.assets) || !rows(*liabilityRows, snapshot.liabilities))
            return std::nullopt;
        // The totals are checked against the rows, so that a changed figure is found, not shown.
        if (totalOf(snapshot.assets) != snapshot.totalAssets
            || totalOf(snapshot.liabilities) != snapshot.totalLiabilities
            || snapshot.totalAssets.checkedSub(snapshot.totalLiabilities) != snapshot.netWorth) {
            m_why = QStringLiteral("the totals are not the sums of the rows");
            return std::nullopt;
        }
        return snapshot;
    }

    std::optional<int> rowCount()
    {
        const std::optional<qint64> rows = m_reader.readInteger(&m_why);
        if (!rows)
            return std::nullopt;
        if (*rows < 0 || *rows > kSheetUsedRows) {
            m_why = QStringLiteral("%1 rows").arg(*rows);
            return std::nullopt;
        }
        return int(*rows);
    }

    // into is written once the value has passed, so a refused figure leaves it as it was. A figure
    // equal to the limit is accepted. The default limit suits row amounts and sheet totals; the
    // net worth needs the wider one.
    bool figure(Fixed& into, Fixed limit = kFigureLimit)
    {
        const std::optional<Fixed> value = m_reader.readFixed(&m_why);
        if (!value)
            return false;
        if (value->abs() > limit) {
            m_why = QStringLiteral("%1 is too large").arg(value->toPlainText());
            return false;
        }
        into = *value;
        return true;
    }

    bool rows(int count, std::vector<SnapshotRow>& into)
    {
        for (int r = 0; r < count; ++r) {
            SnapshotRow row;
            const std::optional<QString> name = m_reader.readText(&m_why);
            if (!name)
                return false;
            if (name->isEmpty()) {
                m_why = QStringLiteral("an empty name");
                return false;
            }
            row.name = *name;
            if (!figure(row.amount))
                return false;
            into.push_back(std::move(row));
        }
        return true;
    }
};

void writeRows(ItemWriter& writer, const std::vector<SnapshotRow>& rows)
{
    for (const SnapshotRow& row : rows) {
        writer.text(row.name);
        writer.number(row.amount);
        writer.endLine();
    }
}

} // namespace

// The totals are copied, not worked out again from the rows. The braces fill the members in the
// order of their declaration, and the three figures share one type, so a swap would still compile.
NetWorthSnapshot snapshotOf(const NetWorthValues& values, const QDate& date)
{
    return {date,
            rowsOf(values.AssetSheet, values.AssetCount),
            rowsOf(values.LiabilitySheet, values.LiabilityCount),
            values.TotalAssets,
            values.TotalLiabilities,
            values.NetWorthTotal};
}

// The pointer leads into the vector and holds good until the next put() or remove().
const NetWorthSnapshot* NetWorthHistory::find(const QDate& date) const
{
    const auto it = std::find_if(m_snapshots.begin(), m_snapshots.end(),
                                 [&](const NetWorthSnapshot& s) { return s.date == date; });
    return it == m_snapshots.end() ? nullptr : &*it;
}

void NetWorthHistory::put(NetWorthSnapshot snapshot)
{
    // Finds the first snapshot that is not older than the new one: either the one to replace or
    // the one to insert before. With 1 January and 1 March kept, 1 February goes in front of 1
    // March, while another 1 March replaces the first. The search relies on the list being sorted
    // already.
    const auto at = std::lower_bound(
        m_snapshots.begin(), m_snapshots.end(), snapshot.date,
        [](const NetWorthSnapshot& s, const QDate& date) { return s.date < date; });
    if (at != m_snapshots.end() && at->date == snapshot.date)
        *at = std::move(snapshot);
    else
        m_snapshots.insert(at, std::move(snapshot));
}

bool NetWorthHistory::remove(const QDate& date)
{
    return std::erase_if(m_snapshots, [&](const NetWorthSnapshot& s) { return s.date == date; })
        > 0;
}

QString historyPathFor(const QString& statementPath)
{
    // "home.KXW" loses its last four characters and becomes "home.kxwh"; "home.txt" keeps its
    // ending and becomes "home.txt.kxwh".
    if (statementPath.endsWith(QStringLiteral(".kxw"), Qt::CaseInsensitive))
        return statementPath.chopped(4) + QStringLiteral(".kxwh");
    return statementPath + QStringLiteral(".kxwh");
}

QByteArray historyFileBytes(const NetWorthHistory& history)
{
    // HistoryParser expects the items in exactly this order. Both row counts go ahead of the rows,
    // since no mark separates the last asset from the first liability.
    ItemWriter writer;
    writer.text(kMagic);
    writer.integer(kHistoryFormatVersion);
    writer.endLine();
    writer.integer(history.size());
    writer.endLine();
    for (const NetWorthSnapshot& s : history.snapshots()) {
        writer.text(s.date.toString(kDatePattern));
        writer.integer(qint64(s.assets.size()));
        writer.integer(qint64(s.liabilities.size()));
        writer.number(s.totalAssets);
        writer.number(s.totalLiabilities);
        writer.number(s.netWorth);
        writer.endLine();
        writeRows(writer, s.assets);
        writeRows(writer, s.liabilities);
    }
    return writer.bytes();
}

bool saveHistoryFile(const NetWorthHistory& history, const QString& path, QString* error)
{
    // The size is taken from the finished bytes because it depends on the length of the names.
    // When the check fails nothing is written, so the earlier file stays.
    const QByteArray bytes = historyFileBytes(history);
    // Whatever is written must open again.
    if (bytes.size() > kMaxItemFileSize || history.size() > kMaxSnapshots) {
        if (error)
            *error = QStringLiteral("The history is too large to keep another snapshot.");
        return false;
    }
    return saveFileKeepingBackup(path, bytes, error);
}

std::optional<NetWorthHistory> readHistory(const QByteArray& bytes, QString* error)
{
    return parseItemBytes<HistoryParser>(bytes, error);
}

std::optional<NetWorthHistory> readHistoryFile(const QString& path, QString* error)
{
    // exists() follows a link, so a link whose target is gone looks like a missing file. The
    // second test keeps it from passing for an empty history and sends it on to the reader.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return NetWorthHistory{};
    return parseItemFile<HistoryParser>(path, error);
}

QString damagedHistoryMessage(const QString& fileName)
{
    return QStringLiteral("The history file %1 is damaged and cannot be read. The statement "
                          "opens as usual; no snapshot is kept until the file is mended or "
                          "moved away.")
        .arg(fileName);
}

} // namespace tv
