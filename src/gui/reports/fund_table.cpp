/*
 * Serves two views with one grid: the current values of all funds when m_allFundsShown is 1, and
 * fund records when it is 0. The two Show methods set that mode before filling the grid, because
 * fill(), print() and the shared graph button all choose by it. In the records view currentValue()
 * adds a block under the records, placed by m_lastUsedRow, and keeps its text in
 * m_currentValueText for the printout. Closing puts this state back to its starting values.
 */
#include "gui/reports/fund_table.h"

#include "domain/print/print_job.h"
#include "domain/reports/current_value.h"
#include "domain/reports/current_value_report.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/fund_cur_val_input.h"
#include "gui/dialogs/printer_header_input.h"
#include "gui/reports/fund_annual_return.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/window_button.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tv {

namespace {
constexpr int kHeadingHeightTwips = 590;
// Entry c is the extra width of column c, in twips, over the grid's default. The length of a list
// also sets the number of columns: 7 for current values, 8 for one fund's records, 9 for all
// records.
const QList<int> kCurrentValueWidening{2030, 595, 595, 420, 616, 595, 420};
const QList<int> kRecordsWidening{590, 595, 595, 665, 505, 505, 505, 750};
// All records add the column of the fund's name.
const QList<int> kAllRecordsWidening{590, 595, 595, 665, 505, 505, 505, 750, 1400};
const QString kShowGraph = QStringLiteral("&Show Graph");
const QString kCurrentValue = QStringLiteral("&Current Value");

} // namespace

FundTable::FundTable(AppState& state, Interaction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_interaction(interaction)
    , m_TGrid(new Grid(interaction, this))
    , m_Printr(makeButton(QStringLiteral("Printr"), QStringLiteral("To &Printer"), this))
    , m_DrwGraph(makeButton(QStringLiteral("DrwGraph"), kShowGraph, this))
    , m_ExitBut(makeButton(QStringLiteral("ExitBut"), QStringLiteral("E&xit to Menu"), this))
    , m_AnnRet(makeButton(QStringLiteral("AnnRet"), QStringLiteral("Annual &Return"), this))
{
    setObjectName(QStringLiteral("FundTable"));
    m_TGrid->setObjectName(QStringLiteral("TGrid"));
    m_TGrid->setHeadingHeight(kHeadingHeightTwips);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_Printr, m_DrwGraph, m_ExitBut, m_AnnRet})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_TGrid, 1);
    layout->addLayout(buttons);

    addCommandKey(*m_Printr, QKeySequence::Print);
    connect(m_Printr, &QPushButton::clicked, this, &FundTable::print);
    connect(m_DrwGraph, &QPushButton::clicked, this, &FundTable::drawGraphOrCurrentValue);
    connect(m_ExitBut, &QPushButton::clicked, this, &QWidget::close);
    connect(m_AnnRet, &QPushButton::clicked, this, &FundTable::showAnnualReturns);
}

// The mode must be set before this is called, since the alignment of column 1 depends on it.
void FundTable::fill(const TableText& table, const QList<int>& widenTwips)
{
    const int columns = int(widenTwips.size());
    QList<Qt::Alignment> alignments(columns, Qt::AlignRight);
    alignments[0] = Qt::AlignLeft;
    if (m_allFundsShown == 0)
        alignments[1] = Qt::AlignCenter;
    // Only the nine-entry list is longer than kRecordsWidening, so this picks out the view of all
    // records.
    if (columns > kRecordsWidening.size())
        alignments.last() = Qt::AlignLeft; // the fund's name
    m_TGrid->prepare(table.rowCount, columns, alignments, table.headings);
    const Grid::Fill bulk(*m_TGrid);
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QStringList& cells = table.rows[r];
        // Empty cells are skipped, which leaves them as prepare() made them and saves calls in
        // long tables.
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                m_TGrid->setCell(int(r) + 1, int(c), cells[c]);
    }
    // Comes after the cells are set, because the widths are measured from their texts.
    fitColumns(widenTwips);
    m_TGrid->collapseSelection(1, 0);
}

void FundTable::fitColumns(const QList<int>& widenTwips)
{
    // Each column has its width, widened where a figure would otherwise show cut.
    const QFontMetrics metrics = m_TGrid->fontMetrics();
    // About one character of space on each side of the text.
    const int padding = 2 * metrics.averageCharWidth();
    for (int c = 0; c < m_TGrid->columnCount(); ++c) {
        // value(c) gives 0 for a column beyond the list, which then starts from the default width.
        int width = (Grid::kDefaultColumnWidthTwips + widenTwips.value(c)) / Grid::kTwipsPerPixel;
        // Digits have one width, and punctuation is narrower, so a figure three characters
        // shorter than the longest of its column is never the widest: only the longest texts
        // are measured (shaping every text of a 1,000-record view would double its time).
        qsizetype longest = 0;
        // Row 0 is left out of both loops, so headings do not widen a column.
        for (int r = 1; r < m_TGrid->rowCount(); ++r)
            longest = std::max(longest, m_TGrid->cell(r, c).size());
        for (int r = 1; r < m_TGrid->rowCount(); ++r) {
            const QString text = m_TGrid->cell(r, c);
            // With a longest text of 9 characters, those of 7, 8 and 9 are measured and one of 6
            // is skipped, being three shorter.
            if (text.size() + 2 >= longest)
                width = std::max(width, metrics.horizontalAdvance(text) + padding);
        }
        m_TGrid->setColumnWidth(c, width);
    }
}

// Fills the grid even when the values could not be computed, and reports that afterwards. Unlike
// ShowFundRecords() it does not show the window, which is left to the caller.
bool FundTable::ShowCurrentValues()
{
    m_allFundsShown = 1;
    m_fund = 0;
    setWindowTitle(QStringLiteral("Current Value of all Funds"));
    m_TGrid->setAccessibleName(windowTitle());
    m_DrwGraph->setText(kShowGraph);
    m_DrwGraph->show();
    m_AnnRet->show();
    bool computed;
    {
        const BusyCursor busy;
        // Has to run before the table is built from the same portfolio.
        computed = computeCurrentValues(m_state.portfolio);
        fill(currentValuesTable(m_state.portfolio, m_state.settings.CurrencySymbol),
             kCurrentValueWidening);
    }
    if (!computed)
        cannotCalculate();
    return computed;
}

void FundTable::ShowFundRecords(int fund)
{
    m_allFundsShown = 0;
    m_fund = fund;
    // An earlier current value belongs to the records shown before and must not be printed with
    // these.
    m_currentValueText.clear();
    m_DrwGraph->setText(kCurrentValue);
    // Hidden until the view is known. It comes back for a single fund alone, so after a failure or
    // with all records there is no way to ask for a current value.
    m_DrwGraph->hide();
    m_AnnRet->hide();
    show();
    std::optional<RecordsView> view;
    {
        const BusyCursor busy;
        view = fundRecordsView(m_state.portfolio, m_fund, m_state.dates,
                               m_state.settings.CurrencySymbol);
        if (view) {
            setWindowTitle(view->caption);
            m_TGrid->setAccessibleName(windowTitle());
            // currentValue() places its block by this row, so it has to be set with each new view.
            m_lastUsedRow = view->lastUsedRow;
            fill(view->table, view->allRecords ? kAllRecordsWidening : kRecordsWidening);
        }
    }
    if (!view) {
        cannotCalculate();
        return;
    }
    if (!view->allRecords) {
        m_DrwGraph->show();
        m_DrwGraph->setFocus(Qt::OtherFocusReason);
    }
}

void FundTable::cannotCalculate()
{
    const NormalCursorWhileAsking normal;
    m_interaction.message(this, QStringLiteral("Error"), QStringLiteral("Cannot calculate."));
}

void FundTable::drawGraphOrCurrentValue()
{
    if (m_allFundsShown == 1)
        showGraph();
    else
        currentValue();
}

void FundTable::showGraph()
{
    // Set before the graph window is made, as that window is given m_state.
    m_state.calc.GraphSelector = GraphSelector::Portfolio;
    if (m_graphWindow)
        m_graphWindow->close();
    m_graphWindow = new GraphsAll(m_state, m_interaction, this, this);
    m_graphWindow->show();
    hide();
}

void FundTable::showAnnualReturns()
{
    if (m_allFundsShown != 1)
        return;
    if (m_annualReturnWindow)
        m_annualReturnWindow->close();
    // Kept in a local until the calculation succeeds, so that m_annualReturnWindow is not set to a
    // window about to be deleted.
    auto* window = new FundAnnualReturn(m_state, m_interaction, this, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->calculateForToday()) {
        // Deleted and not closed: close() would run its closeEvent(), which calls showAgain() for
        // this window although it was not hidden.
        delete window;
        return;
    }
    m_annualReturnWindow = window;
    window->show();
    hide();
}

void FundTable::currentValue()
{
    // The inner block destroys the dialog before the calculation starts.
    QString price;
    {
        FundCurValInput dialog(CurrentPriceQuestion{}, m_interaction, this);
        price = dialog.askValue(m_interaction);
    }
    // An empty answer changes nothing: a block and text from an earlier price stay.
    if (price.isEmpty())
        return;
    // Cleared before calculating, so that after a failure no text of an earlier price is printed.
    m_currentValueText.clear();
    const std::optional<FundCurrentValue> value = fundCurrentValue(
        m_state.portfolio.FundTotals[kTotalsRow], price, m_state.settings.CurrencySymbol);
    if (!value) {
        cannotCalculate();
        return;
    }
    // Leaves one blank row under the records. If the last used row is 10, the block starts at row
    // 12, and three rows of results fill 12 to 14, from column 2 on.
    const int firstRow = m_lastUsedRow + 2;
    for (qsizetype r = 0; r < value->rows.size(); ++r)
        for (qsizetype c = 0; c < value->rows[r].size(); ++c)
            m_TGrid->setCell(firstRow + int(r), 2 + int(c), value->rows[r][c]);
    m_currentValueText = value->CurrentValueText;
    // The new figures may be wider than the records, so the columns are fitted again. The records
    // list is the right one, as the button is hidden when all records are shown.
    fitColumns(kRecordsWidening);
    // The user sees the result: the grid scrolls to the whole block, its first row kept in view.
    const int lastRow = firstRow + int(value->rows.size()) - 1;
    // Model rows do not count the heading, so they are one less than grid rows: a block in rows 12
    // to 14 scrolls to 13 and then to 11. The first row comes last so that it wins when the block
    // is taller than the view.
    const auto scroll = [grid = m_TGrid, firstRow, lastRow] {
        grid->scrollTo(grid->model()->index(lastRow - 1, 2));
        grid->scrollTo(grid->model()->index(firstRow - 1, 2));
    };
    scroll();
    // The window may grow to the widths just fitted: the block is brought into view again then.
    QTimer::singleShot(0, m_TGrid, scroll);
}

void FundTable::print()
{
    // Stays true unless the records report fails, so leaving the header question without an answer
    // brings no error message.
    bool calculated = true;
    printWithHeader(
        m_interaction, this, [&](const QString& header) -> std::optional<PrintDocument> {
            PrintJob job = PrintJob::startWithHeader(m_state.settings, header);
            if (m_allFundsShown == 1)
                printAllFundsReport(job, m_state.portfolio, m_state.settings.CurrencySymbol);
            else
                calculated
                    = printRecordsReport(job, m_state.portfolio, m_fund, m_state.dates,
                                         m_state.settings.CurrencySymbol, m_currentValueText);
            // No document is returned, and the message waits until printWithHeader() is done.
            if (!calculated)
                return std::nullopt;
            return job.EndPrintJob();
        });
    if (!calculated)
        cannotCalculate();
}

void FundTable::closeEvent(QCloseEvent* event)
{
    // The graph and annual return windows are closed first, as they were opened from the view that
    // ends here.
    if (m_graphWindow)
        m_graphWindow->close();
    if (m_annualReturnWindow)
        m_annualReturnWindow->close();
    m_allFundsShown = 0;
    m_DrwGraph->show();
    m_currentValueText.clear();
    m_state.calc.GraphSelector = GraphSelector::Portfolio;
    m_fund = 0;
    event->accept();
}

} // namespace tv
