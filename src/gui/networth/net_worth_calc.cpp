/*
 * Turns keystrokes, button clicks and file commands into calls on m_session, then copies the
 * outcome back into the two grids and the Net label. Typing rewrites one cell and raises the
 * "Changes made, Calculate" reminder, while Calculate, opening a file and undo redraw both sheets.
 * The session reports its edits through a sink to m_history, whose restored signal brings the
 * screen back in step. Opening and saving run through m_files, which calls back into the steps
 * built by statementSteps. Files, the printout and snapshots all work on the same
 * AppState::networth, and a snapshot also needs the statement's file path, because the history
 * file's path is derived from it.
 */
#include "gui/networth/net_worth_calc.h"

#include "domain/networth/net_worth_file.h"
#include "domain/networth/net_worth_help.h"
#include "domain/networth/net_worth_printout.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/file_dir.h"
#include "gui/dialogs/fund_cur_val_input.h"
#include "gui/dialogs/printer_header_input.h"
#include "gui/networth/net_history.h"
#include "gui/networth/snapshot_date_input.h"
#include "gui/networth/statement_undo.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/captions.h"
#include "gui/ui/focus_leaving.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/grid.h"
#include "gui/ui/help_box_keys.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/undo_history.h"
#include "gui/ui/window_button.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tv {

namespace {
// quickHelp and closeHelp swap these two captions together with m_helpShown, so the button names
// what its next press does.
const QString kQuickHelp = QStringLiteral("Quick &Help");
const QString kCloseHelp = QStringLiteral("Close &Help");
const QString kHelpTitle = QStringLiteral("Help");
constexpr int kNameColumnTwips = 2700;
// Also the lower limit in fitAmountColumn: the column starts at this width and is only ever
// widened from it.
constexpr int kAmountColumnTwips = 1500;
constexpr int kCellPadding = 12; // pixels beside a figure, so that it is never cut

// Both sheets are built alike, so one set of column constants and one cell loop serve either side.
// The object name is the only difference between them.
Grid* makeGrid(const QString& name, Interaction& interaction, QWidget* parent)
{
    auto* grid = new Grid(interaction, parent);
    grid->setObjectName(name);
    grid->prepare(kNetGridRows, 2, {Qt::AlignLeft, Qt::AlignRight}, {});
    grid->setColumnWidthTwips(kNameColumn, kNameColumnTwips);
    grid->setColumnWidthTwips(kAmountColumn, kAmountColumnTwips);
    // The amounts show no heading; a screen reader still names their column.
    grid->model()->setHeaderData(kAmountColumn, Qt::Horizontal, QStringLiteral("Amount"),
                                 Qt::AccessibleTextRole);
    // fitAmountColumn can widen the amounts beyond the room the sheet has, and the scroll bar then
    // keeps them reachable.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return grid;
}
} // namespace

// The initialisers run in the order of the header's declarations, not of this list. m_files comes
// after m_ReopenNet there because it is handed that button, and statementSteps() may run here
// because it reads only m_state, which is set by then. Its lambdas also use m_history, which is
// not created until the body below, so none of them may be called before that.
NetWorthCalc::NetWorthCalc(AppState& state, Interaction& interaction, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_interaction(interaction)
    , m_session(state.networth, state.settings)
    , m_NGrid1(makeGrid(QStringLiteral("NGrid1"), interaction, this))
    , m_NGrid2(makeGrid(QStringLiteral("NGrid2"), interaction, this))
    , m_NCalc(makeButton(QStringLiteral("NCalc"), QStringLiteral("&Calculate"), this))
    , m_InsertAss(
          makeButton(QStringLiteral("InsertAss"), QStringLiteral("&Insert asset line"), this))
    , m_InsertLiab(
          makeButton(QStringLiteral("InsertLiab"), QStringLiteral("Insert &liability line"), this))
    , m_Loadnet(makeButton(QStringLiteral("Loadnet"), QStringLiteral("&Open File"), this))
    , m_SaveNet(makeButton(QStringLiteral("SaveNet"), QStringLiteral("&Save File"), this))
    , m_NHelp(makeButton(QStringLiteral("NHelp"), kQuickHelp, this))
    , m_NPrinter(makeButton(QStringLiteral("NPrinter"), QStringLiteral("To &Printer"), this))
    , m_NExit(makeButton(QStringLiteral("NExit"), QStringLiteral("E&xit to Menu"), this))
    , m_KeepSnap(makeButton(QStringLiteral("KeepSnap"), QStringLiteral("&Keep Snapshot"), this))
    , m_NHistory(makeButton(QStringLiteral("NHistory"), QStringLiteral("His&tory"), this))
    , m_ReopenNet(
          makeButton(QStringLiteral("ReopenNet"), QStringLiteral("&Reopen Last File"), this))
    , m_NetInfo(new QLabel(QStringLiteral("Changes made, Calculate"), this))
    , m_Label3(new QLabel(QStringLiteral(" Net Worth  ="), this))
    , m_Net(new QLabel(this))
    , m_NTextBox(new QPlainTextEdit(this))
    , m_files(*this, *m_ReopenNet, interaction, state.desktop,
              {FileKind::NetWorth, QStringLiteral("Loading Error"),
               QStringView(kNetWorthLoadFailureMessage).toString(),
               QStringLiteral(" Bad Filename. Must be in the form MYFILE.KXW")},
              statementSteps())
{
    setObjectName(QStringLiteral("NetWorthCalc"));
    setWindowTitle(QStringLiteral("Net Worth Statement"));
    m_NetInfo->setObjectName(QStringLiteral("NetInfo"));
    m_Label3->setObjectName(QStringLiteral("Label3"));
    m_Net->setObjectName(QStringLiteral("Net"));
    keepWrittenText(*m_Net);
    m_NTextBox->setObjectName(QStringLiteral("NTextBox"));
    m_NGrid1->setAccessibleName(QStringLiteral("Assets"));
    m_NGrid2->setAccessibleName(QStringLiteral("Liabilities"));
    m_Net->setAccessibleName(QStringLiteral("Net Worth"));

    // Hidden until a cell changes, without the layout closing up around it.
    QSizePolicy keepsPlace = m_NetInfo->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_NetInfo->setSizePolicy(keepsPlace);
    m_NetInfo->hide();
    m_Net->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_NTextBox->setReadOnly(true);
    m_NTextBox->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_NTextBox->setAccessibleName(QStringLiteral("Quick Help"));
    paintAsHelp(*m_NTextBox);
    // eventFilter watches this box for the loss of focus that closes the help.
    m_NTextBox->installEventFilter(this);
    refuseTypingInHelpBox(*m_NTextBox, m_interaction, TypedKeys::Any);

    // The help text takes the place of the two sheets while it is shown.
    auto* sheets = new QWidget(this);
    auto* sheetsLayout = new QHBoxLayout(sheets);
    sheetsLayout->setContentsMargins(0, 0, 0, 0);
    sheetsLayout->addWidget(m_NGrid1);
    sheetsLayout->addWidget(m_NGrid2);
    auto* stackHolder = new QWidget(this);
    m_sheetsOrHelp = new QStackedLayout(stackHolder);
    m_sheetsOrHelp->setContentsMargins(0, 0, 0, 0);
    // The sheets must be added first: closeHelp and the constructor return to them by index 0,
    // while quickHelp finds the help by its widget.
    m_sheetsOrHelp->addWidget(sheets);
    m_sheetsOrHelp->addWidget(m_NTextBox);
    m_sheetsOrHelp->setCurrentIndex(0);

    auto* net = new QHBoxLayout;
    net->addWidget(m_NetInfo);
    net->addStretch(1);
    net->addWidget(m_Label3);
    net->addWidget(m_Net);
    auto* buttons = new QGridLayout;
    const QList<QPushButton*> order
        = {m_NCalc,    m_InsertAss, m_InsertLiab, m_Loadnet,  m_SaveNet,  m_NHelp,
           m_NPrinter, m_NExit,     m_KeepSnap,   m_NHistory, m_ReopenNet};
    // Four buttons to a row, in list order. ReopenNet, at index 10, lands in row 10 / 4 = 2,
    // column 10 % 4 = 2; a button put in earlier shifts those after it.
    for (qsizetype i = 0; i < order.size(); ++i)
        buttons->addWidget(order[i], int(i / 4), int(i % 4));
    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives spare height to the sheets or the help, so the net worth line and the
    // buttons stay at their own height.
    layout->addWidget(stackHolder, 1);
    layout->addLayout(net);
    layout->addLayout(buttons);

    connectGrid(SheetSide::Assets);
    connectGrid(SheetSide::Liabilities);
    addCommandKey(*m_NHelp, QKeySequence::HelpContents);
    addCommandKey(*m_NPrinter, QKeySequence::Print);
    addCommandKey(*m_Loadnet, QKeySequence::Open);
    addCommandKey(*m_SaveNet, QKeySequence::Save);
    connect(m_NCalc, &QPushButton::clicked, this, &NetWorthCalc::calculate);
    connect(m_InsertAss, &QPushButton::clicked, this,
            [this] { insertBlankLine(SheetSide::Assets); });
    connect(m_InsertLiab, &QPushButton::clicked, this,
            [this] { insertBlankLine(SheetSide::Liabilities); });
    connect(m_Loadnet, &QPushButton::clicked, this, [this] { m_files.open(); });
    connect(m_SaveNet, &QPushButton::clicked, this, &NetWorthCalc::saveFile);
    connect(m_NHelp, &QPushButton::clicked, this, &NetWorthCalc::quickHelp);
    connect(m_NPrinter, &QPushButton::clicked, this, &NetWorthCalc::toPrinter);
    // Exit goes through close(), so the button and the title bar meet the same question in
    // closeEvent.
    connect(m_NExit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_KeepSnap, &QPushButton::clicked, this, &NetWorthCalc::keepSnapshot);
    connect(m_NHistory, &QPushButton::clicked, this, &NetWorthCalc::showHistory);
    connect(m_ReopenNet, &QPushButton::clicked, this, [this] { m_files.reopenLast(); });

    // The undo history has to exist before the sink is set, since the sink uses m_history without
    // a check for each edit the session reports.
    m_history = new StatementUndo(m_session, this);
    new UndoControls(*this, m_history->stack());
    m_session.setEditSink([this](const NetWorthEdit& edit) { m_history->push(edit); });
    connect(m_history, &StatementUndo::restored, this, &NetWorthCalc::showRestored);

    // The session opens before the first drawing, because redrawGrids takes every cell and the net
    // worth from it. The current cell then starts in row 1, the first row below the heading row.
    m_session.open();
    redrawGrids();
    m_NGrid1->collapseSelection(1, kNameColumn);
    m_NGrid2->collapseSelection(1, kNameColumn);
}

Grid& NetWorthCalc::grid(SheetSide side) const
{
    return side == SheetSide::Assets ? *m_NGrid1 : *m_NGrid2;
}

QWidget* NetWorthCalc::windowParent() const
{
    return m_files.dialogParent();
}

// Called once for each side. The lambdas carry the side with them, so the same handlers serve both
// grids and the session is always told which sheet is meant.
void NetWorthCalc::connectGrid(SheetSide side)
{
    Grid* g = &grid(side);
    connect(g, &Grid::cellSelected, this,
            [this, side](int row, int column) { m_session.selectCell(side, row, column); });
    // The session remembers a current cell for each sheet, so coming back by keyboard returns to
    // the cell last used there.
    connect(g, &Grid::focusGained, this, [this, side, g] {
        const int row = m_session.currentRow(side);
        const int column = m_session.currentColumn(side);
        // A click picks its own cell; going back to the remembered one first would scroll
        // the clicked cell away from under the pointer.
        if (!m_gridFocusByMouse)
            g->collapseSelection(row, column);
        m_session.selectCell(side, row, column);
    });
    g->installEventFilter(this);
    connect(g, &Grid::charTyped, this, [this, side](int code) { cellTyped(side, code); });
    connect(g, &Grid::keyDown, this, [this, side](int qtKey) { keyDown(side, qtKey); });
}

// The key goes to the session, not into the grid. The grid shows nothing new until showKeyResult
// copies the session's text back, so a refused key leaves no trace in the cell.
void NetWorthCalc::cellTyped(SheetSide side, int code)
{
    // A name keeps its commas; in an amount a decimal comma is the period.
    if (m_session.currentColumn(side) == kAmountColumn)
        code = decimalKey(code);
    showKeyResult(side, m_session.typeKey(side, code));
}

// Only Delete is acted on here; characters arrive through cellTyped.
void NetWorthCalc::keyDown(SheetSide side, int qtKey)
{
    if (qtKey == Qt::Key_Delete)
        showKeyResult(side, m_session.deleteKey(side));
}

// Brings the screen in line with what the session has already done with a key. Typing and Delete
// both end here, so a new KeyResult needs its case only in this switch.
void NetWorthCalc::showKeyResult(SheetSide side, NetWorthSession::KeyResult result)
{
    switch (result) {
    case NetWorthSession::KeyResult::Changed:
        // One cell is enough: the totals on screen stay those of the last calculation until
        // Calculate is pressed, which is what the reminder shown next says.
        writeCurrentCell(side);
        m_NetInfo->show();
        break;
    case NetWorthSession::KeyResult::MovedDown:
        // The session has already moved its current cell, and the grid's selection follows it.
        grid(side).collapseSelection(m_session.currentRow(side), m_session.currentColumn(side));
        break;
    case NetWorthSession::KeyResult::RowLimit:
        m_interaction.message(this, kHelpTitle, QStringLiteral("30 Row limit."));
        break;
    case NetWorthSession::KeyResult::Refused:
        m_interaction.beep();
        break;
    case NetWorthSession::KeyResult::Ignored:
        break;
    }
}

void NetWorthCalc::writeCurrentCell(SheetSide side)
{
    const int row = m_session.currentRow(side);
    const int column = m_session.currentColumn(side);
    // The text is read back from the session instead of being built from the key, so the grid
    // cannot drift from what the session holds.
    grid(side).setCell(row, column, m_session.cellText(side, row, column));
    if (column == kAmountColumn)
        fitAmountColumn(grid(side));
}

// Rewrites every cell of both sheets, row 0 included, and the net worth. It leaves the selection
// and the reminder alone, so a caller that changes either must set it itself, as calculate and
// showRestored do.
void NetWorthCalc::redrawGrids()
{
    for (const SheetSide side : {SheetSide::Assets, SheetSide::Liabilities}) {
        Grid& g = grid(side);
        for (int row = 0; row < kNetGridRows; ++row) {
            for (int column = kNameColumn; column <= kAmountColumn; ++column)
                g.setCell(row, column, m_session.cellText(side, row, column));
        }
        fitAmountColumn(g);
    }
    m_Net->setText(m_session.netText());
}

void NetWorthCalc::showRestored()
{
    redrawGrids();
    for (const SheetSide side : {SheetSide::Assets, SheetSide::Liabilities})
        grid(side).collapseSelection(m_session.currentRow(side), m_session.currentColumn(side));
    // An undo or redo can cross a calculation in either direction, so the reminder is set from the
    // restored session and not simply shown or hidden.
    m_NetInfo->setVisible(m_session.typedSinceCalculation());
}

// Finds the widest amount below the heading row and widens the column when it needs more room. A
// figure 150 pixels wide asks for 150 + 12 = 162: a column of 120 grows to 162, one of 200 stays
// as it is. Never narrowing keeps the column from jumping while a figure is typed or deleted.
void NetWorthCalc::fitAmountColumn(Grid& g)
{
    const QFontMetrics metrics = g.fontMetrics();
    int needed = kAmountColumnTwips / Grid::kTwipsPerPixel;
    for (int row = 1; row < g.rowCount(); ++row)
        needed = std::max(needed,
                          metrics.horizontalAdvance(g.cell(row, kAmountColumn)) + kCellPadding);
    if (g.naturalColumnWidth(kAmountColumn) < needed)
        g.setColumnWidth(kAmountColumn, needed);
}

void NetWorthCalc::calculate()
{
    m_session.calculate();
    // Must follow the calculation, which decides the rows left out, and comes before the redraw,
    // so the sheets still show the old cells while the message names them.
    reportLeftOutRows();
    redrawGrids();
    m_NetInfo->hide();
}

void NetWorthCalc::reportLeftOutRows()
{
    if (!m_session.leftOutRows().empty())
        m_interaction.message(this, kHelpTitle, leftOutRowsMessage(m_session.leftOutRows()));
}

void NetWorthCalc::insertBlankLine(SheetSide side)
{
    QString answer;
    {
        // The inner block destroys the dialog before the line is inserted, so it is gone when the
        // message about left-out rows comes up.
        FundCurValInput input(BlankLineQuestion{m_session.currentRow(side)}, m_interaction, this);
        answer = input.askValue(m_interaction);
    }
    // The session judges the answer. When it returns false nothing is redrawn and no message is
    // given here.
    const bool inserted = m_session.insertBlankLine(side, answer);
    if (inserted) {
        reportLeftOutRows();
        redrawGrids();
    }
}

// True means stay: closeEvent then ignores the close, and the keepWork step passes the same answer
// to m_files. With nothing to save it returns false without asking.
bool NetWorthCalc::goBackToSave()
{
    if (!m_session.asksBeforeLeaving())
        return false;
    // Yes goes back to the statement with it kept, so Escape answers Yes too.
    return m_interaction.askKeepingWork(this, QStringLiteral("Changed File in Memory"),
                                        changedStatementQuestion(m_state.networth.NetFileName),
                                        MessageButtons::YesNo, MessageAnswer::Yes)
        == MessageAnswer::Yes;
}

// Gives m_files what it needs to handle a statement without knowing its type. The lambdas keep
// references to this window and to AppState::networth, so both must outlive any call to them.
DocumentSteps NetWorthCalc::statementSteps()
{
    NetWorthValues& values = m_state.networth;
    DocumentSteps steps;
    steps.fileName = [&values] { return values.NetFileName; };
    steps.keepWork = [this] { return goBackToSave(); };
    // One row on either sheet counts as content; 0 assets and 1 liability is enough.
    steps.hasContent = [&values] { return values.AssetCount != 0 || values.LiabilityCount != 0; };
    steps.read = [this, &values](const QString& path) {
        const bool loaded = loadNetWorthFile(values, path, QFileInfo(path).fileName());
        // Loaded or emptied by the failure, the statement shown is no longer the changed one.
        m_session.replaced();
        // The undo steps belong to the statement just replaced, and applying them to the new one
        // would mix the two.
        m_history->clear();
        return loaded;
    };
    steps.show = [this] {
        // Works out the sheets from the rows just read before the redraw copies them to the
        // screen.
        m_session.CalculateSheets();
        redrawGrids();
    };
    steps.write = [&values](const FileChoice& file, SaveError* error) {
        if (!saveNetWorthFile(values, file.path(), error))
            return false;
        // Name and path change only after a successful write. A failed save under a new name
        // leaves the statement tied to its former file, and keepSnapshot relies on an empty path
        // meaning that nothing has been saved.
        values.NetFileName = file.name;
        values.NetFilePath = file.path();
        return true;
    };
    return steps;
}

bool NetWorthCalc::openDocument(const QString& path)
{
    return m_files.openDocument(path);
}

void NetWorthCalc::saveFile()
{
    // Every attempt ends here. A statement that was not written (nothing calculated to save, or
    // a failure) stays marked as changed, so leaving still offers to save it.
    const SaveOutcome outcome = m_files.save();
    // The session hears of every outcome, but the undo history is marked as saved only for
    // Written, so a cancelled or failed save does not move its saved point.
    m_session.finishSave(outcome);
    if (outcome == SaveOutcome::Written)
        m_history->markSaved();
}

void NetWorthCalc::quickHelp()
{
    if (!m_helpShown) {
        m_helpShown = true;
        m_NHelp->setText(kCloseHelp);
        m_NTextBox->setPlainText(
            netWorthHelpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The box is brought to the front before it is given the focus, and it needs the focus
        // because losing it is what closes the help.
        m_sheetsOrHelp->setCurrentWidget(m_NTextBox);
        m_NTextBox->setFocus(Qt::OtherFocusReason);
    } else {
        closeHelp();
    }
}

void NetWorthCalc::closeHelp()
{
    m_NTextBox->clear();
    m_sheetsOrHelp->setCurrentIndex(0);
    m_NHelp->setText(kQuickHelp);
    m_helpShown = false;
}

// Only observes: each path lets the event go on to its widget. Qt calls the filter before the grid
// handles FocusIn, so m_gridFocusByMouse is up to date when the focusGained handler in connectGrid
// reads it.
bool NetWorthCalc::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_NGrid1 || watched == m_NGrid2) && event->type() == QEvent::FocusIn)
        m_gridFocusByMouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
    if (watched == m_NTextBox) {
        // A box that is already hidden has no help left to close, so its FocusOut is passed over.
        if (event->type() == QEvent::FocusOut && m_NTextBox->isVisible()) {
            // Switching to another window or opening a menu leaves the help where it is.
            if (!focusReallyLeft(*event))
                return false;
            // During FocusOut, QApplication::focusWidget() already names the widget taking the
            // focus. If the help were closed here on a click on NHelp, m_helpShown would be false
            // when the click reached quickHelp, which would open it again. Tabbing to the button
            // does close it, as no click follows.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A click on Close Help, or its access key, takes the focus first; the button
            // itself then closes the help, so that one press closes it and no more.
            const bool pressingHelp = QApplication::focusWidget() == m_NHelp
                && (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason);
            if (!pressingHelp)
                closeHelp();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The page is put together in the callback, once the header is known, from the statement as it
// stands; nothing is calculated first.
void NetWorthCalc::toPrinter()
{
    printWithHeader(m_interaction, this, [this](const QString& header) {
        return std::optional(netWorthPrintout(m_state.networth, m_state.settings, header));
    });
}

// An empty result means the user has already been told, so callers just return.
std::optional<NetWorthHistory> NetWorthCalc::readHistoryOrSay()
{
    const QString path = historyPathFor(m_state.networth.NetFilePath);
    QString error;
    std::optional<NetWorthHistory> history;
    {
        // The busy cursor ends with this block, so it is gone before a message waits for an
        // answer.
        const BusyCursor busy;
        history = readHistoryFile(path, &error);
    }
    if (!history)
        m_interaction.message(this, QStringLiteral("Loading Error"),
                              damagedHistoryMessage(QFileInfo(path).fileName()));
    return history;
}

// Runs through its conditions in order, each of which can end it: figures calculated, rows
// present, a file path, a date, a readable history and consent to replace. Nothing is written to
// the history file before the last is met. The reminder label serves as the test for typing since
// the last calculation; isHidden() reads the label's own state, whether or not the window is on
// screen.
void NetWorthCalc::keepSnapshot()
{
    const QString title = QStringLiteral("Keep Snapshot");
    NetWorthValues& values = m_state.networth;
    // A snapshot keeps the figures of a calculation, so typing since then must be calculated.
    if (!m_NetInfo->isHidden()) {
        m_interaction.message(this, title,
                              QStringLiteral("Changes made, Calculate before keeping a snapshot."));
        return;
    }
    if (!m_session.hasRows()) {
        m_interaction.message(this, title, QStringLiteral("No Records to Save"));
        return;
    }
    if (values.NetFilePath.isEmpty()) {
        if (m_interaction.message(this, title,
                                  QStringLiteral("Snapshots are kept beside the statement's file. "
                                                 "Save the statement first?"),
                                  MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return;
        saveFile();
        // The path tells whether the save succeeded: the write step fills it in only after the
        // file is written, so it is still empty after a cancelled or failed save.
        if (values.NetFilePath.isEmpty())
            return;
    }
    SnapshotDateInput input(m_interaction.today(), m_state.dates, this);
    if (m_interaction.runModal(input) != QDialog::Accepted)
        return;
    const QDate date = input.date();
    std::optional<NetWorthHistory> history = readHistoryOrSay();
    if (!history)
        return;
    // The question comes only when this date is already kept; any answer but Yes leaves the
    // history file as it was.
    if (history->find(date)
        && m_interaction.message(this, title,
                                 QStringLiteral("A snapshot of %1 is kept already. Replace it?")
                                     .arg(m_state.dates.toText(date)),
                                 MessageButtons::YesNo)
            != MessageAnswer::Yes)
        return;
    // Changes only the copy in memory. If the write below fails, that copy is dropped on return
    // and there is nothing to take back.
    history->put(snapshotOf(values, date));
    QString error;
    bool saved;
    {
        const BusyCursor busy;
        saved = saveHistoryFile(*history, historyPathFor(values.NetFilePath), &error);
    }
    if (!saved) {
        m_interaction.message(this, QStringLiteral("Saving Error"),
                              QStringLiteral("The snapshot was not kept: ") + error);
        return;
    }
    // The count is taken after put, so it includes the snapshot just kept.
    m_interaction.message(this, title,
                          QStringLiteral("Snapshot of %1 kept: %2 in all.")
                              .arg(m_state.dates.toText(date))
                              .arg(history->size()));
}

void NetWorthCalc::showHistory()
{
    const QString title = QStringLiteral("Net Worth History");
    if (m_state.networth.NetFilePath.isEmpty()) {
        m_interaction.message(this, title,
                              QStringLiteral("A statement's history is kept beside its file: "
                                             "open or save the statement first."));
        return;
    }
    std::optional<NetWorthHistory> history = readHistoryOrSay();
    if (!history)
        return;
    if (history->isEmpty()) {
        m_interaction.message(this, title,
                              QStringLiteral("No snapshots are kept for %1 yet. Calculate, then "
                                             "Keep Snapshot.")
                                  .arg(m_state.networth.NetFileName));
        return;
    }
    // The history is moved into the window, so *history must not be used after this. No pointer is
    // kept, because the window deletes itself on closing and shows this one again.
    auto* window = new NetHistory(std::move(*history), historyPathFor(m_state.networth.NetFilePath),
                                  m_state, m_interaction, this, windowParent());
    // Hidden, not closed: close() would ask about saving and then leave the session, and the
    // statement must still be there on return.
    hide();
    window->show();
}

// The question comes first, because leave() and clear() give up the statement and its undo steps.
// An ignored event keeps the window open with both untouched.
void NetWorthCalc::closeEvent(QCloseEvent* event)
{
    if (goBackToSave()) {
        event->ignore();
        return;
    }
    m_session.leave();
    m_history->clear();
    event->accept();
}

} // namespace tv
