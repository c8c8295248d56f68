/*
 * Shows a table whose row 0 is the heading row, kept in the horizontal header, while data rows
 * count from 1 outside and from 0 in the model. Writes go through the grid, which checks ranges,
 * passes the text to the model and widens columns that are not left-aligned. Every column has a
 * natural width, and the width on screen is that plus a share of the viewport's spare room, so
 * size hints and measurements use the natural one. Flags tell changes made by code, by stretching
 * and by the user's mouse apart, since they reach the same handlers.
 */
#include "gui/ui/grid.h"

#include "domain/common/item_file.h"
#include "gui/ui/captions.h"
#include "gui/ui/interaction.h"
#include "gui/ui/key_filters.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace tv {

// The cell texts, row-major; model row r is grid row r + 1, the headings are the horizontal
// header's texts. The rows of a LazyRows block are written into the cells the first time one of
// their cells is read.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A flat table has no child rows, so a valid parent gives 0. The heading row is not counted;
    // Grid::rowCount() adds it.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_dataRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }

    // Asking for the display text goes through text(), so painting a cell of an unread lazy row
    // fills that row in.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return text(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(int(m_alignments[index.column()] | Qt::AlignVCenter));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
            return {};
        if (role == Qt::DisplayRole)
            return captionText(m_headings[section], CaptionLines::Heading);
        // A screen reader says a cell's column by this: on one line, and a column that shows
        // no heading is still named.
        if (role == Qt::AccessibleTextRole) {
            const QString shown = captionText(m_headings[section], CaptionLines::One);
            return shown.isEmpty() && std::size_t(section) < m_spokenHeadings.size()
                ? m_spokenHeadings[std::size_t(section)]
                : shown;
        }
        return {};
    }

    // The cell's place is dataRow * columns + column: with 4 columns, row 2, column 1 is at 9.
    // Neither number is checked here. The reference points into m_cells, so it must not be kept
    // over a change of the row or column count.
    const QString& text(int dataRow, int column) const
    {
        makeLazyRow(dataRow);
        return m_cells[std::size_t(dataRow) * std::size_t(m_columns) + std::size_t(column)];
    }
    // quietly: the caller tells the view once for many cells (allChanged()).
    void setText(int dataRow, int column, const QString& value, bool quietly = false)
    {
        // The lazy row is written first; otherwise a later first read would put the block's text
        // over the new value.
        makeLazyRow(dataRow);
        m_cells[std::size_t(dataRow) * std::size_t(m_columns) + std::size_t(column)] = value;
        if (quietly)
            return;
        const QModelIndex changed = index(dataRow, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    // Rows firstDataRow on are written from rows when read; the rows must fit in the grid.
    void setLazyRows(LazyRows rows, int firstDataRow)
    {
        m_lazy = std::move(rows);
        m_lazyFirst = firstDataRow;
        // One flag for each block row, all unread at first; a negative count gives no flags.
        m_lazyMade.assign(std::size_t(std::max(m_lazy.count, 0)), false);
    }
    bool hasLazyRows() const { return !m_lazy.empty(); }
    // Writes every row of the block still unread; the block is then gone.
    void makeAllLazyRows()
    {
        // Each row is marked when it is made, so rows already read are not fetched again and texts
        // set in them since are kept.
        for (int i = 0; i < int(m_lazyMade.size()); ++i)
            makeLazyRow(m_lazyFirst + i);
        dropLazyRows();
    }

    void rowsChanged(int first, int last)
    {
        if (first <= last && m_columns > 0)
            emit dataChanged(index(first, 0), index(last, m_columns - 1), {Qt::DisplayRole});
    }
    // The guard keeps an empty grid from announcing a range that ends at row or column -1.
    void allChanged()
    {
        if (m_dataRows > 0 && m_columns > 0)
            emit dataChanged(index(0, 0), index(m_dataRows - 1, m_columns - 1), {Qt::DisplayRole});
    }
    const QString& heading(int column) const { return m_headings[column]; }
    void setHeading(int column, const QString& value)
    {
        // The heading view lays itself out again on every change it hears of, and the grid is
        // painted again after it: a heading written as it was is no change.
        if (m_headings[column] == value)
            return;
        m_headings[column] = value;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    // A screen reader's name for a column that shows no heading (Qt::AccessibleTextRole).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role) override
    {
        if (orientation != Qt::Horizontal || role != Qt::AccessibleTextRole || section < 0)
            return false;
        if (std::size_t(section) >= m_spokenHeadings.size())
            m_spokenHeadings.resize(std::size_t(section) + 1);
        // The spoken names are kept apart from the headings and are not resized by setColumns(),
        // so they outlast a change of the column count.
        m_spokenHeadings[std::size_t(section)] = value.toString();
        emit headerDataChanged(Qt::Horizontal, section, section);
        return true;
    }
    Qt::Alignment alignment(int column) const { return m_alignments[column]; }
    void setAlignment(int column, Qt::Alignment alignment)
    {
        // No text is measured again here: a column that stops being left-aligned widens only as
        // later texts are written to it.
        m_alignments[column] = alignment;
        if (m_dataRows > 0)
            emit dataChanged(index(0, column), index(m_dataRows - 1, column),
                             {Qt::TextAlignmentRole});
    }

    // Cells are row-major, so adding or removing rows at the end leaves the places of the others
    // as they are, and a plain resize is enough.
    void setDataRows(int rows)
    {
        rows = std::max(rows, 0);
        // Rows removed take their unread texts with them.
        if (rows < m_lazyFirst + int(m_lazyMade.size()))
            m_lazyMade.resize(std::size_t(std::max(rows - m_lazyFirst, 0)));
        if (rows > m_dataRows) {
            // The count and the cells change between the begin and end calls, as Qt's models
            // require, so that views and the selection can follow.
            beginInsertRows({}, m_dataRows, rows - 1);
            m_dataRows = rows;
            m_cells.resize(cellCount());
            endInsertRows();
        } else if (rows < m_dataRows) {
            beginRemoveRows({}, rows, m_dataRows - 1);
            m_dataRows = rows;
            m_cells.resize(cellCount());
            endRemoveRows();
        }
    }

    // A new column count moves nearly every cell in the row-major store, so the texts are copied
    // to a new one: going from 3 columns to 2, the first cell of row 1 moves from place 3 to place
    // 2.
    void setColumns(int columns)
    {
        columns = std::max(columns, 0);
        if (columns == m_columns)
            return;
        // Lazy rows are written out while m_columns still has the old value, since the copy below
        // reads and places them by it.
        makeAllLazyRows();
        std::vector<QString> cells(std::size_t(m_dataRows) * std::size_t(columns));
        const int kept = std::min(columns, m_columns);
        for (int r = 0; r < m_dataRows; ++r)
            for (int c = 0; c < kept; ++c)
                cells[std::size_t(r) * std::size_t(columns) + std::size_t(c)] = text(r, c);
        if (columns > m_columns)
            beginInsertColumns({}, m_columns, columns - 1);
        else
            beginRemoveColumns({}, columns, m_columns - 1);
        // Remembered now, because m_columns is overwritten before the matching end call is chosen.
        const bool growing = columns > m_columns;
        m_columns = columns;
        m_cells = std::move(cells);
        m_headings.resize(columns);
        // New columns start left-aligned, which also means their texts do not widen them until
        // another alignment is set.
        m_alignments.resize(columns, Qt::AlignLeft);
        if (growing)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    // Clears the data texts but not the headings, and stays silent when there was nothing to
    // clear.
    void clearCells()
    {
        // An unread row may have texts that are not in m_cells yet, so it counts as something to
        // clear.
        const bool lazy
            = std::find(m_lazyMade.begin(), m_lazyMade.end(), false) != m_lazyMade.end();
        // The block goes before the cells are emptied, or the next read would write its texts
        // back.
        dropLazyRows();
        const bool any = lazy || std::any_of(m_cells.begin(), m_cells.end(), [](const QString& s) {
                             return !s.isEmpty();
                         });
        if (!any)
            return;
        std::fill(m_cells.begin(), m_cells.end(), QString());
        emit dataChanged(index(0, 0), index(m_dataRows - 1, m_columns - 1), {Qt::DisplayRole});
    }

private:
    std::size_t cellCount() const { return std::size_t(m_dataRows) * std::size_t(m_columns); }

    // Const because reads call it; it changes only mutable members and sends no change signal.
    // Rows outside the block and rows already made return at once.
    void makeLazyRow(int dataRow) const
    {
        const int index = dataRow - m_lazyFirst;
        if (index < 0 || index >= int(m_lazyMade.size()) || m_lazyMade[std::size_t(index)])
            return;
        // Marked before the texts are fetched, so a read of the same row during the fetch does not
        // start it again.
        m_lazyMade[std::size_t(index)] = true;
        const QStringList cells = m_lazy.cells(index);
        const std::size_t at = std::size_t(dataRow) * std::size_t(m_columns);
        // value() gives an empty text for a column the block's list does not reach, so a short
        // list is allowed.
        for (int c = 0; c < m_columns; ++c)
            m_cells[at + std::size_t(c)] = cells.value(c);
    }
    void dropLazyRows()
    {
        m_lazy = {};
        m_lazyMade.clear();
    }

    // Without the heading row. m_cells has m_dataRows * m_columns texts, and m_headings and
    // m_alignments have one entry for each column.
    int m_dataRows = 0;
    int m_columns = 0;
    // Written by a const read of a lazy row: the text was the cell's all along.
    mutable std::vector<QString> m_cells;
    LazyRows m_lazy;
    int m_lazyFirst = 0;                  // the data row of the block's row 0
    mutable std::vector<bool> m_lazyMade; // by block row: its texts are in m_cells
    QList<QString> m_headings;
    std::vector<QString> m_spokenHeadings; // for columns that show no heading
    std::vector<Qt::Alignment> m_alignments;
};

namespace {

// Quotes a field that has a comma, a quote or a line break, or a space at either end, and doubles
// the quotes inside: 5" pipe becomes "5"" pipe". Other texts are returned unchanged.
QString csvField(const QString& text)
{
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r')
        || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The file dialog is modal, so it is shown through the seam like every other dialog.
QString chooseCsvFile(Interaction& interaction, QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Export to CSV"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("CSV files (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Cancelling gives an empty path, which exportWithDialog() takes as the wish not to save.
    if (interaction.runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The interaction is kept by reference and the chooser uses it later, so it must outlive the
// grid's use of it. The model and both actions are children of the grid and are deleted with it.
Grid::Grid(Interaction& interaction, QWidget* parent)
    : QTableView(parent)
    , m_interaction(interaction)
    , m_model(new GridModel(this))
    , m_copy(new QAction(QStringLiteral("Copy"), this))
    , m_export(new QAction(QStringLiteral("Export to CSV…"), this))
    , m_chooseFile([this](QWidget* asker) { return chooseCsvFile(m_interaction, asker); })
{
    // -1 marks a character not measured yet; asciiAdvance() fills the table as characters turn up.
    m_advances.fill(-1);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidthTwips / kTwipsPerPixel);
    // Any width change, by code or by mouse, may wrap headings differently, so the height is
    // fitted again; the second connection records the column's natural width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &Grid::fitHeadingHeight);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { columnResized(column, newWidth); });
    // Mouse events on the header go to its viewport, so the filter that notices a drag has to sit
    // there.
    horizontalHeader()->viewport()->installEventFilter(this);
    fitHeadingHeight();

    m_copy->setObjectName(QStringLiteral("Copy"));
    m_export->setObjectName(QStringLiteral("ExportCsv"));
    connect(m_copy, &QAction::triggered, this, &Grid::copySelection);
    connect(m_export, &QAction::triggered, this, &Grid::exportWithDialog);
    addAction(m_copy);
    addAction(m_export);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

Grid::~Grid() = default;

// While a Fill lives, setCell() and setLazyRows() do not tell the view of each change. Fills may
// nest: only the one that found m_filling unset ends the state.
Grid::Fill::Fill(Grid& grid)
    : m_grid(grid)
    , m_outer(!grid.m_filling)
{
    m_grid.m_filling = true;
}

Grid::Fill::~Fill()
{
    if (!m_outer)
        return;
    // Filling ends before the view is told, so a write made in answer to that signal is announced
    // on its own.
    m_grid.m_filling = false;
    if (m_grid.m_filled)
        m_grid.m_model->allChanged();
    m_grid.m_filled = false;
}

// The row count includes the heading row, so 1 row means no data. The sizes come first, because
// alignments and headings for columns that do not exist are ignored.
void Grid::prepare(int rows, int columns, const QList<Qt::Alignment>& alignments,
                   const QStringList& headings)
{
    setRowCount(rows);
    setColumnCount(columns);
    clearDataCells();
    // Columns past the end of either list get left alignment and an empty heading, so nothing of
    // an earlier table stays. Alignments have to be in place before data is written, as they
    // decide whether a text widens its column.
    for (int c = 0; c < columnCount(); ++c) {
        setColumnAlignment(c, c < alignments.size() ? alignments[c] : Qt::AlignLeft);
        setCell(0, c, c < headings.size() ? headings[c] : QString());
    }
}

int Grid::rowCount() const
{
    return m_model->rowCount() + 1;
}

int Grid::columnCount() const
{
    return m_model->columnCount();
}

// Removing the current row or column moves the current cell; nobody chose that cell.
void Grid::setRowCount(int rows)
{
    // Keeps currentChanged() from reporting the move as a choice; the rollback restores the
    // earlier value, so nested calls are fine.
    const QScopedValueRollback inCode(m_selectingInCode, true);
    m_model->setDataRows(rows - 1);
    naturalSizeChanged();
}

void Grid::setColumnCount(int columns)
{
    const QScopedValueRollback inCode(m_selectingInCode, true);
    m_model->setColumns(columns);
    // A new column comes at the default width.
    const std::size_t kept = std::min(m_naturalWidths.size(), std::size_t(columnCount()));
    // The widths of remaining columns are kept from this list and not read from the header, where
    // a stretched share may be included.
    m_naturalWidths.resize(kept);
    for (int c = int(kept); c < columnCount(); ++c)
        m_naturalWidths.push_back(horizontalHeader()->sectionSize(c));
    fitHeadingHeight();
    naturalSizeChanged();
    stretchColumnsLater();
}

// Returns false and changes nothing when the cell is outside the grid. A heading does not widen
// its column; it wraps, and the heading height follows.
bool Grid::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    if (row == 0) {
        m_model->setHeading(column, text);
        fitHeadingHeight();
        return true;
    }
    m_model->setText(row - 1, column, text, m_filling);
    // Remembers that something was written quietly, so that the outermost Fill announces it at its
    // end.
    m_filled = m_filled || m_filling;
    widenToShow(column, text);
    return true;
}

// Takes a block only if it lies wholly in the data rows: with 11 rows in all, 10 rows from row 1
// fit (1 + 10 is not above 11), while 10 from row 2 are refused.
bool Grid::setLazyRows(LazyRows rows)
{
    if (rows.empty() || rows.firstRow < 1 || rows.firstRow + rows.count > rowCount()
        || columnCount() == 0)
        return false;
    // Copied out first, because rows is moved from just below.
    const int first = rows.firstRow;
    const int count = rows.count;
    const QList<TextBound> bounds = rows.bounds;
    m_model->setLazyRows(std::move(rows), first - 1);
    if (m_filling)
        m_filled = true;
    else
        m_model->rowsChanged(first - 1, first - 1 + count - 1);
    // A column is measured text by text only when its bound does not show every text fits.
    for (int c = 0; c < columnCount(); ++c) {
        // The bound is tried against the natural width. A bound without characters proves nothing,
        // so such a column is measured.
        if (m_model->alignment(c) == Qt::AlignLeft
            || fitsWidth(bounds.value(c), naturalColumnWidth(c)))
            continue;
        // Reading a text makes its whole row, so one column that must be measured fills in the
        // entire block.
        for (int r = first; r < first + count; ++r)
            widenToShow(c, m_model->text(r - 1, c));
    }
    return true;
}

// Compares with the natural width, as a stretched width may shrink again with the window. The
// column only grows here, and columnResized() records the new width.
void Grid::widenToShow(int column, const QString& text)
{
    if (m_model->alignment(column) != Qt::AlignLeft && !fitsWidth(text, naturalColumnWidth(column)))
        setColumnWidth(column, cellWidthFor(text));
}

// Returns -1 for a character outside the table, which tells the callers to measure another way;
// the others are measured once and then kept until the font or style changes.
int Grid::asciiAdvance(char16_t code) const
{
    if (code >= m_advances.size())
        return -1;
    int& advance = m_advances[code];
    if (advance < 0)
        advance = fontMetrics().horizontalAdvance(QChar(code));
    return advance;
}

// Adds up remembered character widths first, which is cheaper than measuring the text. The sum can
// differ a little from the real width through kerning, hence the spare. If the sum does not settle
// it, or a character is outside the table, the text itself is measured.
bool Grid::fitsWidth(const QString& text, int width) const
{
    const int margins = cellWidthFor(QString());
    int advances = 0;
    for (const QChar c : text) {
        const int advance = asciiAdvance(c.unicode());
        if (advance < 0)
            return cellWidthFor(text) <= width;
        advances += advance;
    }
    if (advances + margins + kKerningSpare <= width)
        return true;
    return cellWidthFor(text) <= width;
}

// Takes the worst case, a text of the greatest length made only of the widest character: 8
// characters of at most 7 pixels need 56, plus margins and spare. False means not proven, not that
// some text is too wide. The product is 64-bit so that a great length cannot overflow.
bool Grid::fitsWidth(const TextBound& bound, int width) const
{
    if (bound.characters.isEmpty())
        return false;
    int widest = 0;
    for (const QChar c : bound.characters) {
        const int advance = asciiAdvance(c.unicode());
        if (advance < 0)
            return false;
        widest = std::max(widest, advance);
    }
    return qint64(bound.length) * widest + cellWidthFor(QString()) + kKerningSpare <= width;
}

int Grid::cellWidthFor(const QString& text) const
{
    // The item delegate leaves a focus-frame margin and a pixel on either side of the text;
    // the grid line takes one more.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a focus-frame margin of 2 pixels, margin is 3 and a text 50 wide needs 50 + 6 + 1 = 57.
    // An empty text gives the margins alone.
    return fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

// Makes the header as high as its tallest wrapped heading. It runs at every column resize, so each
// heading's height is remembered with the text and width it was measured for, and measured again
// only when one of them differs.
void Grid::fitHeadingHeight()
{
    const QHeaderView* header = horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int tallest = metrics.height();
    m_headingFits.resize(std::size_t(std::max(columnCount(), 0)));
    for (int c = 0; c < columnCount(); ++c) {
        HeadingFit& fit = m_headingFits[std::size_t(c)];
        const QString shown = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int width = std::max(1, columnWidth(c) - 2 * margin);
        if (width != fit.width || shown != fit.shown) {
            fit = {shown, width,
                   metrics
                       .boundingRect(QRect(0, 0, width, 1 << 20),
                                     Qt::AlignHCenter | Qt::TextWordWrap, shown)
                       .height()};
        }
        tallest = std::max(tallest, fit.height);
    }
    // The height that was set is a minimum: wrapped headings may push the header above it.
    const int height = std::max(m_headingHeight, tallest + 2 * margin + 2);
    // An unchanged height is not set again, which spares the window a new layout at each resize.
    if (header->height() != height || header->minimumHeight() != height) {
        horizontalHeader()->setFixedHeight(height);
        naturalSizeChanged();
    }
}

// Cells outside the grid read as empty. Headings come back as they were set, not as the header
// shows them.
QString Grid::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return row == 0 ? m_model->heading(column) : m_model->text(row - 1, column);
}

void Grid::clearDataCells()
{
    m_model->clearCells();
}

void Grid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // Only the horizontal part is stored; the model adds the vertical centring when asked.
    if (column >= 0 && column < columnCount())
        m_model->setAlignment(column, alignment & Qt::AlignHorizontal_Mask);
}

Qt::Alignment Grid::columnAlignment(int column) const
{
    if (column < 0 || column >= columnCount())
        return Qt::AlignLeft;
    return m_model->alignment(column);
}

void Grid::setHeadingHeight(int twips)
{
    m_headingHeight = std::max(twips / kTwipsPerPixel, 1);
    fitHeadingHeight();
}

void Grid::setColumnWidthTwips(int column, int twips)
{
    // The division drops the remainder, so columnWidthTwips() may give back slightly less than was
    // set. The width is at least one pixel.
    setColumnWidth(column, std::max(twips / kTwipsPerPixel, 1));
}

int Grid::columnWidthTwips(int column) const
{
    return naturalColumnWidth(column) * kTwipsPerPixel;
}

// Columns not recorded yet, as while columns are being added, answer with their width on screen.
int Grid::naturalColumnWidth(int column) const
{
    if (column < 0 || std::size_t(column) >= m_naturalWidths.size())
        return columnWidth(column);
    return m_naturalWidths[std::size_t(column)];
}

// Built from natural widths: with stretched ones the hint would follow the grid's present size,
// and the window could not settle back to its contents.
QSize Grid::sizeHint() const
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            width += naturalColumnWidth(c);
    const int heading = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    return {width, 2 * frameWidth() + heading + verticalHeader()->length()};
}

// Room for the widest single column and at most 3 data rows; the rest is reached by scrolling. A
// table of 2 rows asks for 2.
QSize Grid::minimumSizeHint() const
{
    constexpr int kFewestRows = 3;
    int widest = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            widest = std::max(widest, naturalColumnWidth(c));
    const int heading = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    const int rows = std::min(rowCount() - 1, kFewestRows) * verticalHeader()->defaultSectionSize();
    return {2 * frameWidth() + verticalScrollBar()->sizeHint().width() + widest,
            2 * frameWidth() + heading + rows + horizontalScrollBar()->sizeHint().height()};
}

void Grid::columnResized(int column, int newWidth)
{
    // Widths set by stretchColumns() include a share of the spare room and must not become natural
    // widths.
    if (m_stretching || column < 0 || std::size_t(column) >= m_naturalWidths.size())
        return;
    int own = newWidth;
    if (m_userResizing) {
        // A column the user drags keeps the width dragged to, the others sharing the rest of
        // the grid's width: its own width is the one that, with its share, gives that width.
        int others = 0;
        for (int c = 0; c < columnCount(); ++c)
            if (c != column && !isColumnHidden(c))
                others += naturalColumnWidth(c);
        const int room = viewport()->width() - newWidth;
        // Dragged to 200 in a viewport of 800, with others totalling 300, room is 600 and own is
        // 200 * 300 / 600 = 100. Stretching then shares out 400 and gives this column 100 more,
        // which is the 200 dragged to. Without spare room the dragged width is taken as it is.
        if (room > others && others > 0)
            own = int(qint64(newWidth) * others / room);
    }
    m_naturalWidths[std::size_t(column)] = std::max(own, 1);
    // While the mouse drags it, the column stays as dragged and the others stay put; the
    // window keeps its size too.
    if (!m_userResizing) {
        naturalSizeChanged();
        stretchColumnsLater();
    }
}

void Grid::naturalSizeChanged()
{
    // The window sizes itself to its contents (ui/window_placement.h) when its layout is asked
    // again. The grid may sit in layouts nested below the window's own, each keeping the size
    // it last asked its widgets: all of them ask again, right now.
    for (QWidget* w = this; w && !w->isWindow(); w = w->parentWidget())
        w->updateGeometry();
    if (isVisible())
        QCoreApplication::postEvent(window(), new QEvent(QEvent::LayoutRequest));
}

// Many widths may change in one go; the flag lets one queued call serve them all.
void Grid::stretchColumnsLater()
{
    if (m_stretchPending)
        return;
    m_stretchPending = true;
    QMetaObject::invokeMethod(this, &Grid::stretchColumns, Qt::QueuedConnection);
}

// Shares the viewport's spare width among the visible columns in proportion to their natural
// widths. With no spare, each goes back to its natural width.
void Grid::stretchColumns()
{
    m_stretchPending = false;
    int own = 0;
    int last = -1;
    for (int c = 0; c < columnCount(); ++c) {
        if (!isColumnHidden(c)) {
            own += naturalColumnWidth(c);
            last = c;
        }
    }
    const int spare = own > 0 ? std::max(viewport()->width() - own, 0) : 0;
    const QScopedValueRollback stretching(m_stretching, true);
    int shared = 0;
    for (int c = 0; c < columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        // Three columns of 100 in a viewport of 400 share 100: each gets 33, and the last also
        // takes the 1 left over, giving 133, 133 and 134.
        int share = int(qint64(spare) * naturalColumnWidth(c) / own);
        shared += share;
        // What the rounding leaves goes to the last column.
        if (c == last)
            share += spare - shared;
        const int width = naturalColumnWidth(c) + share;
        if (columnWidth(c) != width)
            setColumnWidth(c, width);
    }
}

// Makes one cell the current and only selected one without sending cellSelected. The heading row
// or a cell outside the grid has no model index: the selection is then cleared, but the current
// cell stays as it was.
void Grid::collapseSelection(int row, int column)
{
    const QModelIndex target = m_model->index(row - 1, column);
    const bool wasSelectingInCode = m_selectingInCode;
    m_selectingInCode = true;
    if (target.isValid()) {
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        scrollTo(target);
    } else {
        selectionModel()->clearSelection();
    }
    m_selectingInCode = wasSelectingInCode;
}

// 0, the heading row's number, stands for no current cell; for columns, where 0 is a real one, it
// is -1.
int Grid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int Grid::currentColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

QString Grid::selectionText() const
{
    QModelIndexList selected = selectionModel()->selectedIndexes();
    // With nothing selected, the current cell is what gets copied.
    if (selected.isEmpty() && currentIndex().isValid())
        selected.append(currentIndex());
    if (selected.isEmpty())
        return {};
    // Finds the rectangle around the selected cells, in model rows. As selections are contiguous,
    // the output is a full table.
    int top = selected.front().row(), bottom = top;
    int left = selected.front().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QStringList lines;
    // More than one cell is a table: its headings come first, as spreadsheets paste them.
    if (selected.size() > 1) {
        QStringList headings;
        // simplified() turns line breaks and tabs in a heading into single spaces, as they would
        // otherwise split the pasted table.
        for (int c = left; c <= right; ++c)
            headings.append(cell(0, c).simplified());
        lines.append(headings.join(u'\t'));
    }
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells.append(m_model->text(r, c));
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

void Grid::copySelection() const
{
    QApplication::clipboard()->setText(selectionText());
}

QString Grid::csvText() const
{
    QString text;
    // Starts at row 0, so the headings are the first record; a line break in one is kept, inside
    // quotes. Every record ends with a line break, the last included, and lazy rows are filled in
    // as they are read.
    for (int r = 0; r < rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < columnCount(); ++c)
            fields.append(csvField(cell(r, c)));
        text += fields.join(u',');
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool Grid::exportCsv(const QString& path, QString* error) const
{
    return saveFileAtomically(path, csvText().toUtf8(), error);
}

void Grid::setSaveFileChooser(SaveFileChooser chooser)
{
    // An empty chooser brings back the file dialog, so exportWithDialog() can call m_chooseFile
    // without testing it.
    if (!chooser)
        chooser = [this](QWidget* parent) { return chooseCsvFile(m_interaction, parent); };
    m_chooseFile = std::move(chooser);
}

void Grid::exportWithDialog()
{
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    QString error;
    if (!exportCsv(path, &error))
        m_interaction.message(this, QStringLiteral("Saving Error"),
                              QStringLiteral("The table could not be saved to ") + path
                                  + QStringLiteral(".\r\n") + error);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // Sent for every key that arrives here, before it is known whether the key copies, types or
    // moves.
    emit keyDown(event->key());
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    // A typed character is reported and not passed on, because the base view would use it to
    // search for a matching cell and move the current one.
    const int code = typedKeyCode(*event);
    if (code != 0) {
        event->accept();
        emit charTyped(code);
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid::focusInEvent(QFocusEvent* event)
{
    // The base view goes first, so listeners find it done with its own handling of the focus.
    QTableView::focusInEvent(event);
    emit focusGained();
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex before = currentIndex();
    QTableView::mousePressEvent(event);
    // A click on the cell that is already current changes nothing, but it is still a choice.
    const QModelIndex after = currentIndex();
    // A press on another cell is reported by currentChanged(), so only the same cell is handled
    // here. indexAt() leaves out presses on the empty area, which keep the current cell too.
    if (after.isValid() && after == before && indexAt(event->position().toPoint()) == after)
        emit cellSelected(after.row() + 1, after.column());
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Reports moves by mouse and keyboard alike; those made while m_selectingInCode is set are
    // left out.
    if (!m_selectingInCode && current.isValid())
        emit cellSelected(current.row() + 1, current.column());
}

bool Grid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        const bool handled = QTableView::viewportEvent(event);
        // Done at once and not queued, so the columns follow the new width before the next
        // painting; the base view has taken in the resize by then.
        stretchColumns();
        return handled;
    }
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    // A text cut at its column's edge shows whole in its tooltip; a text that fits has none.
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? m_model->text(index.row(), index.column()) : QString();
    const QRect cell = visualRect(index);
    // Compared with the width on screen, share included. Left-aligned columns are not widened to
    // their texts, so it is mostly these that cut them.
    if (!text.isEmpty() && cellWidthFor(text) > cell.width())
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
        QToolTip::hideText();
    return true;
}

void Grid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Both stores were measured in the old font or style. The heading fits are checked only by
        // text and width, so they would seem still valid if not cleared.
        m_advances.fill(-1);
        m_headingFits.clear();
        fitHeadingHeight();
    }
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport()) {
        // Any press on the header counts as the start of a drag; until the release,
        // columnResized() leaves the other columns alone.
        if (event->type() == QEvent::MouseButtonPress)
            m_userResizing = true;
        else if (event->type() == QEvent::MouseButtonRelease) {
            m_userResizing = false;
            // Queued, because this filter sees the release before the header does; the columns are
            // shared out once the header has finished with it.
            stretchColumnsLater();
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace tv

#include "grid.moc"
