/*
 * Works out the funds' returns for a valuation date and keeps the last good result in m_returns,
 * from which the table, the notes, the printout and the graph are all made. calculate() replaces
 * that result only on success, so a refused date leaves the figures as they were. m_typing marks a
 * date typed but not yet read; commitDate() reads it on Enter, when the focus leaves, and before
 * printing or drawing, so that the output matches the box. calculateForToday() has to succeed
 * before the window is shown, as m_returns has no result until then.
 */
#include "gui/reports/fund_annual_return.h"

#include "domain/print/print_job.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/printer_header_input.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/focus_leaving.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/return_to.h"
#include "gui/ui/window_button.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tv {

namespace {
constexpr int kHeadingHeightTwips = 590;
// fill() sets the alignment of column 7 by index, so this cannot go below 8.
constexpr int kColumns = 8;
} // namespace

FundAnnualReturn::FundAnnualReturn(AppState& state, Interaction& interaction, QWidget* returnTo,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_interaction(interaction)
    , m_returnTo(returnTo)
    , m_Label1(new QLabel(QStringLiteral("&Valuation Date"), this))
    , m_InValDate(new QLineEdit(this))
    , m_RGrid(new Grid(interaction, this))
    , m_Notes(new QLabel(this))
    , m_Printr(makeButton(QStringLiteral("Printr"), QStringLiteral("To &Printer"), this))
    , m_DrwGraph(makeButton(QStringLiteral("DrwGraph"), QStringLiteral("&Show Graph"), this))
    , m_ExitBut(makeButton(QStringLiteral("ExitBut"), QStringLiteral("E&xit"), this))
{
    setObjectName(QStringLiteral("FundAnnualReturn"));
    setWindowTitle(QStringLiteral("Annual Return on Each Fund"));
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setBuddy(m_InValDate);
    m_InValDate->setObjectName(QStringLiteral("InValDate"));
    m_InValDate->setAccessibleName(QStringLiteral("Valuation date"));
    m_InValDate->setMinimumWidth(m_InValDate->fontMetrics().averageCharWidth() * 14);
    m_RGrid->setObjectName(QStringLiteral("RGrid"));
    m_RGrid->setAccessibleName(QStringLiteral("Annual return on each fund"));
    m_RGrid->setHeadingHeight(kHeadingHeightTwips);
    m_Notes->setObjectName(QStringLiteral("Notes"));
    m_Notes->setWordWrap(true);
    m_Notes->hide();

    auto* date = new QHBoxLayout;
    date->addWidget(m_Label1);
    date->addWidget(m_InValDate);
    date->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_Printr, m_DrwGraph, m_ExitBut})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addWidget(m_RGrid, 1);
    layout->addWidget(m_Notes);
    layout->addLayout(buttons);

    // The filter lets the window see Enter, Escape and the loss of focus before the box handles
    // them.
    m_InValDate->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText(), so writing a date into the
    // box from code does not mark it as typed.
    connect(m_InValDate, &QLineEdit::textEdited, this, [this] { m_typing.edited(); });
    connect(m_Printr, &QPushButton::clicked, this, &FundAnnualReturn::print);
    connect(m_DrwGraph, &QPushButton::clicked, this, &FundAnnualReturn::showGraph);
    connect(m_ExitBut, &QPushButton::clicked, this, &QWidget::close);
}

bool FundAnnualReturn::calculateForToday()
{
    return calculate(m_interaction.today());
}

bool FundAnnualReturn::calculate(const QDate& date)
{
    // Declared outside the block so that the busy cursor is gone before a message opens.
    AnnualReturnsOutcome outcome;
    {
        const BusyCursor busy;
        outcome = computeAnnualReturns(m_state.portfolio, m_state.dates, date);
    }
    if (!outcome.returns) {
        m_interaction.message(this, outcome.title, outcome.message);
        return false;
    }
    m_returns = *outcome.returns;
    fill();
    return true;
}

void FundAnnualReturn::fill()
{
    // The date is written back from the result, so whatever form the user typed becomes the usual
    // one.
    m_InValDate->setText(m_state.dates.toText(m_returns.valuationDate));
    m_typing.reset();
    const TableText table
        = annualReturnsTable(m_returns, m_state.dates, m_state.settings.CurrencySymbol);
    QList<Qt::Alignment> alignments(kColumns, Qt::AlignRight);
    alignments[0] = Qt::AlignLeft;
    alignments[1] = Qt::AlignCenter;
    alignments[7] = Qt::AlignLeft;
    m_RGrid->prepare(table.rowCount, kColumns, alignments, table.headings);
    // Grid row 0 holds the headings, so table row r goes to grid row r + 1.
    for (qsizetype r = 0; r < table.rows.size(); ++r)
        for (qsizetype c = 0; c < table.rows[r].size(); ++c)
            m_RGrid->setCell(int(r) + 1, int(c), table.rows[r][c]);
    // Every figure whole: each column as wide as its longest text, never below the default.
    m_RGrid->resizeColumnsToContents();
    for (int c = 0; c < kColumns; ++c)
        m_RGrid->setColumnWidth(c,
                                std::max(m_RGrid->columnWidth(c),
                                         Grid::kDefaultColumnWidthTwips / Grid::kTwipsPerPixel));
    m_RGrid->collapseSelection(1, 0);

    const QStringList notes = annualReturnsNotes(m_returns, m_state.dates);
    m_Notes->setText(notes.join(u'\n'));
    m_Notes->setVisible(!notes.isEmpty());
}

// Nothing typed counts as success, which lets print() and showGraph() go on with the figures
// already there.
bool FundAnnualReturn::commitDate()
{
    if (!m_typing.isTyping())
        return true;
    // Cleared before a message can open. The message takes the focus from the box, which may bring
    // eventFilter() back here; the second call then returns at once instead of reading the same
    // text again.
    m_typing.reset();
    const std::optional<QDate> date = m_state.dates.fromText(m_InValDate->text());
    // The comma expression shows the message and then yields false, so text that is no date and a
    // date that calculate() refuses both end in the block below.
    const bool done = date
        ? calculate(*date)
        : (m_interaction.message(this, QStringLiteral("Entry Error"),
                                 m_state.dates.notValidDateMessage(m_interaction.today())),
           false);
    if (!done) {
        // Puts back the date of the figures still shown, selected whole so that the next key typed
        // replaces it.
        m_InValDate->setText(m_state.dates.toText(m_returns.valuationDate));
        m_InValDate->setFocus();
        m_InValDate->selectAll();
    }
    return done;
}

bool FundAnnualReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_InValDate) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Moving the focus sends the box a focus event and so calls commitDate() again,
                // which does nothing because the typing mark is already cleared.
                if (commitDate())
                    m_Printr->setFocus(Qt::TabFocusReason);
                // Enter is consumed whether or not the date was accepted.
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Escape gives back the date the figures are worked out for.
                m_InValDate->setText(m_state.dates.toText(m_returns.valuationDate));
                m_typing.reset();
                return true;
            }
        } else if (focusReallyLeft(*event)) {
            // The result is not used: the event goes on to the box in either case, as it needs it
            // to update its own focus state.
            commitDate();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FundAnnualReturn::print()
{
    // A refused date stops here, so figures for another date than the one typed are not printed.
    if (!commitDate())
        return;
    printWithHeader(m_interaction, this, [this](const QString& header) {
        PrintJob job = PrintJob::startWithHeader(m_state.settings, header);
        printAnnualReturns(job, m_returns, m_state.dates, m_state.settings.CurrencySymbol);
        return std::optional(job.EndPrintJob());
    });
}

void FundAnnualReturn::showGraph()
{
    if (!commitDate())
        return;
    // One bar per fund, drawn as the graph window draws comparison bars.
    GraphSource source;
    source.GraphSelector = GraphSelector::CompoundGrowth;
    source.pointCount = int(m_returns.funds.size());
    source.GraphTitle = QStringLiteral("Annual Return");
    source.CurrencySymbol = m_state.settings.CurrencySymbol;
    // Entry 0 is a blank filler and the funds start at 1, while pointCount counts the funds alone:
    // two funds give a count of 2 and lists of three entries.
    source.barLabels << QString();
    source.barValues << Fixed();
    for (const FundReturn& fund : m_returns.funds) {
        source.barLabels << fund.name;
        // The rate is a fraction, so 0.125 becomes a bar of 12.5. A fund whose rate was not
        // calculated, or does not fit a Fixed, gets a zero bar; leaving it out would shift the
        // later values against their labels.
        const std::optional<Fixed> percent = fund.rate.calculated
            ? Fixed::fromDouble(double(fund.rate.shownRate() * 100))
            : std::nullopt;
        source.barValues << percent.value_or(Fixed());
    }
    // m_graphWindow is a QPointer and reads as null once its window is destroyed, so an old graph
    // can be closed here without further checks.
    if (m_graphWindow)
        m_graphWindow->close();
    m_graphWindow = new GraphsAll(std::move(source), m_interaction, this, this);
    m_graphWindow->show();
    hide();
}

void FundAnnualReturn::closeEvent(QCloseEvent* event)
{
    // The graph was made from this window's figures and is closed with it, before the calling
    // window comes back.
    if (m_graphWindow)
        m_graphWindow->close();
    showAgain(m_returnTo);
    event->accept();
}

} // namespace tv
