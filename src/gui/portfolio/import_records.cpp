/*
 * Puts an ImportSession on screen and keeps the two in step. A change of mapping, unnamed fund or
 * duplicate goes into the session first; refresh() then replans against the portfolio in m_state
 * and redraws the grid, the refused lines and the summary from the new plan. Grid row 0 holds the
 * headings, so grid row r + 1, m_rowLines[r] and plan().records[r] belong to the same record, and
 * that match has to be kept. The portfolio is changed in confirm() alone, through the session's
 * apply().
 */
#include "gui/portfolio/import_records.h"

#include "domain/state/app_state.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/window_button.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tv {

namespace {

const QString kTitle = QStringLiteral("Import Records");

// The order has to follow PreviewColumn: refresh() puts cells[c] in column c, under heading c.
const QStringList kPreviewHeadings{
    QStringLiteral("Include"),    QStringLiteral("Line"),       QStringLiteral("Fund"),
    QStringLiteral("Code"),       QStringLiteral("Date"),       QStringLiteral("Price"),
    QStringLiteral("Shares"),     QStringLiteral("Commission"), QStringLiteral("Cash Div."),
    QStringLiteral("Book Value"), QStringLiteral("Note")};

// The parent owns the label. Setting the buddy ties the text to its widget, which screen readers
// use to name it.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The session is moved into m_session, so the body reads the member; the parameter is moved from
// by then. Each box is filled and set before its signal is connected, because the handlers read
// the other boxes and replan, which must not happen while the dialog is half built.
ImportRecords::ImportRecords(AppState& state, Interaction& interaction, ImportSession session,
                             const QString& fileName, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_interaction(interaction)
    , m_session(std::move(session))
    , m_FileLabel(new QLabel(this))
    , m_FirstLines(new QPlainTextEdit(this))
    , m_DateOrder(new QComboBox(this))
    , m_DecimalMark(new QComboBox(this))
    , m_UnnamedFund(new QComboBox(this))
    , m_Records(new Grid(interaction, this))
    , m_Refused(new QListWidget(this))
    , m_Summary(new QLabel(this))
    , m_Import(makeButton(QStringLiteral("Import"), QStringLiteral("&Import"), this))
    , m_Cancel(makeButton(QStringLiteral("Cancel"), QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("ImportRecords"));
    setWindowTitle(kTitle);
    m_FileLabel->setObjectName(QStringLiteral("FileLabel"));
    m_FileLabel->setText(fileName + QStringLiteral("    ") + m_session.dialectText());
    m_FirstLines->setObjectName(QStringLiteral("FirstLines"));
    m_FirstLines->setReadOnly(true);
    m_FirstLines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_FirstLines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_FirstLines->setPlainText(m_session.firstLines().join(u'\n'));
    m_FirstLines->setAccessibleName(QStringLiteral("First lines of the file as read"));
    // The fixed height includes the frame and margins, so slightly less than six full lines show
    // before scrolling.
    m_FirstLines->setFixedHeight(m_FirstLines->fontMetrics().lineSpacing() * 6);

    // The mapping: a column for each field (CSV only), the date order and the decimal mark.
    auto* mappingFrame = new QGroupBox(QStringLiteral("Mapping"), this);
    auto* mappingLayout = new QFormLayout(mappingFrame);
    const QStringList columns = m_session.columnNames();
    // The boxes are made for QIF files too, though disabled, because mappingChosen() reads m_map
    // for each field whatever the format.
    for (const ImportField field : kImportFields) {
        auto* box = new QComboBox(mappingFrame);
        box->setObjectName(QStringLiteral("Map") + importFieldName(field));
        box->addItem(QStringLiteral("(none)"), kNoColumn);
        for (int c = 0; c < columns.size(); ++c)
            box->addItem(columns[c], c);
        // findData() gives -1 for a column the file does not have, and max() turns that into entry
        // 0, "(none)". With three columns the entries hold kNoColumn, 0, 1 and 2, so a field
        // mapped to column 1 selects entry 2, while one mapped to column 7 shows "(none)".
        box->setCurrentIndex(std::max(0, box->findData(m_session.mapping().column(field))));
        box->setEnabled(!m_session.isQif());
        box->setAccessibleName(importFieldName(field) + QStringLiteral(" column"));
        mappingLayout->addRow(buddyLabel(importFieldName(field) + u':', box, mappingFrame), box);
        m_map[int(field)] = box;
        // Connected after the index is set and the box stored: mappingChosen() dereferences all of
        // m_map, whose entries are null until this loop has filled them.
        connect(box, &QComboBox::currentIndexChanged, this, &ImportRecords::mappingChosen);
    }
    m_DateOrder->setObjectName(QStringLiteral("DateOrder"));
    QList<DateOrder> fitting = m_session.fittingDateOrders();
    // When no order fits the dates read, all the known ones are offered, so the user still has a
    // choice.
    if (fitting.isEmpty())
        fitting = QList<DateOrder>(std::begin(kDateOrders), std::end(kDateOrders));
    // The order in use is added when it is not among the fitting ones. Without it findData() below
    // would give -1, the box would show nothing, and mappingChosen() would read an invalid value
    // as 0.
    if (!fitting.contains(m_session.mapping().dateOrder))
        fitting.prepend(m_session.mapping().dateOrder);
    for (const DateOrder order : fitting)
        m_DateOrder->addItem(dateOrderName(order), int(order));
    m_DateOrder->setCurrentIndex(m_DateOrder->findData(int(m_session.mapping().dateOrder)));
    m_DateOrder->setAccessibleName(QStringLiteral("Order of the dates"));
    mappingLayout->addRow(buddyLabel(QStringLiteral("Dates:"), m_DateOrder, mappingFrame),
                          m_DateOrder);
    m_DecimalMark->setObjectName(QStringLiteral("DecimalMark"));
    m_DecimalMark->addItem(QStringLiteral("Period (1,234.56)"), int(DecimalMark::Period));
    m_DecimalMark->addItem(QStringLiteral("Comma (1.234,56)"), int(DecimalMark::Comma));
    m_DecimalMark->setCurrentIndex(m_DecimalMark->findData(int(m_session.mapping().decimalMark)));
    m_DecimalMark->setAccessibleName(QStringLiteral("Decimal mark of the amounts"));
    mappingLayout->addRow(buddyLabel(QStringLiteral("Decimal mark:"), m_DecimalMark, mappingFrame),
                          m_DecimalMark);
    connect(m_DateOrder, &QComboBox::currentIndexChanged, this, &ImportRecords::mappingChosen);
    connect(m_DecimalMark, &QComboBox::currentIndexChanged, this, &ImportRecords::mappingChosen);

    // The fund for lines that name none: one in memory, or a new name typed.
    m_UnnamedFund->setObjectName(QStringLiteral("UnnamedFund"));
    m_UnnamedFund->setEditable(true);
    // A name typed and confirmed with Enter stays in the edit field and is not added to the list,
    // which keeps listing the funds in memory.
    m_UnnamedFund->setInsertPolicy(QComboBox::NoInsert);
    // The blank entry comes first and so becomes the current one: the box opens with no fund
    // chosen.
    m_UnnamedFund->addItem(QString());
    // Funds are numbered from 1, hence the inclusive upper bound.
    for (int f = 1; f <= m_state.portfolio.FundCount; ++f)
        m_UnnamedFund->addItem(m_state.portfolio.FundNames[f].name);
    m_UnnamedFund->setAccessibleName(QStringLiteral("Fund for lines that name none"));
    // currentTextChanged covers both picking and typing, so each character typed replans and
    // redraws the preview. It is connected after the entries are added, so filling the list sets
    // nothing in the session.
    connect(m_UnnamedFund, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        m_session.setUnnamedFund(name);
        refresh();
    });

    m_Records->setObjectName(QStringLiteral("Records"));
    m_Records->setAccessibleName(QStringLiteral("Records the import makes"));
    m_Refused->setObjectName(QStringLiteral("Refused"));
    m_Refused->setAccessibleName(QStringLiteral("Lines refused, with their reasons"));
    m_Summary->setObjectName(QStringLiteral("Summary"));
    m_Summary->setWordWrap(true);
    connect(m_Records, &Grid::cellSelected, this, [this](int row, int column) {
        if (column == PreviewColumn::Include)
            toggleDuplicate(row);
    });
    // Space acts on the current row from whichever column is selected, while a click counts in the
    // Include column alone.
    connect(m_Records, &Grid::charTyped, this, [this](int code) {
        if (code == u' ')
            toggleDuplicate(m_Records->currentRow());
    });

    auto* top = new QHBoxLayout;
    auto* linesColumn = new QVBoxLayout;
    linesColumn->addWidget(buddyLabel(QStringLiteral("First lines as read:"), m_FirstLines, this));
    linesColumn->addWidget(m_FirstLines);
    auto* unnamedRow = new QHBoxLayout;
    unnamedRow->addWidget(
        buddyLabel(QStringLiteral("Fund for lines without one:"), m_UnnamedFund, this));
    unnamedRow->addWidget(m_UnnamedFund, 1);
    linesColumn->addLayout(unnamedRow);
    linesColumn->addStretch();
    top->addLayout(linesColumn, 2);
    top->addWidget(mappingFrame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_Import);
    buttons->addWidget(m_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_FileLabel);
    layout->addLayout(top);
    layout->addWidget(buddyLabel(QStringLiteral("Records:"), m_Records, this));
    layout->addWidget(m_Records, 3);
    layout->addWidget(buddyLabel(QStringLiteral("Lines refused:"), m_Refused, this));
    layout->addWidget(m_Refused, 1);
    layout->addWidget(m_Summary);
    layout->addLayout(buttons);

    connect(m_Import, &QPushButton::clicked, this, &ImportRecords::confirm);
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first plan and preview are made here; until then the grid is empty and m_rowLines has no
    // entries.
    refresh();
}

// Rebuilds the mapping from all the boxes, whichever one changed, starting from a copy of the
// session's own. The item data is read and not the index, since "(none)" shifts the entries by
// one: file column 2 sits at index 3. The session must have the mapping before refresh() plans
// with it.
void ImportRecords::mappingChosen()
{
    ColumnMapping mapping = m_session.mapping();
    for (const ImportField field : kImportFields)
        mapping.column(field) = m_map[int(field)]->currentData().toInt();
    mapping.dateOrder = DateOrder(m_DateOrder->currentData().toInt());
    mapping.decimalMark = DecimalMark(m_DecimalMark->currentData().toInt());
    m_session.setMapping(mapping);
    refresh();
}

void ImportRecords::refresh()
{
    // Replanning comes first, because the preview rows, the counts and the refusal text below are
    // all read from its result.
    m_session.replan(m_state.portfolio, m_state.dates);
    const std::vector<PreviewRow> rows
        = m_session.previewRows(m_state.portfolio, m_state.dates, m_state.settings.CurrencySymbol);
    QList<Qt::Alignment> alignments(PreviewColumn::Count, Qt::AlignLeft);
    for (const int c :
         {PreviewColumn::Line, PreviewColumn::Price, PreviewColumn::Shares,
          PreviewColumn::Commission, PreviewColumn::CashDividend, PreviewColumn::BookValue})
        alignments[c] = Qt::AlignRight;
    // One row more than the records, for the headings: three records need four grid rows, and
    // their cells go in rows 1 to 3.
    m_Records->prepare(int(rows.size()) + 1, PreviewColumn::Count, alignments, kPreviewHeadings);
    m_rowLines.clear();
    const Grid::Fill fill(*m_Records);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < PreviewColumn::Count; ++c)
            m_Records->setCell(int(r) + 1, c, rows[r].cells[c]);
        // Needs one preview row for each planned record, in the same order; the index is not
        // checked here.
        m_rowLines.push_back(m_session.plan().records[r].record.line);
    }
    m_Refused->clear();
    m_Refused->addItems(m_session.refusedTexts());

    const ImportPlan& plan = m_session.plan();
    int duplicatesLeftOut = 0;
    int included = 0;
    // A duplicate the user has included counts as a record to import and no longer as left out.
    // With three ordinary records included and two duplicates, one of them included, the summary
    // says 4 to import and 1 left out.
    for (const PlannedRecord& p : plan.records) {
        included += p.included ? 1 : 0;
        duplicatesLeftOut += p.duplicate && !p.included ? 1 : 0;
    }
    QString summary = QStringLiteral("%1 record(s) to import, %2 new fund(s); %3 likely "
                                     "duplicate(s) left out; %4 line(s) refused.")
                          .arg(included)
                          .arg(plan.newFunds.size())
                          .arg(duplicatesLeftOut)
                          .arg(m_session.mapped().refused.size());
    // The reason that would make confirm() refuse is already shown here, before the user presses
    // Import.
    const QString refusal = m_session.confirmRefusal();
    if (!refusal.isEmpty())
        summary += u' ' + refusal;
    m_Summary->setText(summary);
}

// Takes a grid row, headings included: row 0 gives index -1 and is ignored, as is a row past the
// records. Records that are not duplicates cannot be switched.
void ImportRecords::toggleDuplicate(int gridRow)
{
    const int index = gridRow - 1;
    if (index < 0 || index >= int(m_rowLines.size()))
        return;
    const PlannedRecord& p = m_session.plan().records[index];
    if (!p.duplicate)
        return;
    // The choice is kept by file line, not by row. p refers into the plan that refresh() rebuilds,
    // so it must not be read after this.
    m_session.setDuplicateIncluded(p.record.line, !p.included);
    refresh();
    // refresh() has prepared the grid anew, so the selection is put back on the row just switched.
    m_Records->collapseSelection(gridRow, PreviewColumn::Include);
}

void ImportRecords::confirm()
{
    // Plans once more, so that the refusal and the import rest on the portfolio as it is now.
    m_session.replan(m_state.portfolio, m_state.dates);
    const QString refusal = m_session.confirmRefusal();
    // apply() runs only when there is no refusal. Either failure gives a message and leaves the
    // dialog open, with the choices kept for another try.
    if (!refusal.isEmpty() || !m_session.apply(m_state.portfolio)) {
        m_interaction.message(this, kTitle,
                              refusal.isEmpty()
                                  ? QStringLiteral("Nothing was imported.")
                                  : refusal + QStringLiteral(" Nothing was imported."));
        return;
    }
    // The mapping chosen opens the next file of the same layout. Remembering it is a
    // convenience: a directory that cannot be written keeps the import as done.
    if (!m_session.isQif() && !m_state.homeDirectory.isEmpty()) {
        // The stored layouts are loaded, changed and saved whole, so the mappings of other layouts
        // are kept.
        ImportLayouts layouts = loadImportLayouts(m_state.homeDirectory);
        rememberMapping(layouts, m_session.layoutKey(), m_session.mapping());
        saveImportLayouts(m_state.homeDirectory, layouts);
    }
    accept();
}

} // namespace tv
