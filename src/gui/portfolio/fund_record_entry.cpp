#include "portfolio/fund_record_entry.h"

#include "state/app_state.h"
#include "common/typed_figure.h"
#include "portfolio/entry_help_text.h"
#include "portfolio/portfolio_sort.h"
#include "common/number_format.h"
#include "dialogs/printer_header_input.h"
#include "ui/interaction.h"
#include "ui/key_filters.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tv {

namespace {
constexpr QStringView kAddCaption = u"&Add Record";
constexpr QStringView kSaveCaption = u"&Save Record";
constexpr QStringView kNumberPattern = u"####,,##0.0000";
const QString kLineBreak = QStringLiteral("\r\n");


bool skipsLeaving(const QEvent* event)
{
    // Another window (a message box, a popup) taking the focus is no leaving of the cell.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

FundRecordEntry::FundRecordEntry(AppState& state, Interaction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_tables(state.portfolio)
    , m_interaction(interaction)
    , m_flashTimer(new QTimer(this))
    , m_Funds(new QComboBox(this))
    , m_InTrans(new QLineEdit(this))
    , m_InDate(new QLineEdit(this))
    , m_InPrice(new QLineEdit(this))
    , m_InNumber(new QLineEdit(this))
    , m_InComm(new QLineEdit(this))
    , m_InCashDiv(new QLineEdit(this))
    , m_AddaRec(new QPushButton(kAddCaption.toString(), this))
    , m_Correctrec(new QPushButton(QStringLiteral("&Correct Record"), this))
    , m_createfund(new QPushButton(QStringLiteral("Add New &Fund"), this))
    , m_PrevRec(new QPushButton(QStringLiteral("&Previous"), this))
    , m_NextRec(new QPushButton(QStringLiteral("&Next"), this))
    , m_DelRec(new QPushButton(QStringLiteral("&Delete Record"), this))
    , m_ExBut(new QPushButton(QStringLiteral("E&xit to Menu"), this))
    , m_TxtBox(new QPlainTextEdit(this))
    , m_NumFunds(new QLabel(this))
    , m_NumRec(new QLabel(this))
    , m_fundsCaption(new QLabel(QStringLiteral("  Funds   ="), this))
    , m_recordsCaption(new QLabel(QStringLiteral("Records   =  "), this))
    , m_recordCaption(new QLabel(QStringLiteral("       Record"), this))
    , m_recordNumber(new QLabel(this))
    , m_bookValue(new QLabel(this))
    , m_dateCaption(new QLabel(this))
    , m_Done(new QLabel(this))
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
    , m_Label10(new QLabel(QStringLiteral("  Entry Help                          PgDn to End"), this))
{
    setObjectName(QStringLiteral("FundRecordEntry"));
    setWindowTitle(QStringLiteral("Add,  Delete  or  Correct  Records.  Add New Funds"));
    const std::pair<QObject*, const char*> names[] = {
        {m_Funds, "Funds"},           {m_InTrans, "InTrans"},       {m_InDate, "InDate"},
        {m_InPrice, "InPrice"},       {m_InNumber, "InNumber"},     {m_InComm, "InComm"},
        {m_InCashDiv, "InCashDiv"},   {m_AddaRec, "AddaRec"},       {m_Correctrec, "Correctrec"},
        {m_createfund, "createfund"}, {m_PrevRec, "PrevRec"},       {m_NextRec, "NextRec"},
        {m_DelRec, "DelRec"},         {m_ExBut, "ExBut"},           {m_TxtBox, "TxtBox"},
        {m_NumFunds, "NumFunds"},     {m_NumRec, "NumRec"},         {m_Done, "Done"},
        {m_Label9, "Label9"},         {m_Label11, "Label11"},       {m_Label7, "Label7"},
        {m_Label3, "Label3"},         {m_Label4, "Label4"},         {m_Label5, "Label5"},
        {m_Label6, "Label6"},         {m_Label12, "Label12"},       {m_Label10, "Label10"},
        {m_fundsCaption, "FundsCaption"}, {m_recordsCaption, "RecordsCaption"},
        {m_recordCaption, "RecordCaption"}, {m_recordNumber, "RecordNumber"},
        {m_bookValue, "BookValue"},   {m_dateCaption, "DateCaption"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));

    m_Funds->setEditable(false);
    m_Funds->setPlaceholderText(QStringLiteral("Click Dn/Arrow for Funds List"));
    m_Label7->setBuddy(m_Funds);
    m_Label9->setBuddy(m_InTrans);
    m_dateCaption->setBuddy(m_InDate);
    m_Label3->setBuddy(m_InPrice);
    m_Label4->setBuddy(m_InNumber);
    m_Label5->setBuddy(m_InComm);
    m_Label6->setBuddy(m_InCashDiv);
    m_Label10->setBuddy(m_TxtBox);
    m_Label11->setVisible(false);
    m_Label11->setWordWrap(true);
    makeCellsReadableWhenDisabled();
    m_TxtBox->setReadOnly(true);
    m_TxtBox->setTabChangesFocus(true);
    // Enter on a focused button presses it, as in every other window of the program.
    for (QPushButton* b : {m_AddaRec, m_Correctrec, m_createfund, m_PrevRec, m_NextRec, m_DelRec,
                           m_ExBut})
        b->setAutoDefault(true);

    auto* cells = new QGridLayout;
    int row = 0;
    cells->addWidget(m_Label7, row, 0);
    cells->addWidget(m_Funds, row++, 1);
    cells->addWidget(m_Label9, row, 0);
    cells->addWidget(m_InTrans, row++, 1);
    cells->addWidget(m_Label11, row++, 0, 1, 2);
    cells->addWidget(m_dateCaption, row, 0);
    cells->addWidget(m_InDate, row++, 1);
    cells->addWidget(m_Label3, row, 0);
    cells->addWidget(m_InPrice, row++, 1);
    cells->addWidget(m_Label4, row, 0);
    cells->addWidget(m_InNumber, row++, 1);
    cells->addWidget(m_Label5, row, 0);
    cells->addWidget(m_InComm, row++, 1);
    cells->addWidget(m_Label6, row, 0);
    cells->addWidget(m_InCashDiv, row++, 1);
    cells->addWidget(m_Label12, row, 0);
    cells->addWidget(m_bookValue, row++, 1);
    cells->addWidget(m_recordCaption, row, 0);
    cells->addWidget(m_recordNumber, row++, 1);
    cells->addWidget(m_AddaRec, row++, 0, 1, 2);
    cells->setRowStretch(row, 1);

    auto* help = new QVBoxLayout;
    help->addWidget(m_Label10);
    help->addWidget(m_TxtBox);
    auto* top = new QHBoxLayout;
    top->addLayout(cells, 1);
    top->addLayout(help, 1);

    auto* toolbar = new QHBoxLayout;
    for (QPushButton* b : {m_Correctrec, m_createfund, m_PrevRec, m_ExBut, m_DelRec, m_NextRec})
        toolbar->addWidget(b);
    auto* counts = new QHBoxLayout;
    counts->addWidget(m_fundsCaption);
    counts->addWidget(m_NumFunds);
    counts->addStretch();
    counts->addWidget(m_recordsCaption);
    counts->addWidget(m_NumRec);
    counts->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addLayout(top, 1);
    layout->addLayout(toolbar);
    layout->addWidget(m_Done);

    for (QObject* watched : std::initializer_list<QObject*>{m_Funds, m_InTrans, m_InDate, m_InPrice,
                                                            m_InNumber, m_InComm, m_InCashDiv,
                                                            m_TxtBox})
        watched->installEventFilter(this);
    // An edit that is no typed key (a paste, the Delete key) also counts as typing.
    for (QLineEdit* cell : {m_InPrice, m_InNumber, m_InComm, m_InCashDiv})
        connect(cell, &QLineEdit::textEdited, this, [this] { m_typing = true; });
    connect(m_InDate, &QLineEdit::textEdited, this, [this] { m_dateMessageShown = false; });
    connect(m_Funds, &QComboBox::activated, this, &FundRecordEntry::selectFund);
    connect(m_createfund, &QPushButton::clicked, this, &FundRecordEntry::addNewFund);
    connect(m_AddaRec, &QPushButton::clicked, this, &FundRecordEntry::addRecordClicked);
    connect(m_Correctrec, &QPushButton::clicked, this, &FundRecordEntry::correctRecordClicked);
    connect(m_NextRec, &QPushButton::clicked, this, &FundRecordEntry::nextRecord);
    connect(m_PrevRec, &QPushButton::clicked, this, &FundRecordEntry::previousRecord);
    connect(m_DelRec, &QPushButton::clicked, this, &FundRecordEntry::deleteRecord);
    connect(m_ExBut, &QPushButton::clicked, this, &QWidget::close);
    connect(m_flashTimer, &QTimer::timeout, this, [this] {
        if (!m_flashSteps.isEmpty())
            m_Done->setText(m_flashSteps.takeFirst());
        if (m_flashSteps.isEmpty())
            m_flashTimer->stop();
    });

    // Opening.
    m_tables.EntryValues.fill(Fixed());
    m_today = m_state.dates.toText(QDate::currentDate());
    m_dateCaption->setText(QStringLiteral(" Transaction Date."));
    for (int f = 1; f <= m_tables.FundCount; ++f)
        m_Funds->addItem(m_tables.FundNames[f].name);
    m_Funds->setCurrentIndex(-1);
    m_Done->setText(QStringLiteral("      ") + m_tables.PortfolioFileName);
    updateCounts();
    CurrentFund = 0;
    CurrentRecord = 0;
    m_TxtBox->setPlainText(entryHelpText(m_today).replace(kLineBreak, QStringLiteral("\n")));
    disableCells();
}

bool FundRecordEntry::isEntering() const
{
    return m_AddaRec->text() == kSaveCaption;
}

void FundRecordEntry::makeCellsReadableWhenDisabled()
{
    // Idle cells are disabled but show the chosen record, so they keep the normal text colour;
    // their disabled background still tells that they cannot be typed into.
    for (QLineEdit* cell : {m_InTrans, m_InDate, m_InPrice, m_InNumber, m_InComm, m_InCashDiv}) {
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         this->palette().color(QPalette::Active, QPalette::Text));
        cell->setPalette(palette);
    }
}

void FundRecordEntry::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        makeCellsReadableWhenDisabled();
    QWidget::changeEvent(event);
}

// ---- Closing ------------------------------------------------------------------------------

void FundRecordEntry::closeEvent(QCloseEvent* event)
{
    if (isEntering()) {
        m_interaction.beep();
        event->ignore();
        return;
    }
    EntryMode = 0;
    m_flashTimer->stop();
    m_tables.EntryValues.fill(Fixed());
    CurrentRecord = 0;
    event->accept();
    emit closedToMenu();
}

// ---- Fund selection and new funds ---------------------------------------------------------

void FundRecordEntry::selectFund(int index)
{
    if (isEntering()) {
        m_interaction.message(this, QStringLiteral("Help"),
                              QStringLiteral("Save Record before changing Fund."));
        restoreFundChoice();
        return;
    }
    // The list holds the funds in row order, so the position names the fund even when two
    // funds share a name.
    if (index < 0 || index >= m_tables.FundCount)
        return;
    CurrentFund = index + 1;
    m_NextRec->setEnabled(true);
    CurrentRecord = 1;
    clearCells();
    showForward(1);
    updateRecordNumber();
    if (m_InTrans->text().isEmpty()) {
        CurrentRecord = 0;
        EntryMode = 0;
        addCorrectSave();
    }
}

void FundRecordEntry::restoreFundChoice()
{
    m_Funds->setCurrentIndex(CurrentFund >= 1 && CurrentFund <= m_Funds->count() ? CurrentFund - 1
                                                                                  : -1);
}

void FundRecordEntry::addNewFund()
{
    EntryMode = 0;
    QString name = QStringLiteral("1");
    {
        m_state.dialog.InputText = name;
        PrinterHeaderInput dialog(m_state.dialog, this);
        dialog.setAcceptCaption(QStringLiteral("&Add Fund Name"));
        dialog.setPrompt(QStringLiteral(" Type in the name of the fund or company."));
        if (m_interaction.runModal(dialog) == QDialog::Accepted)
            name = m_state.dialog.InputText;
    }
    if (name == u"1" || name.isEmpty())
        return;
    if (m_tables.FundCount >= kMaxFunds) {
        m_interaction.message(this, QStringLiteral("Help"),
                              QStringLiteral("Funds are limited to 30. ") + kLineBreak
                                  + QStringLiteral("You will have to start a new") + kLineBreak
                                  + QStringLiteral(" File."));
        return;
    }
    enableCells(true, std::nullopt);
    m_tables.FundCount += 1;
    CurrentFund = m_tables.FundCount;
    m_tables.FundNames[CurrentFund] = {name, fundNumberText(CurrentFund)};
    m_Funds->addItem(name);
    m_Funds->setCurrentIndex(CurrentFund - 1);
    CurrentRecord = 0;
    clearCells();
    updateCounts();
    addCorrectSave();
}

// ---- Add, correct and save ----------------------------------------------------------------

void FundRecordEntry::addRecordClicked()
{
    if (isEntering() && !finishCellEditing())
        return;
    addCorrectSave();
}

void FundRecordEntry::correctRecordClicked()
{
    EntryMode = 1;
    addCorrectSave();
}

void FundRecordEntry::addCorrectSave()
{
    if (!fundIsShown()) {
        if (EntryMode == 0)
            m_interaction.message(this, QStringLiteral("Add Record"),
                                  QStringLiteral("No Fund selected. See Entry Help."));
        else
            m_interaction.message(this, QStringLiteral("Correct Record"),
                                  QStringLiteral("No Record selected. See Entry Help."));
        EntryMode = 0;
        return;
    }
    if (EntryMode == 1
        && (m_InTrans->text().isEmpty() || CurrentRecord < 1
            || CurrentRecord > m_tables.RecordCount)) {
        m_interaction.message(this, QStringLiteral("Correct Record"),
                              QStringLiteral("No Record to Correct."));
        EntryMode = 0;
        return;
    }
    if (EntryMode == 1)
        m_InTrans->setText(m_InTrans->text().left(1)); // the type name's first letter is the code

    // Neither the fund nor the code of a stored record can be corrected.
    if (EntryMode == 0)
        enableCells(true, std::nullopt);
    else
        enableCells(false, typedCode());

    if (!isEntering()) {
        if (EntryMode == 0)
            clearCells();
        m_AddaRec->setText(kSaveCaption.toString());
        setToolbarVisible(false);
        if (EntryMode == 0)
            m_InTrans->setFocus();
    } else {
        m_AddaRec->setText(kAddCaption.toString());
        setToolbarVisible(true);
        saveRecord();
    }
    setNumberCellsVisible();
}

void FundRecordEntry::saveRecord()
{
    if (!validateRecord())
        return;
    if (m_tables.RecordCount >= kMaxRecords) {
        m_interaction.message(this, QStringLiteral("Help"),
                              QStringLiteral("Files are limited to 1000 records") + kLineBreak
                                  + QStringLiteral("You will have to start a new") + kLineBreak
                                  + QStringLiteral("File."));
        EntryMode = 0;
        return;
    }
    const TransactionCode code = *typedCode(); // validated
    const std::optional<QDate> date = m_state.dates.fromText(m_InDate->text());
    if (!date || !storedFigures(CurrentFund, code, m_tables.EntryValues)) {
        m_interaction.message(this, QStringLiteral("Entry Error"),
                              date ? QStringLiteral("Record not saved. A figure is too large.")
                                   : QStringLiteral("Correct date format is ") + m_today);
        refuseRecord();
        return;
    }
    const int row = EntryMode == 0 ? m_tables.RecordCount + 1 : CurrentRecord;
    m_tables.FundNames[CurrentFund].name = m_Funds->currentText();
    storeRecord(m_tables, row, CurrentFund, code, *date);
    if (EntryMode == 0)
        m_tables.RecordCount = row;

    CurrentRecord = row;
    showForward(row);
    updateRecordNumber();
    updateCounts();
    emit infoLineChanged();
    flashDone();
    disableCells();
    EntryMode = 0;
}

bool FundRecordEntry::validateRecord()
{
    if (m_InDate->text().isEmpty()) {
        m_interaction.message(this, QStringLiteral("Entry Error"),
                              QStringLiteral("Record not saved. Must have a date."));
        refuseRecord();
        return false;
    }
    const std::optional<TransactionCode> code = typedCode();
    if (code && recordIsValid(*code, m_tables.EntryValues))
        return true;
    m_interaction.message(
        this, QStringLiteral("Entry Error"),
        (EntryMode == 0 ? QStringLiteral("Record not Saved.") : QStringLiteral("Record not Corrected."))
            + QStringLiteral(" Entries must be exactly") + kLineBreak
            + QStringLiteral("as shown in Entry Help. Select it,") + kLineBreak
            + QStringLiteral("then Pg/Dn to your transaction type."));
    refuseRecord();
    return false;
}

void FundRecordEntry::refuseRecord()
{
    // The caption already reads "&Add Record": the user starts the entry anew.
    if (EntryMode == 0)
        clearCells();
    showForward(CurrentRecord);
    updateRecordNumber();
    EntryMode = 0;
    disableCells();
}

bool FundRecordEntry::finishCellEditing()
{
    if (const std::optional<Cell> cell = cellOf(focusWidget()); cell && m_typing)
        leaveNumberCell(numberCell(*cell));
    m_InTrans->setText(m_InTrans->text().trimmed().left(1).toUpper());
    // An empty date is the record check's to refuse.
    if (m_InDate->text().isEmpty() || leaveDateCell(!m_dateMessageShown)) {
        m_dateMessageShown = false;
        return true;
    }
    m_dateMessageShown = false;
    m_InDate->setFocus();
    return false;
}

// ---- Cells --------------------------------------------------------------------------------

bool FundRecordEntry::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_InTrans)
            return typeCellKey(key);
        if (watched == m_InDate)
            return dateCellKey(key);
        if (const std::optional<Cell> cell = cellOf(watched))
            return numberCellKey(numberCell(*cell), key);
        if (watched == m_Funds) {
            // A fund is chosen from the list only.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_NextRec->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Delete)
                return true;
            if (typedKeyCode(*key) != 0) {
                m_interaction.beep();
                return true;
            }
        }
        if (watched == m_TxtBox && typedKeyCode(*key) != 0) {
            m_interaction.beep(); // read-only: scrolling keys still work
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == m_InTrans) {
            m_Label11->setVisible(true);
            m_Label9->setText(QStringLiteral(" Transaction Type Code."));
        }
        break;
    case QEvent::FocusOut:
        if (skipsLeaving(event))
            break;
        if (watched == m_InTrans) {
            leaveTypeCell();
        } else if (watched == m_InDate) {
            if (!leaveDateCell(true)) {
                m_dateMessageShown = true;
                QTimer::singleShot(0, m_InDate, [this] { m_InDate->setFocus(); });
            }
        } else if (const std::optional<Cell> cell = cellOf(watched)) {
            leaveNumberCell(numberCell(*cell));
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool FundRecordEntry::typeCellKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        setNumberCellsVisible();
        m_InTrans->clear();
        return true;
    }
    const int key = typedKeyCode(*event);
    if (key == 0)
        return false;
    // Every key typed here starts the figures afresh, even though the cells keep their text.
    for (int i = 1; i <= 4; ++i)
        m_tables.EntryValues[i] = Fixed();
    if (key == kKeyBackspace)
        return false;
    if (key == kKeyEnter && !m_InTrans->text().isEmpty()) {
        m_InDate->setFocus();
        return true;
    }
    if (const std::optional<TransactionCode> code = parseCode(QString(QChar(key)))) {
        setNumberCellsVisible();
        m_InTrans->clear(); // the typed letter becomes the only content
        if (isEntering())
            hideUnusedCells(*code);
        return false;
    }
    m_interaction.message(this, QStringLiteral("Help"),
                          QStringLiteral("Transaction Code, one letter, must be:") + kLineBreak
                              + QStringLiteral("B=Bought, S=Sold, C=Cash Div, D=Div. Shares, ")
                              + kLineBreak + QStringLiteral("F=Fee Cash or U=Unit Fee"));
    m_InTrans->clear();
    setNumberCellsVisible();
    return true;
}

void FundRecordEntry::leaveTypeCell()
{
    m_InTrans->setText(m_InTrans->text().trimmed().left(1).toUpper());
    m_Label11->setVisible(false);
    m_Label9->setText(QStringLiteral(" Transaction Type."));
}

bool FundRecordEntry::dateCellKey(QKeyEvent* event)
{
    const int key = typedKeyCode(*event);
    if (key == 0)
        return false;
    if (key == kKeyEnter) {
        // To the first cell the code uses.
        QLineEdit* next = m_InPrice;
        if (const std::optional<TransactionCode> code = typedCode()) {
            if (*code == TransactionCode::C)
                next = m_InCashDiv;
            else if (*code == TransactionCode::F)
                next = m_InComm;
        }
        next->setFocus();
        return true;
    }
    const bool passes = (key >= '0' && key <= '9') || key == '/' || key == '.' || key == '-'
        || key == ' ' || key == kKeyBackspace;
    if (passes)
        return false;
    m_interaction.beep();
    return true;
}

bool FundRecordEntry::leaveDateCell(bool showMessage)
{
    if (m_InTrans->text().isEmpty() || m_state.dates.fromText(m_InDate->text()))
        return true;
    if (showMessage)
        m_interaction.message(this, QStringLiteral("Invalid Date"),
                              QStringLiteral("Correct date format is ") + m_today);
    return false;
}

bool FundRecordEntry::numberCellKey(QLineEdit* cell, QKeyEvent* event)
{
    const int key = typedKeyCode(*event);
    if (key == 0)
        return false;
    if (key == kKeyEnter) {
        const std::optional<TransactionCode> code = typedCode();
        const bool dividendOrFee = code == TransactionCode::D || code == TransactionCode::U;
        QWidget* next = m_AddaRec;
        if (cell == m_InPrice)
            next = m_InNumber;
        else if (cell == m_InNumber)
            next = dividendOrFee ? static_cast<QWidget*>(m_AddaRec) : m_InComm;
        else if (cell == m_InComm)
            next = code && code != TransactionCode::C ? static_cast<QWidget*>(m_AddaRec)
                                                       : m_InCashDiv;
        next->setFocus();
        return true;
    }
    const int kept = NumericKeyFilter(key, m_interaction);
    if (!m_typing) {
        cell->clear(); // the first key typed replaces the shown figure
        m_typing = true;
    }
    return kept == 0;
}

void FundRecordEntry::leaveNumberCell(QLineEdit* cell)
{
    if (!m_typing)
        return;
    m_typing = false;
    const Cell which = *cellOf(cell);
    // A figure edited in place (the Delete key, a paste) may still carry the currency symbol
    // and the thousands commas of its display format; no typed key can enter either.
    QString typed = cell->text().trimmed();
    const QString& symbol = m_state.settings.CurrencySymbol;
    if (!symbol.isEmpty() && typed.startsWith(symbol))
        typed.remove(0, symbol.size());
    typed.remove(u',');
    std::optional<Fixed> value = leadingNumber(typed);
    if (!value) {
        m_interaction.beep(); // too large to be stored
        value = Fixed();
    }
    m_tables.EntryValues[static_cast<int>(which)] = *value;
    cell->setText(figureText(which, *value));
}

// ---- Showing records ----------------------------------------------------------------------

void FundRecordEntry::showForward(int from)
{
    for (int r = std::max(from, 1); r <= m_tables.RecordCount; ++r) {
        if (m_tables.fundOfRecord(r) == CurrentFund) {
            showRecord(r);
            return;
        }
    }
}

void FundRecordEntry::showBackward(int from)
{
    for (int r = std::min(from, m_tables.RecordCount); r >= 1; --r) {
        if (m_tables.fundOfRecord(r) == CurrentFund) {
            showRecord(r);
            return;
        }
    }
}

void FundRecordEntry::showRecord(int row)
{
    const RecordFigureRow& figures = m_tables.RecordFigures[row];
    const RecordInfoRow& info = m_tables.RecordInfo[row];
    // A record from a foreign file whose figures break its code's condition has no type name;
    // its code is shown instead.
    const QString name = TypeName(m_tables, row);
    m_InTrans->setText(name.isEmpty() ? info.code : name);
    const std::optional<QDate> date = info.date.toDate(m_state.dates);
    m_InDate->setText(date ? m_state.dates.toText(*date) : info.date.text);
    m_tables.EntryValues[1] = figures[RecordColumn::Price];
    m_tables.EntryValues[2] = figures[RecordColumn::Shares].abs();
    m_tables.EntryValues[3] = figures[RecordColumn::Commission];
    m_tables.EntryValues[4] = figures[RecordColumn::CashDividend];
    for (const Cell c : {Cell::Price, Cell::Shares, Cell::Commission, Cell::CashDividend}) {
        const Fixed value = m_tables.EntryValues[static_cast<int>(c)];
        numberCell(c)->setText(value.isZero() ? QString() : figureText(c, value));
    }
    m_bookValue->setText(m_state.settings.CurrencySymbol
                         + formatNumber(figures[RecordColumn::BookValue], kNumberPattern));
    m_shownRow = row;
    CurrentRecord = row;
}

void FundRecordEntry::updateRecordNumber()
{
    int count = 0;
    for (int r = 1; r <= std::min(m_shownRow, m_tables.RecordCount); ++r) {
        if (m_tables.fundOfRecord(r) == CurrentFund)
            ++count;
    }
    m_recordNumber->setText(fundNumberText(count));
}

void FundRecordEntry::updateCounts()
{
    m_NumFunds->setText(fundNumberText(m_tables.FundCount));
    m_NumRec->setText(fundNumberText(m_tables.RecordCount));
}

void FundRecordEntry::nextRecord()
{
    CurrentRecord += 1;
    showForward(CurrentRecord);
    updateRecordNumber();
    if (!m_PrevRec->isEnabled())
        m_PrevRec->setEnabled(true);
    if (CurrentRecord != m_shownRow) {
        CurrentRecord = m_shownRow;
        m_NextRec->setEnabled(false);
        m_interaction.beep();
    }
}

void FundRecordEntry::previousRecord()
{
    CurrentRecord -= 1;
    showBackward(CurrentRecord);
    updateRecordNumber();
    if (!m_NextRec->isEnabled())
        m_NextRec->setEnabled(true);
    if (CurrentRecord != m_shownRow) {
        CurrentRecord = m_shownRow;
        m_PrevRec->setEnabled(false);
        m_NextRec->setFocus();
        m_interaction.beep();
    }
}

// ---- Deleting -----------------------------------------------------------------------------

void FundRecordEntry::deleteRecord()
{
    const auto noRecord = [this] {
        m_interaction.message(this, QStringLiteral("Delete Record"),
                              QStringLiteral("No Record Selected. See Entry Help."));
    };
    if (!fundIsShown()) {
        noRecord();
        return;
    }
    if (m_interaction.message(this, QStringLiteral("Help"),
                              QStringLiteral("Are you sure you wish to delete the current record."),
                              MessageButtons::OkCancel)
        == MessageAnswer::Cancel)
        return;

    if (m_tables.recordCountOfFund(CurrentFund) == 0) {
        // An empty fund goes, and the funds are put in name order again.
        m_tables.deleteFund(CurrentFund);
        SortFunds(m_tables);
        CurrentFund = 0;
        close();
        return;
    }
    if (CurrentRecord < 1 || CurrentRecord > m_tables.RecordCount
        || m_tables.fundOfRecord(CurrentRecord) != CurrentFund) {
        noRecord(); // the fund has records, but none of them is shown
        return;
    }
    m_tables.deleteRecord(CurrentRecord);
    if (SortRecords(m_tables, m_state.dates) == SortResult::DatesDifferentFormat)
        m_interaction.message(this, QStringLiteral("Help"), QStringView(kCannotSortMessage).toString());
    updateCounts();
    emit infoLineChanged();
    clearCells();
    CurrentRecord = 1;
    flashDone();
    m_shownRow = 0;
    showForward(1);
    updateRecordNumber();
    if (m_tables.recordCountOfFund(CurrentFund) == 0)
        CurrentRecord = 0;
}

// ---- Helpers ------------------------------------------------------------------------------

void FundRecordEntry::flashDone()
{
    m_tables.FileChanged = 1;
    const QString fileName = QStringLiteral("      ") + m_tables.PortfolioFileName;
    m_flashTimer->stop();
    if (m_flashInterval <= 0) {
        m_Done->setText(fileName);
        return;
    }
    const QString done = QStringLiteral(" Instruction completed");
    const QString blanks(21, u' ');
    m_flashSteps = {blanks, done, blanks, fileName};
    m_Done->setText(done);
    m_flashTimer->start(m_flashInterval);
}

void FundRecordEntry::clearCells()
{
    for (QLineEdit* cell : {m_InTrans, m_InDate, m_InPrice, m_InNumber, m_InComm, m_InCashDiv})
        cell->clear();
    m_bookValue->clear();
    m_typing = false;
}

void FundRecordEntry::setNumberCellsVisible()
{
    for (QLineEdit* cell : {m_InPrice, m_InNumber, m_InComm, m_InCashDiv})
        cell->setVisible(true);
}

namespace {
// The number cells each code uses, besides the date.
bool usesCell(TransactionCode code, int cell)
{
    switch (code) {
    case TransactionCode::B:
    case TransactionCode::S:
        return cell != 4;
    case TransactionCode::C:
        return cell == 4;
    case TransactionCode::D:
    case TransactionCode::U:
        return cell == 1 || cell == 2;
    case TransactionCode::F:
        return cell == 3;
    }
    return true;
}
} // namespace

void FundRecordEntry::hideUnusedCells(TransactionCode code)
{
    for (const Cell c : {Cell::Price, Cell::Shares, Cell::Commission, Cell::CashDividend})
        numberCell(c)->setVisible(usesCell(code, static_cast<int>(c)));
}

void FundRecordEntry::enableCells(bool typeCell, const std::optional<TransactionCode>& code)
{
    m_InTrans->setEnabled(typeCell);
    m_InDate->setEnabled(true);
    for (const Cell c : {Cell::Price, Cell::Shares, Cell::Commission, Cell::CashDividend})
        numberCell(c)->setEnabled(!code || usesCell(*code, static_cast<int>(c)));
}

void FundRecordEntry::disableCells()
{
    for (QLineEdit* cell : {m_InTrans, m_InDate, m_InPrice, m_InNumber, m_InComm, m_InCashDiv})
        cell->setEnabled(false);
}

void FundRecordEntry::setToolbarVisible(bool visible)
{
    for (QPushButton* b : {m_Correctrec, m_createfund, m_PrevRec, m_ExBut, m_DelRec, m_NextRec})
        b->setVisible(visible);
}

bool FundRecordEntry::fundIsShown() const
{
    return CurrentFund >= 1 && CurrentFund <= m_tables.FundCount && m_Funds->currentIndex() >= 0
        && m_Funds->currentText() == m_tables.FundNames[CurrentFund].name;
}

std::optional<TransactionCode> FundRecordEntry::typedCode() const
{
    const QString text = m_InTrans->text().trimmed();
    return text.isEmpty() ? std::nullopt : parseCode(text.left(1));
}

QLineEdit* FundRecordEntry::numberCell(Cell cell) const
{
    switch (cell) {
    case Cell::Price:
        return m_InPrice;
    case Cell::Shares:
        return m_InNumber;
    case Cell::Commission:
        return m_InComm;
    case Cell::CashDividend:
        return m_InCashDiv;
    }
    return m_InPrice;
}

std::optional<FundRecordEntry::Cell> FundRecordEntry::cellOf(const QObject* widget) const
{
    if (widget == m_InPrice)
        return Cell::Price;
    if (widget == m_InNumber)
        return Cell::Shares;
    if (widget == m_InComm)
        return Cell::Commission;
    if (widget == m_InCashDiv)
        return Cell::CashDividend;
    return std::nullopt;
}

QString FundRecordEntry::figureText(Cell cell, Fixed value) const
{
    const QString number = formatNumber(value, kNumberPattern);
    return cell == Cell::Shares ? number : m_state.settings.CurrencySymbol + number;
}

} // namespace tv
