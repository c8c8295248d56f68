/*
 * Compares two net worth snapshots line by line and prints the history of snapshots, followed by
 * the comparison when two are given. Each sheet's rows are matched through keys made of a name and
 * its repetition, then rows found only in the earlier snapshot are worked into the later one's
 * order. Headings, totals and the net worth are added around the two sheets. The printout takes
 * its lines from these same functions and turns them into text with the shared formatting
 * functions, so a missing amount stays an empty optional until it becomes a blank cell.
 */
#include "domain/networth/net_worth_comparison.h"

#include "domain/common/number_format.h"
#include "domain/networth/net_worth_session.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"

#include <QHash>

#include <cmath>

namespace tv {

namespace {

const QString kAmountPattern = QStringLiteral("####,,##0.00");

// The key a row is matched by: its name (any "Sub Total" spelt one way) and which repetition
// of that name it is within its sheet.
struct RowKey {
    QString name;
    int repetition = 0;
    bool operator==(const RowKey&) const = default;
};
// Lets QHash use RowKey as a key. It must mix in the same fields that operator== compares, as
// equal keys have to give equal hashes.
size_t qHash(const RowKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.repetition);
}

// Gives one key per row, in row order, so that an index into the keys is also an index into the
// rows. Rows named "Car", "Sub Total", "SUB TOTAL", "Car" get the repetitions 0, 0, 1, 1. No two
// keys of one sheet are equal.
std::vector<RowKey> keysOf(const std::vector<SnapshotRow>& rows)
{
    std::vector<RowKey> keys;
    QHash<QString, int> seen;
    for (const SnapshotRow& row : rows) {
        const QString name = isSubTotalName(row.name) ? QStringLiteral("Sub Total") : row.name;
        // A name not met before enters the hash with 0; the increment after the read makes the
        // first repetition 0.
        keys.push_back({name, seen[name]++});
    }
    return keys;
}

ComparedLine::Kind kindOf(const QString& name)
{
    return isSubTotalName(name) ? ComparedLine::Kind::SubTotal : ComparedLine::Kind::Row;
}

// Works in two passes: the later rows first, each picking up its earlier amount by key, then the
// earlier rows that found no partner. For earlier A, B, C and later A, C, D the first pass gives
// A, C, D and the second inserts B at index 1, giving A, B, C, D.
std::vector<ComparedLine> compareSheet(const std::vector<SnapshotRow>& earlier,
                                       const std::vector<SnapshotRow>& later)
{
    const std::vector<RowKey> earlierKeys = keysOf(earlier);
    const std::vector<RowKey> laterKeys = keysOf(later);
    QHash<RowKey, std::size_t> earlierAt;
    for (std::size_t i = 0; i < earlierKeys.size(); ++i)
        earlierAt.insert(earlierKeys[i], i);

    std::vector<ComparedLine> lines;
    // Where each earlier row stands in lines, once placed.
    std::vector<std::optional<std::size_t>> placed(earlier.size());
    for (std::size_t i = 0; i < later.size(); ++i) {
        ComparedLine line{kindOf(later[i].name), later[i].name, std::nullopt, later[i].amount};
        if (const auto it = earlierAt.constFind(laterKeys[i]); it != earlierAt.cend()) {
            line.before = earlier[*it].amount;
            // The line is not yet appended, so the present size is the index it is about to take.
            placed[*it] = lines.size();
        }
        lines.push_back(std::move(line));
    }
    // This must run in the earlier sheet's order: by the time row i is reached, row i - 1 has a
    // place, either matched or inserted by this loop, so its optional can be read.
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        if (placed[i])
            continue;
        const std::size_t at = i == 0 ? 0 : *placed[i - 1] + 1;
        lines.insert(lines.begin() + std::ptrdiff_t(at),
                     ComparedLine{kindOf(earlier[i].name), earlier[i].name, earlier[i].amount,
                                  std::nullopt});
        // The insertion pushed every line from this index on down by one, so the recorded places
        // must follow. The new row's own place is set only afterwards, or it would be shifted as
        // well.
        for (auto& p : placed) {
            if (p && *p >= at)
                ++*p;
        }
        placed[i] = at;
    }
    return lines;
}

// The columns of the printout.
constexpr int kDateColumn = 2, kAssetsColumn = 13, kLiabilitiesColumn = 30, kNetColumn = 48,
              kChangeColumn = 65, kFigureWidth = 16, kLiabilitiesWidth = 17;
// Each column starts two after the end of the one before, leaving one blank: 29 + 13 - 1 = 41,
// then 43. The last ends at 71 + 10 - 1 = 80, as does the Change column of the list above. A
// changed width needs the later columns moved too.
constexpr int kBeforeColumn = 29, kAfterColumn = 43, kDifferenceColumn = 57, kPercentColumn = 71,
              kCompareWidth = 13, kPercentWidth = 10;

void listHeadings(PrintJob& job)
{
    job.printAt(kDateColumn, QStringLiteral("Date"), true);
    job.printAt(kAssetsColumn, RightAlign(QStringLiteral("Total Assets"), kFigureWidth), true);
    job.printAt(kLiabilitiesColumn,
                RightAlign(QStringLiteral("Total Liabilities"), kLiabilitiesWidth), true);
    job.printAt(kNetColumn, RightAlign(QStringLiteral("Net Worth"), kFigureWidth), true);
    job.printAt(kChangeColumn, RightAlign(QStringLiteral("Change"), kFigureWidth));
    job.endLine();
}

// Prints nothing for an empty text, which does no harm to the cells after it because they are
// placed by absolute column. The last cell of a line passes open as false; when that cell is empty
// the line must still be ended here, or the next row would continue on it.
void placeIfAny(PrintJob& job, int column, const QString& text, int width, bool open = true)
{
    if (!text.isEmpty())
        job.printAt(column, RightAlign(text, width), open);
    else if (!open)
        job.endLine();
}

} // namespace

// The checked subtraction itself gives an optional, so a line with both amounts can still have no
// change; its cell then stays blank.
std::optional<Fixed> ComparedLine::change() const
{
    if (!before || !after)
        return std::nullopt;
    return after->checkedSub(*before);
}

// The order of the tests matters: a line of one date gets its word first, then a heading, with
// neither amount, gets an empty text, and a zero earlier amount is caught before the division.
QString ComparedLine::changePercentText() const
{
    if (isNew())
        return QStringLiteral("new");
    if (isGone())
        return QStringLiteral("gone");
    if (!before || !after)
        return {};
    if (before->isZero())
        return QStringLiteral("—");
    // Dividing by the absolute earlier amount makes the sign show the direction even for negative
    // amounts: from -200 to -150 is 50 / 200, or +25.00%. The raw values become long double before
    // the subtraction, so the difference cannot overflow an integer.
    const long double ratio = (static_cast<long double>(after->raw()) - before->raw())
        / std::fabs(static_cast<long double>(before->raw())) * 100;
    const QString figure = formatNumber(double(ratio), u"####,,##0.00");
    // The plus depends on the rounded text as well, so a tiny rise that shows as 0.00 gets no
    // sign.
    return (ratio > 0 && figure != QStringLiteral("0.00") ? QStringLiteral("+") : QString())
        + figure + u'%';
}

// The totals and the net worth come from the snapshots as stored and are not added up again from
// the rows.
std::vector<ComparedLine> compareSnapshots(const NetWorthSnapshot& earlier,
                                           const NetWorthSnapshot& later)
{
    using Kind = ComparedLine::Kind;
    std::vector<ComparedLine> lines;
    lines.push_back({Kind::Heading, QStringLiteral("Assets"), std::nullopt, std::nullopt});
    for (ComparedLine& line : compareSheet(earlier.assets, later.assets))
        lines.push_back(std::move(line));
    lines.push_back(
        {Kind::Total, QStringLiteral("Total Assets"), earlier.totalAssets, later.totalAssets});
    lines.push_back({Kind::Heading, QStringLiteral("Liabilities"), std::nullopt, std::nullopt});
    for (ComparedLine& line : compareSheet(earlier.liabilities, later.liabilities))
        lines.push_back(std::move(line));
    lines.push_back({Kind::Total, QStringLiteral("Total Liabilities"), earlier.totalLiabilities,
                     later.totalLiabilities});
    lines.push_back(
        {Kind::NetWorth, QStringLiteral("Net Worth"), earlier.netWorth, later.netWorth});
    return lines;
}

std::vector<HistoryListLine> historyList(const NetWorthHistory& history)
{
    std::vector<HistoryListLine> lines;
    // Null marks the first snapshot, which has nothing to be measured against. Net worths of 1000,
    // 1250 and 1100 give no change, then 250, then -150.
    const NetWorthSnapshot* previous = nullptr;
    for (const NetWorthSnapshot& s : history.snapshots()) {
        lines.push_back({s.date, s.totalAssets, s.totalLiabilities, s.netWorth,
                         previous ? s.netWorth.checkedSub(previous->netWorth) : std::nullopt});
        previous = &s;
    }
    return lines;
}

QString historyAmountText(Fixed amount)
{
    return formatNumber(amount, kAmountPattern);
}

// Only a rise needs a sign added here: zero stays plain and a negative amount is formatted with
// its own minus.
QString historyChangeText(const std::optional<Fixed>& change)
{
    if (!change)
        return {};
    return (change->isNegative() || change->isZero() ? QString() : QStringLiteral("+"))
        + historyAmountText(*change);
}

PrintDocument netWorthHistoryPrintout(const NetWorthHistory& history,
                                      const NetWorthSnapshot* earlier,
                                      const NetWorthSnapshot* later, PersonalSettings& settings,
                                      const QString& header, const QString& datePattern)
{
    const QString& symbol = settings.CurrencySymbol;
    PrintJob job(settings);
    job.PrinterSetup();
    job.endLine();
    job.printAt(2, header);
    job.endLine();
    job.printAt(30, QStringLiteral("NET WORTH HISTORY"));
    job.endLine();
    job.setCounter(6);
    listHeadings(job);
    // The headings and the blank line after them are two lines that listHeadings does not count
    // itself.
    job.addToCounter(2);
    for (const HistoryListLine& line : historyList(history)) {
        job.printAt(kDateColumn, line.date.toString(datePattern), true);
        job.printAt(kAssetsColumn, RightAlign(historyAmountText(line.totalAssets), kFigureWidth),
                    true);
        job.printAt(kLiabilitiesColumn,
                    RightAlign(historyAmountText(line.totalLiabilities), kLiabilitiesWidth), true);
        job.printAt(kNetColumn, RightAlign(historyAmountText(line.netWorth), kFigureWidth), true);
        placeIfAny(job, kChangeColumn, historyChangeText(line.change), kFigureWidth, false);
        job.endBlock(1, listHeadings);
    }

    // Both snapshots are needed; with either pointer null the printout ends after the list.
    if (earlier && later) {
        const QString before = earlier->date.toString(datePattern);
        const QString after = later->date.toString(datePattern);
        // Kept as a function so the same headings serve the first page and each new one, with the
        // two dates taken from the enclosing block.
        const auto compareHeadings = [&](PrintJob& j) {
            j.printAt(2, QStringLiteral("Row"), true);
            j.printAt(kBeforeColumn, RightAlign(before, kCompareWidth), true);
            j.printAt(kAfterColumn, RightAlign(after, kCompareWidth), true);
            j.printAt(kDifferenceColumn, RightAlign(QStringLiteral("Change"), kCompareWidth), true);
            j.printAt(kPercentColumn, RightAlign(QStringLiteral("Change %"), kPercentWidth));
            j.endLine();
        };
        job.endLine();
        job.printAt(2, QStringLiteral("COMPARISON OF ") + before + QStringLiteral(" AND ") + after);
        job.endLine();
        // Counts the blank line, the title and the blank line after it, before the headings are
        // printed.
        job.endBlock(3);
        compareHeadings(job);
        job.endBlock(2, compareHeadings);
        for (const ComparedLine& line : compareSnapshots(*earlier, *later)) {
            const bool figure = line.kind == ComparedLine::Kind::Total
                || line.kind == ComparedLine::Kind::NetWorth;
            const auto amount = [&](const std::optional<Fixed>& a) {
                return a ? (figure ? symbol : QString()) + historyAmountText(*a) : QString();
            };
            // Rows stand indented under their sheet's name, cut to leave a blank before the
            // first figure.
            const int column
                = line.kind == ComparedLine::Kind::Row || line.kind == ComparedLine::Kind::SubTotal
                ? 4
                : 2;
            // With the first figure at column 29, an indented name gets 29 - 4 - 1 = 24 characters
            // and the others 26. Both end at column 27 at the latest.
            job.printAt(column, line.name.left(kBeforeColumn - column - 1), true);
            placeIfAny(job, kBeforeColumn, amount(line.before), kCompareWidth);
            placeIfAny(job, kAfterColumn, amount(line.after), kCompareWidth);
            placeIfAny(job, kDifferenceColumn, historyChangeText(line.change()), kCompareWidth);
            // As the last cell it also ends the line, so it has to be called even for headings,
            // whose figure cells are all empty.
            placeIfAny(job, kPercentColumn, line.changePercentText(), kPercentWidth, false);
            job.endBlock(1, compareHeadings);
        }
    }
    return job.EndPrintJob();
}

} // namespace tv
