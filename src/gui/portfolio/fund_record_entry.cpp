/*
 * Puts a record entry session on screen and turns keys, clicks and focus changes into calls on it.
 * The session answers with an EntryReply, which apply() plays out in a fixed order: messages,
 * beeps, a refresh of the widgets, then focus, undo step, flash, signal and closing. Keys reach
 * eventFilter() before the line edit does, and text the user has changed comes back through
 * textEdited. A focus loss that refresh() causes itself is queued and answered only when the
 * refresh has finished. Funds are numbered from 1 in the session and the tables but from 0 in the
 * combo box, so each crossing adds or takes away one.
 */
#include "gui/portfolio/fund_record_entry.h"

#include "domain/portfolio/entry_help_text.h"
#include "domain/state/app_state.h"
#include "gui/dialogs/printer_header_input.h"
#include "gui/portfolio/entry_help_box.h"
#include "gui/portfolio/portfolio_history.h"
#include "gui/ui/captions.h"
#include "gui/ui/focus_leaving.h"
#include "gui/ui/help_box_keys.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"
#include "gui/ui/undo_history.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tv {

namespace {
// The first form row beside the help box, and the help line each sample value stands on.
constexpr int kHelpTopRow = 2;
// Lines count from kHelpTopRow, so kDateLine = 5 stands on grid row 7. A cell covers two rows (7
// and 8 here), so two neighbouring values must differ by at least 2 or their cells overlap.
constexpr int kTypeLine = 3, kDateLine = 5, kPriceLine = 7, kSharesLine = 10, kCommissionLine = 12,
              kCashDividendLine = 14, kBookValueLine = 16, kRecordLine = 18, kSaveLine = 20,
              kLegendLine = 22;

// Hides nothing itself: it only makes the layout reserve the widget's space when setVisible(false)
// is called later. The rest of the size policy is kept.
void hideKeepingRoom(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}
} // namespace

// m_session is declared before the widgets in the class and so is built before them; m_AddaRec
// depends on this, as it takes its first caption from the session.
FundRecordEntry::FundRecordEntry(AppState& state, Interaction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_interaction(interaction)
    , m_session(state.portfolio, state.dates, state.settings.CurrencySymbol,
                state.dates.toText(interaction.today()))
    , m_flashTimer(new QTimer(this))
    , m_Funds(new QComboBox(this))
    , m_InTrans(new QLineEdit(this))
    , m_InDate(new QLineEdit(this))
    , m_InPrice(new QLineEdit(this))
    , m_InNumber(new QLineEdit(this))
    , m_InComm(new QLineEdit(this))
    , m_InCashDiv(new QLineEdit(this))
    , m_AddaRec(new QPushButton(m_session.saveCaption(), this))
    , m_Correctrec(new QPushButton(QStringLiteral("&Correct Record"), this))
    , m_createfund(new QPushButton(QStringLiteral("Add New &Fund"), this))
    , m_PrevRec(new QPushButton(QStringLiteral("&Previous"), this))
    , m_NextRec(new QPushButton(QStringLiteral("&Next"), this))
    , m_DelRec(new QPushButton(QStringLiteral("&Delete Record"), this))
    , m_ExBut(new QPushButton(QStringLiteral("E&xit to Menu"), this))
    , m_TxtBox(new EntryHelpBox(this))
    , m_NumFunds(new QLabel(this))
    , m_NumRec(new QLabel(this))
    , m_fundsCaption(new QLabel(QStringLiteral("  Funds   ="), this))
    , m_recordsCaption(new QLabel(QStringLiteral("Records   =  "), this))
    , m_recordCaption(new QLabel(QStringLiteral("       Record"), this))
    , m_recordNumber(new QLabel(this))
    , m_bookValue(new QLabel(this))
    , m_dateCaption(new QLabel(QStringLiteral(" Transaction Date."), this))
    , m_Done(new QLabel(QStringLiteral("      ") + state.portfolio.PortfolioFileName, this))
    , m_Label9(new QLabel(QStringLiteral(" Transaction Type."), this))
    , m_Label11(new QLabel(QStringLiteral(" B=Bought                S=Sold           D=Dividend "
                                          "Shares  C=Cash Dividend      F=Fee Cash    "
                                          "U=Unit/Share Fee"),
                           this))
    , m_Label7(new QLabel(QStringLiteral(" Name of Fund"), this))
    , m_Label3(new QLabel(QStringLiteral(" Price of Each Share."), this))
    , m_Label4(new QLabel(QStringLiteral(" Number of Shares."), this))
    , m_Label5(new QLabel(QStringLiteral(" Total Commission or Fees."), this))
    , m_Label6(new QLabel(QStringLiteral(" Total of Cash Dividends."), this))
    , m_Label12(new QLabel(QStringLiteral(" Book Value."), this))
    , m_Label10(
          new QLabel(QStringLiteral("  Entry Help                          PgDn to End"), this))
{
    setObjectName(QStringLiteral("FundRecordEntry"));
    setWindowTitle(QStringLiteral("Add,  Delete  or  Correct  Records.  Add New Funds"));
    const std::pair<QObject*, const char*> names[] = {
        {m_Funds, "Funds"},
        {m_InTrans, "InTrans"},
        {m_InDate, "InDate"},
        {m_InPrice, "InPrice"},
        {m_InNumber, "InNumber"},
        {m_InComm, "InComm"},
        {m_InCashDiv, "InCashDiv"},
        {m_AddaRec, "AddaRec"},
        {m_Correctrec, "Correctrec"},
        {m_createfund, "createfund"},
        {m_PrevRec, "PrevRec"},
        {m_NextRec, "NextRec"},
        {m_DelRec, "DelRec"},
        {m_ExBut, "ExBut"},
        {m_TxtBox, "TxtBox"},
        {m_NumFunds, "NumFunds"},
        {m_NumRec, "NumRec"},
        {m_Done, "Done"},
        {m_Label9, "Label9"},
        {m_Label11, "Label11"},
        {m_Label7, "Label7"},
        {m_Label3, "Label3"},
        {m_Label4, "Label4"},
        {m_Label5, "Label5"},
        {m_Label6, "Label6"},
        {m_Label12, "Label12"},
        {m_Label10, "Label10"},
        {m_fundsCaption, "FundsCaption"},
        {m_recordsCaption, "RecordsCaption"},
        {m_recordCaption, "RecordCaption"},
        {m_recordNumber, "RecordNumber"},
        {m_bookValue, "BookValue"},
        {m_dateCaption, "DateCaption"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
    // Figures and the file name, not captions.
    for (QLabel* shown : {m_NumFunds, m_NumRec, m_recordNumber, m_bookValue, m_Done})
        keepWrittenText(*shown);
    // Each is read with its caption.
    m_fundsCaption->setBuddy(m_NumFunds);
    m_recordsCaption->setBuddy(m_NumRec);
    m_recordCaption->setBuddy(m_recordNumber);
    m_Label12->setBuddy(m_bookValue);
    m_Done->setAccessibleName(QStringLiteral("File"));

    m_Funds->setEditable(false);
    m_Funds->setPlaceholderText(QStringLiteral("Click Dn/Arrow for Funds List"));
    m_Label7->setBuddy(m_Funds);
    m_Label10->setBuddy(m_TxtBox);
    for (const EntryControl cell :
         {EntryControl::Type, EntryControl::Date, EntryControl::Price, EntryControl::Shares,
          EntryControl::Commission, EntryControl::CashDividend}) {
        // The cast holds because widgetOf() gives a QLineEdit for each of these six cells; the
        // button values of EntryControl must not be added to this loop.
        auto* edit = static_cast<QLineEdit*>(widgetOf(cell));
        labelOf(cell)->setBuddy(edit);
        hideKeepingRoom(edit);
        hideKeepingRoom(labelOf(cell));
        // Without the filter the session would learn of changed text but not of keys before they
        // act, nor of the cell being left.
        edit->installEventFilter(this);
        // Every change by the user (keys, paste, drop, undo) goes through the session's rules.
        connect(edit, &QLineEdit::textEdited, this,
                [this, cell](const QString& text) { apply(m_session.edited(cell, text)); });
    }
    m_Label11->setWordWrap(true);
    hideKeepingRoom(m_Label11);
    m_Label11->setVisible(false);
    makeCellsReadableWhenDisabled();
    m_Funds->installEventFilter(this);
    refuseTypingInHelpBox(*m_TxtBox, m_interaction, TypedKeys::Printable);
    // Enter on a focused button presses it, as in every other window of the program.
    for (QPushButton* b :
         {m_AddaRec, m_Correctrec, m_createfund, m_PrevRec, m_NextRec, m_DelRec, m_ExBut})
        b->setAutoDefault(true);

    buildLayout();
    setTabOrder();

    // activated comes only from a choice by the user, not from the setCurrentIndex() calls in
    // refresh() and fillFundList(), so showing a fund does not select it again. Index 0 is fund 1.
    connect(m_Funds, &QComboBox::activated, this,
            [this](int index) { apply(m_session.selectFund(index + 1)); });
    // An access key first takes the focus to its button (ui/shared_key_behaviour), so the cell
    // being typed in is left, and commits, before the button's command runs.
    connect(m_createfund, &QPushButton::clicked, this, &FundRecordEntry::addNewFund);
    connect(m_AddaRec, &QPushButton::clicked, this, &FundRecordEntry::addOrSave);
    connect(m_Correctrec, &QPushButton::clicked, this, &FundRecordEntry::correct);
    connect(m_NextRec, &QPushButton::clicked, this, &FundRecordEntry::next);
    connect(m_PrevRec, &QPushButton::clicked, this, &FundRecordEntry::previous);
    connect(m_DelRec, &QPushButton::clicked, this, &FundRecordEntry::deleteRecord);
    // Goes through closeEvent(), so the button is refused during an entry just as the title bar
    // is.
    connect(m_ExBut, &QPushButton::clicked, this, &QWidget::close);
    // Each tick shows one queued text. The timer stops on the tick that empties the queue, so the
    // last text stays on show.
    connect(m_flashTimer, &QTimer::timeout, this, [this] {
        if (!m_flashSteps.isEmpty())
            m_Done->setText(m_flashSteps.takeFirst());
        if (m_flashSteps.isEmpty())
            m_flashTimer->stop();
    });

    // The list must have its items before refresh() compares and sets the current index.
    fillFundList();
    refresh();
}

// Places the help box beside the form in one grid, so that both share the same row height. It also
// sets m_toolbar, which attachHistory() needs later.
void FundRecordEntry::buildLayout()
{
    // One line pitch for the form's rows and the help's lines; each cell spans two lines.
    const int tallest = std::max({m_InDate->sizeHint().height(), m_Funds->sizeHint().height(),
                                  m_AddaRec->sizeHint().height()});
    // Half the tallest control, rounded up, so that two rows always hold it: a height of 25 gives
    // 13, and two rows give 26. A help font with a larger line spacing wins, or its lines would
    // not fit the rows.
    const int lineHeight = std::max((tallest + 1) / 2, m_TxtBox->fontMetrics().lineSpacing());

    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(0);
    // Puts the label in column 0 and the field in column 1, both two rows high. kPriceLine = 7
    // fills rows 9 and 10, and kSharesLine = 10 starts on row 12, which leaves row 11 free as a
    // gap.
    const auto addRow = [rows](int line, QWidget* label, QWidget* field) {
        rows->addWidget(label, kHelpTopRow + line, 0, 2, 1);
        rows->addWidget(field, kHelpTopRow + line, 1, 2, 1);
    };
    addRow(0, m_Label7, m_Funds);
    addRow(kTypeLine, m_Label9, m_InTrans);
    addRow(kDateLine, m_dateCaption, m_InDate);
    addRow(kPriceLine, m_Label3, m_InPrice);
    addRow(kSharesLine, m_Label4, m_InNumber);
    addRow(kCommissionLine, m_Label5, m_InComm);
    addRow(kCashDividendLine, m_Label6, m_InCashDiv);
    addRow(kBookValueLine, m_Label12, m_bookValue);
    addRow(kRecordLine, m_recordCaption, m_recordNumber);
    rows->addWidget(m_AddaRec, kHelpTopRow + kSaveLine, 0, 2, 2);
    rows->addWidget(m_Label11, kHelpTopRow + kLegendLine, 0, 4, 2, Qt::AlignTop);
    rows->addWidget(m_Label10, 0, 2, 2, 1);
    rows->addWidget(m_TxtBox, kHelpTopRow, 2, EntryHelpBox::kPageLines + 1, 1, Qt::AlignTop);
    // This is 2 + 22 + 4 = 28, the first row below the legend, which fills rows 24 to 27. Rows 0
    // to 27 get the common height and row 28 takes the spare height; if the spare height went to
    // the upper rows, they would drift away from the help lines.
    const int lastRow = kHelpTopRow + kLegendLine + 4;
    for (int r = 0; r < lastRow; ++r)
        rows->setRowMinimumHeight(r, lineHeight);
    rows->setRowStretch(lastRow, 1);
    rows->setColumnStretch(2, 1);

    // The help gets the same line height as the grid rows; passing another value would break the
    // match between sample values and cells.
    m_TxtBox->setHelp(entryHelpText(m_state.dates.toText(m_interaction.today())), lineHeight);

    auto* toolbar = new QHBoxLayout;
    // Kept so that attachHistory() can append its two buttons after the window is built.
    m_toolbar = toolbar;
    for (QPushButton* b : {m_Correctrec, m_createfund, m_PrevRec, m_ExBut, m_DelRec, m_NextRec}) {
        toolbar->addWidget(b);
        // refresh() hides these buttons during an entry; the reserved room keeps the toolbar from
        // collapsing.
        hideKeepingRoom(b);
    }
    auto* counts = new QHBoxLayout;
    counts->addWidget(m_fundsCaption);
    counts->addWidget(m_NumFunds);
    counts->addStretch();
    counts->addWidget(m_recordsCaption);
    counts->addWidget(m_NumRec);
    counts->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addLayout(rows, 1);
    layout->addLayout(toolbar);
    layout->addWidget(m_Done);
}

// Links the widgets pair by pair, so the array order is the Tab order. This method hides the
// static QWidget::setTabOrder, hence the qualified call. attachHistory() continues the chain from
// m_NextRec, which should therefore stay last.
void FundRecordEntry::setTabOrder()
{
    // Left to right, top to bottom: the cells, the save button, the help, then the toolbar.
    QWidget* order[] = {m_Funds,      m_InTrans,   m_InDate,  m_InPrice, m_InNumber,
                        m_InComm,     m_InCashDiv, m_AddaRec, m_TxtBox,  m_Correctrec,
                        m_createfund, m_PrevRec,   m_ExBut,   m_DelRec,  m_NextRec};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void FundRecordEntry::makeCellsReadableWhenDisabled()
{
    // Idle cells are disabled but show the chosen record, so they keep the normal text colour;
    // their disabled background still tells that they cannot be typed into.
    for (QLineEdit* cell : {m_InTrans, m_InDate, m_InPrice, m_InNumber, m_InComm, m_InCashDiv}) {
        QPalette palette = cell->palette();
        // The colour is read from the window's palette, not the cell's, so a repeated call picks
        // up the current theme rather than a colour set here earlier.
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         this->palette().color(QPalette::Active, QPalette::Text));
        cell->setPalette(palette);
    }
}

void FundRecordEntry::changeEvent(QEvent* event)
{
    // The cells carry a copied colour that does not follow a theme change by itself, so it is
    // copied again. The call changes only the palettes of the cells, so it does not bring this
    // event back to the window.
    if (event->type() == QEvent::PaletteChange)
        makeCellsReadableWhenDisabled();
    QWidget::changeEvent(event);
}

void FundRecordEntry::closeEvent(QCloseEvent* event)
{
    // The session decides: false means the window must stay open, and then neither the timer nor
    // the menu is touched. On success closedToMenu() is emitted last, after the event is accepted.
    if (!m_session.close()) {
        m_interaction.beep();
        event->ignore();
        return;
    }
    m_flashTimer->stop();
    event->accept();
    emit closedToMenu();
}

// ---- Commands -----------------------------------------------------------------------------

void FundRecordEntry::addNewFund()
{
    std::optional<QString> name;
    {
        // The inner block destroys the dialog before apply() shows messages or moves the focus.
        // The optional goes to the session as it is, so a missing name is handled there.
        PrinterHeaderInput dialog(this);
        dialog.setAcceptCaption(QStringLiteral("&Add Fund Name"));
        dialog.setPrompt(QStringLiteral(" Type in the name of the fund or company."));
        name = dialog.ask(m_interaction);
    }
    apply(m_session.addNewFund(name));
}

void FundRecordEntry::addOrSave()
{
    // The same button adds and saves; the session chooses between them, and refresh() then takes
    // the button's caption from saveCaption().
    apply(m_session.addOrSave());
}

void FundRecordEntry::correct()
{
    apply(m_session.correct());
}

void FundRecordEntry::next()
{
    apply(m_session.next());
}

void FundRecordEntry::previous()
{
    apply(m_session.previous());
}

void FundRecordEntry::deleteRecord()
{
    // Asked before the confirmation, so the user does not confirm a deletion that is then refused.
    if (const std::optional<EntryMessage> refusal = m_session.deleteRefusal()) {
        m_interaction.message(this, refusal->title, refusal->text);
        return;
    }
    // Cancel returns before the session is called, so nothing changes and no undo step arises.
    if (m_interaction.message(this, QStringLiteral("Help"),
                              QStringLiteral("Are you sure you wish to delete the current record."),
                              MessageButtons::OkCancel)
        == MessageAnswer::Cancel)
        return;
    apply(m_session.deleteShown());
}

// ---- Showing the session ------------------------------------------------------------------

void FundRecordEntry::apply(EntryReply reply, bool deferFocus)
{
    // The messages come before refresh(), so the cells still show their former contents while a
    // message is open. The reply is held by value because refresh() can call apply() again for
    // cells that were left.
    for (const EntryMessage& m : reply.messages)
        m_interaction.message(this, m.title, m.text);
    for (int i = 0; i < reply.beeps; ++i)
        m_interaction.beep();
    // Must run before refresh(), which selects the listed fund by index and needs a newly added
    // name to be in the list.
    if (reply.fundsListed)
        fillFundList();
    refresh();
    // EntryControl::None gives a null target and leaves the focus where it is. With deferFocus the
    // move waits for the event loop, because setting the focus inside a focus-out event would
    // interfere with the change Qt is still making. The target is also the timer's context, so the
    // call lapses if the widget is destroyed first.
    if (QWidget* target = widgetOf(reply.focus)) {
        if (deferFocus)
            QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
        else
            target->setFocus(Qt::OtherFocusReason);
    }
    // m_history is null before attachHistory() and again once the history is destroyed; the edit
    // then stands but cannot be undone from here.
    if (reply.edit && m_history)
        m_history->push(reply.edit);
    if (reply.stored)
        flashDone();
    if (reply.countsChanged)
        emit infoLineChanged();
    // Closing comes last, so the undo step and the count signal are already out when closeEvent()
    // tells the menu.
    if (reply.closeForm)
        close();
}

void FundRecordEntry::refresh()
{
    // Disabling or hiding a cell that has the focus makes Qt move the focus at once, and
    // eventFilter() then runs in the middle of this method. The flag tells it to note the cell
    // instead of calling the session.
    m_refreshing = true;
    for (const EntryControl cell :
         {EntryControl::Type, EntryControl::Date, EntryControl::Price, EntryControl::Shares,
          EntryControl::Commission, EntryControl::CashDividend}) {
        auto* edit = static_cast<QLineEdit*>(widgetOf(cell));
        // setText() moves the cursor to the end and clears the line edit's own undo, so it is
        // called only for a real difference; otherwise typing in the middle of a text would throw
        // the cursor to the end. It does not emit textEdited, so the session is not called back.
        if (edit->text() != m_session.text(cell))
            edit->setText(m_session.text(cell));
        edit->setEnabled(m_session.isEnabled(cell));
        // A hidden cell hides with its label; both keep their room.
        edit->setVisible(m_session.isVisible(cell));
        labelOf(cell)->setVisible(m_session.isVisible(cell));
    }
    const PortfolioTables& tables = m_state.portfolio;
    m_bookValue->setText(m_session.bookValueText());
    m_recordNumber->setText(m_session.recordNumberText());
    m_NumFunds->setText(fundNumberText(tables.FundCount));
    m_NumRec->setText(fundNumberText(tables.RecordCount));
    m_AddaRec->setText(m_session.saveCaption());
    for (QPushButton* b : {m_Correctrec, m_createfund, m_PrevRec, m_ExBut, m_DelRec, m_NextRec,
                           m_UndoBut, m_RedoBut}) {
        // The undo and redo buttons are null until attachHistory() has made them.
        if (b)
            b->setVisible(!m_session.isEntering());
    }
    // Hiding the buttons does not cover the keyboard, so the undo controls are blocked as well
    // while a record is being entered.
    if (m_undo)
        m_undo->setBlocked(m_session.isEntering());
    m_PrevRec->setEnabled(m_session.previousEnabled());
    m_NextRec->setEnabled(m_session.nextEnabled());
    // A listed fund of 0 becomes index -1, which selects nothing and lets the placeholder text
    // show; fund 3 becomes index 2.
    if (m_Funds->currentIndex() != m_session.listedFund() - 1)
        m_Funds->setCurrentIndex(m_session.listedFund() - 1);
    // Runs after the cells are enabled or disabled, since it tests whether the type cell is
    // enabled.
    updateLegend();
    m_refreshing = false;

    // A cell disabled while it had the focus was left meanwhile.
    const std::vector<EntryControl> left = std::exchange(m_leftWhileRefreshing, {});
    // The queue was moved out before the loop because apply() calls refresh() again, which may
    // queue further cells; adding to the vector being walked would invalidate the loop. The flag
    // is already false here, so these calls reach the session normally.
    for (const EntryControl cell : left)
        apply(m_session.left(cell), true);
}

void FundRecordEntry::attachHistory(PortfolioHistory& history)
{
    // The history is not owned. Call this once per form: each call makes another UndoControls and
    // another pair of buttons.
    m_history = &history;
    m_undo = new UndoControls(*this, history.stack());
    m_UndoBut = m_undo->makeUndoButton(QStringLiteral("UndoBut"), QStringLiteral("&Undo"), this);
    m_RedoBut = m_undo->makeRedoButton(QStringLiteral("RedoBut"), QStringLiteral("&Redo"), this);
    for (QPushButton* b : {m_UndoBut, m_RedoBut}) {
        m_toolbar->addWidget(b);
        hideKeepingRoom(b);
    }
    QWidget::setTabOrder(m_NextRec, m_UndoBut);
    QWidget::setTabOrder(m_UndoBut, m_RedoBut);
    // An undo or redo comes back by this signal, and showPosition() then passes the position
    // through the session and apply() like any other command.
    connect(&history, &PortfolioHistory::restored, this, &FundRecordEntry::showPosition);
    // Gives the new buttons their visibility and the undo controls their blocked state, as an
    // earlier refresh ran without them.
    refresh();
}

void FundRecordEntry::showPosition(EntryPosition position)
{
    apply(m_session.showPosition(position));
}

void FundRecordEntry::fillFundList()
{
    const PortfolioTables& tables = m_state.portfolio;
    // Clearing and refilling can change the current index, so the last line sets it again from the
    // session. FundNames is read from 1 to FundCount, which puts fund f at index f - 1.
    m_Funds->clear();
    for (int f = 1; f <= tables.FundCount; ++f)
        m_Funds->addItem(tables.FundNames[f].name);
    m_Funds->setCurrentIndex(m_session.listedFund() - 1);
}

// focusWidget() is the window's own focus child, which stays the same while another window is
// active, so the legend does not vanish when the user switches away and back.
void FundRecordEntry::updateLegend()
{
    // The legend belongs to the type cell having the focus, however the cell was left.
    const bool typing = focusWidget() == m_InTrans && m_InTrans->isEnabled();
    m_Label11->setVisible(typing);
    m_Label9->setText(typing ? QStringLiteral(" Transaction Type Code.")
                             : QStringLiteral(" Transaction Type."));
}

void FundRecordEntry::flashDone()
{
    const QString fileName = QStringLiteral("      ") + m_state.portfolio.PortfolioFileName;
    // A save during a running flash starts the sequence afresh instead of mixing two of them.
    m_flashTimer->stop();
    if (m_flashInterval <= 0) {
        m_Done->setText(fileName);
        return;
    }
    const QString done = QStringLiteral(" Instruction completed");
    const QString blanks(21, u' ');
    // The first text is shown at once and these four follow. At 300 ms per step: completed at 0,
    // blank at 300, completed at 600, blank at 900, and the file name at 1200, where the timer
    // stops.
    m_flashSteps = {blanks, done, blanks, fileName};
    m_Done->setText(done);
    m_flashTimer->start(m_flashInterval);
}

// ---- Events -------------------------------------------------------------------------------

bool FundRecordEntry::eventFilter(QObject* watched, QEvent* event)
{
    // None for the fund list and for other widgets, which is how the branches below tell a cell
    // from m_Funds. Returning true keeps the event from the widget.
    const EntryControl cell = controlOf(watched);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (cell != EntryControl::None) {
            if (key->key() == Qt::Key_Delete) {
                // Delete has its own session call, and the session's dropKey decides whether the
                // line edit still gets to delete the character.
                const EntryReply reply = m_session.deletePressed(cell);
                const bool drop = reply.dropKey;
                apply(reply);
                return drop;
            }
            const int code = typedKeyCode(*key);
            if (code == 0)
                return false; // navigation and shortcuts; a paste comes back through edited()
            // True for price, shares, commission and cash dividend. Only there does the key pass
            // through decimalKey(); type and date receive the code as typed.
            const bool figure = cell != EntryControl::Type && cell != EntryControl::Date;
            const int taken = figure ? decimalKey(code) : code;
            EntryReply reply = m_session.keyTyped(cell, taken);
            // Read before the reply is moved into apply(), after which its contents must not be
            // relied on.
            const bool drop = reply.dropKey;
            apply(std::move(reply));
            // A dropped key ends here and keyTypedAs() is not called. Otherwise that call gets
            // both the typed code and the one the session accepted, and its result decides whether
            // the line edit still sees the event.
            return drop || keyTypedAs(*static_cast<QLineEdit*>(watched), code, taken);
        }
        if (watched == m_Funds) {
            // A fund is chosen from the list only.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter moves on to the Next button, and the combo box does not see the key.
                m_NextRec->setFocus();
                return true;
            }
            // Swallowed without a beep, unlike the typed characters below.
            if (key->key() == Qt::Key_Delete)
                return true;
        }
        // A combo box that cannot be edited would otherwise jump to an item starting with the
        // typed character. Keys with code 0 pass through, so the arrows still work.
        if (watched == m_Funds && typedKeyCode(*key) != 0) {
            m_interaction.beep(); // read-only: scrolling keys still work
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == m_InTrans) {
        updateLegend();
    } else if (cell != EntryControl::None && focusReallyLeft(*event)) {
        // Calling the session here during a refresh would start a second refresh inside the first,
        // with only part of the cells updated. refresh() handles the noted cells at its end.
        // Outside a refresh the focus is still changing, hence the deferred focus.
        if (m_refreshing)
            m_leftWhileRefreshing.push_back(cell);
        else
            apply(m_session.left(cell), true);
        if (cell == EntryControl::Type)
            updateLegend();
    }
    // Focus events are only observed: they go on to the widget, which still needs them for its
    // cursor and selection.
    return QWidget::eventFilter(watched, event);
}

// The reverse of widgetOf() for the six cells only. The save and next buttons give None, as does a
// null pointer, so they are not treated as cells.
EntryControl FundRecordEntry::controlOf(const QObject* widget) const
{
    const std::pair<const QObject*, EntryControl> cells[] = {
        {m_InTrans, EntryControl::Type},      {m_InDate, EntryControl::Date},
        {m_InPrice, EntryControl::Price},     {m_InNumber, EntryControl::Shares},
        {m_InComm, EntryControl::Commission}, {m_InCashDiv, EntryControl::CashDividend},
    };
    for (const auto& [w, control] : cells) {
        if (w == widget)
            return control;
    }
    return EntryControl::None;
}

// Covers the six cells and the two buttons a reply can send the focus to. There is no default
// branch, so a compiler can warn when a new EntryControl value is not handled.
QWidget* FundRecordEntry::widgetOf(EntryControl control) const
{
    switch (control) {
    case EntryControl::Type:
        return m_InTrans;
    case EntryControl::Date:
        return m_InDate;
    case EntryControl::Price:
        return m_InPrice;
    case EntryControl::Shares:
        return m_InNumber;
    case EntryControl::Commission:
        return m_InComm;
    case EntryControl::CashDividend:
        return m_InCashDiv;
    case EntryControl::SaveButton:
        return m_AddaRec;
    case EntryControl::NextButton:
        return m_NextRec;
    case EntryControl::None:
        break;
    }
    return nullptr;
}

// Never null, because callers use the result unchecked. The default only satisfies that rule: the
// calls here pass just the six cells.
QLabel* FundRecordEntry::labelOf(EntryControl cell) const
{
    switch (cell) {
    case EntryControl::Type:
        return m_Label9;
    case EntryControl::Date:
        return m_dateCaption;
    case EntryControl::Price:
        return m_Label3;
    case EntryControl::Shares:
        return m_Label4;
    case EntryControl::Commission:
        return m_Label5;
    case EntryControl::CashDividend:
        return m_Label6;
    default:
        return m_Label9;
    }
}

} // namespace tv
