#pragma once

#include "domain/common/lazy_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <array>
#include <functional>
#include <vector>

class QAction;

namespace tv {

class Interaction;
class GridModel;

// The table of text cells that every table window shows: one fixed heading row (row 0) and
// data rows 1 to rowCount() - 1, no fixed columns. The program writes every cell; the user
// never edits one in place. Rows and columns here count the heading row, as the windows do:
// cell(0, c) is the heading of column c, cell(1, c) the first data cell.
//
// Events: cellSelected when the user picks a cell (click, arrow keys; also a click on the
// cell that is already current), never for collapseSelection() nor for the cell that becomes
// current when fewer rows or columns remove the current one; focusGained; keyDown with
// the Qt key of every key pressed (the windows look for Qt::Key_Delete); charTyped for a
// typed character: the character's code, Backspace 8, Enter 13. Typed characters are not
// handed on to the view, so typing never moves the selection.
//
// Columns have their own widths (set by the window, or widened by a figure). Where the grid is
// wider than they need, they share the spare room in proportion to their widths instead of
// leaving it blank; a column the user drags keeps the width dragged to, the others sharing what
// is left.
//
// The context menu offers "Copy" (also Ctrl+C: the selected cells as tab-separated text, under
// their headings) and
// "Export to CSV…" (the whole grid, headings included, saved through QSaveFile).
class Grid : public QTableView {
    Q_OBJECT
public:
    // Layout units of the windows: 15 twips per pixel at 96 dpi.
    static constexpr int kTwipsPerPixel = 15;
    // The width of a column nobody has sized; windows widen columns from it.
    static constexpr int kDefaultColumnWidthTwips = 1200;

    // Asks where to export; an empty result cancels. By default a file dialog shown through
    // the interaction seam; an empty chooser restores that.
    using SaveFileChooser = std::function<QString(QWidget* parent)>;

    explicit Grid(Interaction& interaction, QWidget* parent = nullptr);
    ~Grid() override;

    // Writes many cells at once: while a Fill lives, setCell() keeps its texts and widens its
    // columns as usual, and the view takes in every written cell once, when the Fill ends.
    class Fill {
    public:
        explicit Fill(Grid& grid);
        ~Fill();
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;

    private:
        Grid& m_grid;
        bool m_outer;
    };

    // Prepares the grid for filling: rows (the heading row included) and columns, every data
    // cell emptied, the data columns aligned (a column without an alignment is left-aligned),
    // every heading centred and the headings written (a missing heading is empty). Column
    // widths already set are kept.
    void prepare(int rows, int columns, const QList<Qt::Alignment>& alignments,
                 const QStringList& headings);

    int rowCount() const; // the heading row included
    int columnCount() const;
    void setRowCount(int rows);
    void setColumnCount(int columns);

    // Writes one cell (row 0 is the heading). False, with nothing written, outside the grid.
    // A figure is never cut: a right-aligned or centred column widens to show it whole. A
    // left-aligned text (a name) keeps its column and shows whole in its tooltip.
    bool setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    // Writes rows.count rows from rows.firstRow (at least 1) on, each row's texts made when one
    // of its cells is first read (shown, copied, exported, read by cell()). Everything reads as
    // if setCell() had written them all now, column widths included: a column is widened
    // without making its texts when its bound shows they fit. False, with nothing written, when
    // the rows do not fit in the grid. A later setCell() or clearDataCells() writes over them.
    bool setLazyRows(LazyRows rows);
    void clearDataCells();

    // Left, right or centre for the data cells of a column (the horizontal part is kept).
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    // The heading row is at least this high, and always high enough for its headings: a
    // heading shows on the lines its caption breaks into (CaptionLines::Heading), wrapped at
    // its column's width.
    void setHeadingHeight(int twips);
    void setColumnWidthTwips(int column, int twips);
    // The column's own width, without its share of spare room.
    int columnWidthTwips(int column) const;
    int naturalColumnWidth(int column) const;

    // Every row, and every column at its own width with room for a vertical scroll bar: the
    // size a window opens the grid at when the screen has room for it.
    QSize sizeHint() const override;
    // The heading, a few rows and the widest column; the grid scrolls to the rest.
    QSize minimumSizeHint() const override;

    // Makes (row, column) the current cell and the whole selection, and scrolls to it.
    void collapseSelection(int row, int column);
    // The current cell in grid rows (1 = first data row); 0 and -1 while there is none.
    int currentRow() const;
    int currentColumn() const;

    // The selected cells (their bounding rectangle; the current cell when nothing is
    // selected), rows joined by "\n", cells by tabs. A selection of more than one cell starts
    // with the headings of its columns (line breaks in a heading become blanks).
    QString selectionText() const;
    void copySelection() const;
    // The whole grid, headings first, as comma-separated values with CR LF line ends; a cell
    // holding a comma, a quote, a line break or outer blanks is quoted, quotes doubled.
    QString csvText() const;
    bool exportCsv(const QString& path, QString* error = nullptr) const;
    void setSaveFileChooser(SaveFileChooser chooser);

signals:
    void cellSelected(int row, int column);
    void focusGained();
    void keyDown(int qtKey);
    void charTyped(int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void exportWithDialog();
    // The width a cell needs to show text whole, its margins included.
    int cellWidthFor(const QString& text) const;
    // True when text shows whole in a cell width pixels wide. Measured from the advances of
    // its characters where that shows it fits with room to spare, and shaped only otherwise,
    // so that filling thousands of figures costs no text layout for each.
    bool fitsWidth(const QString& text, int width) const;
    // True when every text within bound shows whole, by the same advances; false when that
    // cannot be shown without the texts.
    bool fitsWidth(const TextBound& bound, int width) const;
    // Shaping never makes a run of ASCII characters wider than their advances added up; this
    // many pixels are left for a font that kerns them apart.
    static constexpr int kKerningSpare = 2;
    // The advance of an ASCII character in the grid's font; -1 for any other.
    int asciiAdvance(char16_t code) const;
    // A right-aligned or centred column widens to show text whole.
    void widenToShow(int column, const QString& text);
    void fitHeadingHeight();
    void columnResized(int column, int newWidth);
    // Gives every column its own width and its share of the room the viewport has to spare.
    void stretchColumns();
    void stretchColumnsLater();
    // Tells the layouts, and the window, that sizeHint() has changed.
    void naturalSizeChanged();

    Interaction& m_interaction;
    GridModel* m_model;
    QAction* m_copy;
    QAction* m_export;
    SaveFileChooser m_chooseFile;
    bool m_selectingInCode = false;
    bool m_filling = false;
    bool m_filled = false;
    // The advance of each ASCII character in the grid's font; -1 until measured.
    mutable std::array<int, 128> m_advances;
    // The height each heading was last measured at, with the text and width it was measured
    // for: a heading is measured again only when one of them changes.
    struct HeadingFit {
        QString shown;
        int width = -1;
        int height = 0;
    };
    std::vector<HeadingFit> m_headingFits;
    int m_headingHeight = 0;          // pixels, as the window asked; 0 for one line
    std::vector<int> m_naturalWidths; // each column's own width, pixels
    bool m_stretching = false;        // the widths being set are shares of spare room
    bool m_stretchPending = false;
    bool m_userResizing = false; // a mouse button is down on the heading row
};

} // namespace tv
