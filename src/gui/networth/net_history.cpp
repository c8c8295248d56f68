/*
 * Shows the kept net worth snapshots in one grid and a comparison of two chosen dates in another,
 * and can print, graph or delete them. m_history is the source for all of it: fillList() builds
 * the upper grid and the date texts, fillDates() puts those texts into the two boxes, and
 * fillComparison() compares the snapshots they point to. fillList() therefore has to run before
 * fillDates(), at the start and after a deletion. A box index is a position in the history, and a
 * row of the upper grid is that position plus one.
 */
#include "gui/networth/net_history.h"

#include "domain/networth/net_worth_comparison.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/printer_header_input.h"
#include "gui/reports/chart_window.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/return_to.h"
#include "gui/ui/sized_list.h"
#include "gui/ui/window_button.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tv {

namespace {

const QString kTitle = QStringLiteral("Net Worth History");
// Each count must match the number of headings and alignments given to its grid's prepare() call.
constexpr int kListColumns = 5;
constexpr int kComparisonColumns = 5;
// A twip is 1/1440 inch, so a figure column of 2100 is a little under an inch and a half.
constexpr int kNameTwips = 3300, kFigureTwips = 2100, kPercentTwips = 1300;

Grid* makeGrid(const QString& name, const QString& accessibleName, Interaction& interaction,
               QWidget* parent)
{
    auto* grid = new Grid(interaction, parent);
    grid->setObjectName(name);
    grid->setAccessibleName(accessibleName);
    return grid;
}

// A missing amount gives an empty cell, which keeps it apart from an amount of zero.
QString amountText(const std::optional<Fixed>& amount)
{
    return amount ? historyAmountText(*amount) : QString();
}

} // namespace

NetHistory::NetHistory(NetWorthHistory history, QString historyPath, AppState& state,
                       Interaction& interaction, QWidget* returnTo, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_history(std::move(history))
    , m_path(std::move(historyPath))
    , m_state(state)
    , m_interaction(interaction)
    , m_returnTo(returnTo)
    , m_HGrid1(makeGrid(QStringLiteral("HGrid1"), QStringLiteral("Snapshots"), interaction, this))
    , m_HGrid2(makeGrid(QStringLiteral("HGrid2"), QStringLiteral("Two dates compared"), interaction,
                        this))
    , m_FromDate(new SizedList(this))
    , m_ToDate(new SizedList(this))
    , m_HPrinter(makeButton(QStringLiteral("HPrinter"), QStringLiteral("To &Printer"), this))
    , m_HGraph(makeButton(QStringLiteral("HGraph"), QStringLiteral("Show &Graph"), this))
    , m_HDelete(makeButton(QStringLiteral("HDelete"), QStringLiteral("&Delete Snapshot"), this))
    , m_HExit(makeButton(QStringLiteral("HExit"), QStringLiteral("&Back"), this))
{
    setObjectName(QStringLiteral("NetHistory"));
    setWindowTitle(kTitle);
    // The window deletes itself once closed, so it has to be created with new, and a plain pointer
    // to it is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_FromDate->setObjectName(QStringLiteral("FromDate"));
    m_ToDate->setObjectName(QStringLiteral("ToDate"));
    // Sized for a date rather than measured over a thousand of them.
    for (SizedList* box : {m_FromDate, m_ToDate})
        box->setWidthInCharacters(12);

    auto* listLabel = new QLabel(QStringLiteral("&Snapshots kept"), this);
    listLabel->setBuddy(m_HGrid1);
    auto* fromLabel = new QLabel(QStringLiteral("Compare &from"), this);
    fromLabel->setBuddy(m_FromDate);
    auto* toLabel = new QLabel(QStringLiteral("&to"), this);
    toLabel->setBuddy(m_ToDate);

    // Only the heading row for now; fillList() adds a row for each snapshot.
    m_HGrid1->prepare(
        1, kListColumns,
        {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight},
        {QStringLiteral("Date"), QStringLiteral("Total Assets"),
         QStringLiteral("Total Liabilities"), QStringLiteral("Net Worth"),
         QStringLiteral("Change")});
    m_HGrid1->setColumnWidthTwips(0, kPercentTwips + 300);
    for (int c = 1; c < kListColumns; ++c)
        m_HGrid1->setColumnWidthTwips(c, kFigureTwips);

    auto* dates = new QHBoxLayout;
    dates->addWidget(fromLabel);
    dates->addWidget(m_FromDate);
    dates->addWidget(toLabel);
    dates->addWidget(m_ToDate);
    dates->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_HPrinter, m_HGraph, m_HDelete, m_HExit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    // Spare height is shared 2 to 3 between the list and the comparison below it.
    layout->addWidget(m_HGrid1, 2);
    layout->addLayout(dates);
    layout->addWidget(m_HGrid2, 3);
    layout->addLayout(buttons);

    connect(m_FromDate, &QComboBox::currentIndexChanged, this, &NetHistory::fillComparison);
    connect(m_ToDate, &QComboBox::currentIndexChanged, this, &NetHistory::fillComparison);
    connect(m_HPrinter, &QPushButton::clicked, this, &NetHistory::print);
    connect(m_HGraph, &QPushButton::clicked, this, &NetHistory::showGraph);
    connect(m_HDelete, &QPushButton::clicked, this, &NetHistory::deleteSnapshot);
    connect(m_HExit, &QPushButton::clicked, this, &QWidget::close);

    fillList();
    fillDates();
}

void NetHistory::fillList()
{
    const std::vector<HistoryListLine> lines = historyList(m_history);
    m_dateTexts.clear();
    for (const HistoryListLine& line : lines)
        m_dateTexts << m_state.dates.toText(line.date);
    // One row more than there are snapshots, for the heading: three snapshots give four rows, with
    // the data in rows 1 to 3. The cells are then cleared so that nothing from a longer list stays
    // behind.
    m_HGrid1->setRowCount(int(lines.size()) + 1);
    m_HGrid1->clearDataCells();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = int(i) + 1;
        const HistoryListLine& line = lines[i];
        m_HGrid1->setCell(row, 0, m_dateTexts[qsizetype(i)]);
        m_HGrid1->setCell(row, 1, historyAmountText(line.totalAssets));
        m_HGrid1->setCell(row, 2, historyAmountText(line.totalLiabilities));
        m_HGrid1->setCell(row, 3, historyAmountText(line.netWorth));
        m_HGrid1->setCell(row, 4, historyChangeText(line.change));
    }
    // Selects the last row, the latest snapshot, which is the one Delete will offer until the user
    // picks another. With no snapshots there is nothing to select, and Delete and Graph are
    // switched off.
    if (!lines.empty())
        m_HGrid1->collapseSelection(int(lines.size()), 0);
    m_HDelete->setEnabled(!lines.empty());
    m_HGraph->setEnabled(!lines.empty());
}

void NetHistory::fillDates()
{
    // Clearing, filling and setting the boxes would each signal a change and rebuild the
    // comparison from half-filled boxes. The signals are held back and fillComparison() is called
    // once at the end.
    const QSignalBlocker fromBlocked(m_FromDate);
    const QSignalBlocker toBlocked(m_ToDate);
    // The boxes list the dates in the history's order, so an index is a snapshot's place.
    m_FromDate->clear();
    m_ToDate->clear();
    m_FromDate->addItems(m_dateTexts);
    m_ToDate->addItems(m_dateTexts);
    // The latest snapshot against the one before it.
    const int last = m_history.size() - 1;
    // With four snapshots last is 3, so 2 is compared with 3. A single snapshot is compared with
    // itself, 0 with 0. With none, last is -1 and both boxes stay without a choice, which chosen()
    // reports as null.
    m_FromDate->setCurrentIndex(std::max(0, last - 1));
    m_ToDate->setCurrentIndex(last);
    fillComparison();
}

// Takes positions in the history, counted from 0. The comparison is rebuilt by the boxes' own
// change signals, so a position that is already chosen causes no work.
void NetHistory::compare(int from, int to)
{
    m_FromDate->setCurrentIndex(from);
    m_ToDate->setCurrentIndex(to);
}

// Null when nothing is chosen or the index is outside the history. The pointer leads into
// m_history itself, so it must not be kept past a deletion, which replaces the history.
const NetWorthSnapshot* NetHistory::chosen(const QComboBox& box) const
{
    const int at = box.currentIndex();
    return at < 0 || at >= m_history.size() ? nullptr : &m_history.snapshots()[std::size_t(at)];
}

void NetHistory::sizeComparisonColumns()
{
    m_HGrid2->setColumnWidthTwips(0, kNameTwips);
    // Columns 1 to 3, the two amounts and the change; the name and the percentage on either side
    // have widths of their own.
    for (int c = 1; c < kComparisonColumns - 1; ++c)
        m_HGrid2->setColumnWidthTwips(c, kFigureTwips);
    m_HGrid2->setColumnWidthTwips(kComparisonColumns - 1, kPercentTwips);
}

// Nothing here puts the two dates in order: the snapshot in the from box heads column 1 even when
// its date is the later one.
void NetHistory::fillComparison()
{
    const NetWorthSnapshot* earlier = chosen(*m_FromDate);
    const NetWorthSnapshot* later = chosen(*m_ToDate);
    const QList<Qt::Alignment> alignments
        = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    // Without two snapshots the grid shrinks to its heading row, which also removes an earlier
    // comparison. The date headings stay blank because there are no dates to name.
    if (!earlier || !later) {
        m_HGrid2->prepare(1, kComparisonColumns, alignments,
                          {QStringLiteral("Row"), QString(), QString(), QStringLiteral("Change"),
                           QStringLiteral("Change %")});
        sizeComparisonColumns();
        return;
    }
    const std::vector<ComparedLine> lines = compareSnapshots(*earlier, *later);
    m_HGrid2->prepare(int(lines.size()) + 1, kComparisonColumns, alignments,
                      {QStringLiteral("Row"), m_state.dates.toText(earlier->date),
                       m_state.dates.toText(later->date), QStringLiteral("Change"),
                       QStringLiteral("Change %")});
    sizeComparisonColumns();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = int(i) + 1;
        const ComparedLine& line = lines[i];
        // Rows and subtotals are set in by three spaces, so that the other kinds of line stand out
        // at the left edge.
        const bool indented
            = line.kind == ComparedLine::Kind::Row || line.kind == ComparedLine::Kind::SubTotal;
        m_HGrid2->setCell(row, 0, (indented ? QStringLiteral("   ") : QString()) + line.name);
        m_HGrid2->setCell(row, 1, amountText(line.before));
        m_HGrid2->setCell(row, 2, amountText(line.after));
        m_HGrid2->setCell(row, 3, historyChangeText(line.change()));
        m_HGrid2->setCell(row, 4, line.changePercentText());
    }
}

void NetHistory::deleteSnapshot()
{
    const int row = m_HGrid1->currentRow();
    // Row 0 is the heading, and a grid without a current row must not be used as an index either.
    // Row 1 is snapshot 0, hence the row - 1 below.
    if (row < 1 || row > m_history.size())
        return;
    const QDate date = m_history.snapshots()[std::size_t(row - 1)].date;
    if (m_interaction.message(
            this, kTitle,
            QStringLiteral("Delete the snapshot of %1? It cannot be brought back.")
                .arg(m_state.dates.toText(date)),
            MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // The deletion is made in a copy and saved first. m_history changes only after the file has
    // been written, so a failed save leaves the window still showing the snapshot.
    NetWorthHistory without = m_history;
    without.remove(date);
    QString error;
    bool saved;
    {
        // The block ends the busy cursor before the error message can appear and wait for an
        // answer.
        const BusyCursor busy;
        saved = saveHistoryFile(without, m_path, &error);
    }
    if (!saved) {
        m_interaction.message(this, QStringLiteral("Saving Error"),
                              QStringLiteral("The snapshot was not deleted: ") + error);
        return;
    }
    m_history = std::move(without);
    fillList();
    fillDates();
}

void NetHistory::print()
{
    // The printout is built inside the callback, once the header text is known, from the two dates
    // chosen at that time. If nothing is chosen, null pointers are passed on for them.
    printWithHeader(m_interaction, this, [this](const QString& header) {
        return std::optional(netWorthHistoryPrintout(m_history, chosen(*m_FromDate),
                                                     chosen(*m_ToDate), m_state.settings, header,
                                                     m_state.dates.pattern()));
    });
}

void NetHistory::showGraph()
{
    ChartData chart;
    chart.title = QStringLiteral("Net Worth over Time");
    chart.axisTitle = QStringLiteral("Amount ") + m_state.settings.CurrencySymbol;
    chart.categoryTitle = QStringLiteral("Date");
    chart.kind = ChartKind::Lines;
    ChartSeries net{QStringLiteral("Net Worth"), {}};
    ChartSeries assets{QStringLiteral("Total Assets"), {}};
    ChartSeries liabilities{QStringLiteral("Total Liabilities"), {}};
    // Labels and all three series are filled in the same pass, so they have equal lengths and
    // point i of each line belongs to date i.
    for (const NetWorthSnapshot& s : m_history.snapshots()) {
        chart.labels << m_state.dates.toText(s.date);
        net.values << s.netWorth.toDouble();
        assets.values << s.totalAssets.toDouble();
        liabilities.values << s.totalLiabilities.toDouble();
    }
    chart.series = {net, assets, liabilities};
    auto* window = new ChartWindow(chart, QStringLiteral("Net Worth over Time"), m_interaction,
                                   this, parentWidget());
    // Hidden rather than closed: closing would delete this window, and the chart window has been
    // given a pointer to it.
    hide();
    window->show();
}

// The Back button calls close(), so it comes through here just as the window frame's own close
// button does, and the window this one was opened from is shown again either way.
void NetHistory::closeEvent(QCloseEvent* event)
{
    showAgain(m_returnTo);
    event->accept();
}

} // namespace tv
