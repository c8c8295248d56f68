/*
 * Tests the table widget through its public calls, its signals and what its model tells the view.
 * The fixture prepares a grid of five data rows under a heading row and keeps a model tester on
 * it, whose complaints fail the test at the end. Grid rows count the heading as row 0 while the
 * model holds data rows alone, so grid row r is model row r - 1 throughout. Dialogs and messages
 * go to a scripted interaction instead of a user. The last tests compare rows made on demand with
 * rows written cell by cell.
 */
#include "gui/ui/grid.h"

#include "support/scripted_interaction.h"
#include "support/test_print.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tv {
namespace {

// Collects what Qt's model tester finds wrong with the grid's model.
QStringList modelFaults;
// A message handler is a plain function without state, which is why the faults are gathered in a
// variable outside the fixture. Debug output and other categories are dropped while it is
// installed.
void collectModelFaults(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && qstrcmp(context.category, "qt.modeltest") == 0)
        modelFaults.append(text);
}

// The order of the members matters: the handler is installed first, the grid needs the
// interaction, and the tester needs the grid's model. They are destroyed in the opposite order.
class GridTest : public ::testing::Test {
protected:
    GridTest() { modelFaults.clear(); }
    ~GridTest() override
    {
        // The handler is put back before the faults are compared. The grid and its tester still
        // exist at this point, as members are destroyed after the destructor's body.
        qInstallMessageHandler(m_previousHandler);
        EXPECT_EQ(modelFaults.join(u'\n'), QString());
    }

    void SetUp() override
    {
        grid.resize(600, 400);
        // Six rows are the heading row and five data rows. A data cell gets its own position as
        // text, such as "r2c1", so a shifted or lost cell shows at once.
        grid.prepare(6, 3, {Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight},
                     {QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Total")});
        for (int r = 1; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setCell(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    }

    void show()
    {
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Clicks the middle of a cell given in grid rows. The view works in model rows, so row 3 is
    // looked up as index 2. The grid should be shown first, so that the cell has its place on
    // screen.
    void click(int row, int column)
    {
        const QModelIndex index = grid.model()->index(row - 1, column);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    }

    QtMessageHandler m_previousHandler = qInstallMessageHandler(collectModelFaults);
    test::ScriptedInteraction interaction;
    Grid grid{interaction};
    // Checks every change of the model while the test runs.
    QAbstractItemModelTester modelTester{grid.model(),
                                         QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(GridTest, PreparingAFilledGridEmptiesEveryDataCellAndRewritesHeadings)
{
    // 3530 twips are 235 whole pixels at 15 to the pixel; the last check expects this width to
    // outlive the call of prepare.
    grid.setColumnWidthTwips(0, 1500 + 2030);
    // Two alignments and two headings for three columns: the third must fall back to left and to
    // an empty heading, and not keep the right alignment and "Total" from the setup.
    grid.prepare(4, 3, {Qt::AlignLeft, Qt::AlignCenter},
                 {QStringLiteral("Year"), QStringLiteral("Amount")});

    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.columnCount(), 3);
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            EXPECT_EQ(grid.cell(r, c), QString()) << "row " << r << " column " << c;
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("Year"));
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("Amount"));
    EXPECT_EQ(grid.cell(0, 2), QString()); // not given: empty, not the old "Total"
    // The heading row is what the view shows as its header.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Amount"));

    EXPECT_EQ(grid.columnAlignment(1), Qt::AlignHCenter); // cells are always centred vertically
    EXPECT_EQ(grid.columnAlignment(2), Qt::AlignLeft);
    // The header's alignment also carries a vertical part, so it is masked out before comparing.
    // The same goes for the cell's alignment below.
    EXPECT_EQ(grid.horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    const auto shown = grid.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt();
    EXPECT_EQ(shown & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Preparing keeps the widths the window gave; 15 twips to the pixel.
    EXPECT_EQ(grid.columnWidth(0), (1500 + 2030) / 15);
}

TEST_F(GridTest, CellsOutsideTheGridAreRefused)
{
    // Rows run from 0 to 5 and columns from 0 to 2, so the first two calls are one past the end
    // and the third is one before the start. A refused write returns false, and reading such a
    // cell gives an empty text.
    EXPECT_FALSE(grid.setCell(6, 0, QStringLiteral("x")));
    EXPECT_FALSE(grid.setCell(1, 3, QStringLiteral("x")));
    EXPECT_FALSE(grid.setCell(-1, 0, QStringLiteral("x")));
    EXPECT_EQ(grid.cell(6, 0), QString());
    EXPECT_TRUE(grid.setCell(5, 2, QStringLiteral("last")));
    EXPECT_EQ(grid.cell(5, 2), QStringLiteral("last"));

    // Growing keeps what is there and adds empty rows and columns.
    grid.setRowCount(8);
    grid.setColumnCount(4);
    EXPECT_EQ(grid.cell(5, 2), QStringLiteral("last"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("r2c1"));
    EXPECT_EQ(grid.cell(7, 3), QString());
    EXPECT_TRUE(grid.setCell(7, 3, QStringLiteral("new")));
}

TEST_F(GridTest, UserChoicesAreSignalledButCollapsingIsNot)
{
    show();
    QSignalSpy selected(&grid, &Grid::cellSelected);

    // A selection made by the program moves the current cell and leaves that one cell selected,
    // but must not look like a choice made by the user.
    grid.collapseSelection(2, 1);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 1);

    click(3, 2);
    click(3, 2); // the same cell again is still a choice
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(selected.count(), 3);
    // The signal carries grid rows, the same numbers that click and cell take, and not the
    // model's.
    EXPECT_EQ(selected[0], (QVariantList{3, 2}));
    EXPECT_EQ(selected[1], (QVariantList{3, 2}));
    EXPECT_EQ(selected[2], (QVariantList{4, 2}));
    EXPECT_EQ(grid.currentRow(), 4);
}

TEST_F(GridTest, FewerRowsOrColumnsUnderTheCurrentCellAreNoChoice)
{
    show();
    click(5, 2);
    QSignalSpy selected(&grid, &Grid::cellSelected);

    grid.prepare(3, 3, {}, {QStringLiteral("Name")}); // the current row 5 goes
    // Puts the current cell in the last column again, so that the next line takes the column away
    // from under it.
    grid.collapseSelection(2, 2);
    grid.setColumnCount(2); // the current column 2 goes
    grid.setRowCount(1);    // every data row goes
    EXPECT_EQ(selected.count(), 0);

    // After the shrinking, a real click must still be signalled: whatever keeps the signal quiet
    // must not stay on.
    grid.prepare(4, 2, {}, {});
    click(3, 1);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0], (QVariantList{3, 1}));
}

TEST_F(GridTest, TypedCharactersAndKeysAreSignalledWithoutMovingTheSelection)
{
    show();
    grid.collapseSelection(2, 1);
    QSignalSpy typed(&grid, &Grid::charTyped);
    QSignalSpy keys(&grid, &Grid::keyDown);
    QSignalSpy selected(&grid, &Grid::cellSelected);

    QTest::keyClicks(&grid, QStringLiteral("3.r")); // "r" would otherwise jump to "r..." cells
    QTest::keyClick(&grid, Qt::Key_Backspace);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Delete);

    QList<int> codes;
    for (const QVariantList& call : typed)
        codes.append(call[0].toInt());
    // Backspace arrives as 8 and Return as 13. Delete gives no character, so there are five codes
    // for six keys.
    EXPECT_EQ(codes, (QList<int>{'3', '.', 'r', 8, 13}));
    // Three typed characters and three special keys make six key signals; the last one, at index
    // 5, is Delete.
    ASSERT_EQ(keys.count(), 6);
    EXPECT_EQ(keys[5][0].toInt(), int(Qt::Key_Delete));
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.currentColumn(), 1);
    // The grid never edits a cell itself.
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("r2c1"));
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(GridTest, GettingTheFocusIsSignalled)
{
    // A window with a second widget is needed, so that the focus can be somewhere else first and
    // then move to the grid.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* lineEdit = new QLineEdit(&window);
    Grid* inWindow = new Grid(interaction, &window);
    layout->addWidget(lineEdit);
    layout->addWidget(inWindow);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    lineEdit->setFocus();
    // The spy starts after the line edit has been given the focus, so that a focus signal from the
    // window's opening is not counted.
    QSignalSpy focus(inWindow, &Grid::focusGained);
    inWindow->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(GridTest, CopyPutsTheSelectedRectangleUnderItsHeadingsAsTabSeparatedText)
{
    show();
    // Model rows 1 and 2 are grid rows 2 and 3, hence the texts "r2c0" to "r3c1" in the copy.
    const QItemSelection range(grid.model()->index(1, 0), grid.model()->index(2, 1));
    grid.selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(grid.selectionText(), QStringLiteral("Name\tPrice\nr2c0\tr2c1\nr3c0\tr3c1"));

    // A heading written on two lines is one spreadsheet heading.
    grid.setCell(0, 1, QStringLiteral("Price\nper Share"));
    // Emptied before each copy, so that a copy that did nothing cannot pass on what the clipboard
    // held already.
    QApplication::clipboard()->clear();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Name\tPrice per Share\nr2c0\tr2c1\nr3c0\tr3c1"));

    // A single cell is copied as its bare text, without the heading that a rectangle gets.
    grid.collapseSelection(5, 2);
    QApplication::clipboard()->clear();
    grid.findChild<QAction*>(QStringLiteral("Copy"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("r5c2"));
}

TEST_F(GridTest, ExportWritesTheWholeGridAsCsv)
{
    // The first heading has blanks at both ends and a run in the middle. The export must write it
    // exactly so, although the header on screen shows it tidied.
    grid.prepare(
        3, 3, {},
        {QStringLiteral("  Book    Cost "), QStringLiteral("Name"), QStringLiteral("Gain %")});
    grid.setCell(1, 0, QStringLiteral("$1,234.50"));
    grid.setCell(1, 1, QStringLiteral("Fund \"A\""));
    grid.setCell(1, 2, QStringLiteral("20.00%"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QWidget* askedWith = nullptr;
    // Takes the place of the file dialog: the export calls it with the grid as parent and writes
    // to the path it returns.
    grid.setSaveFileChooser([&](QWidget* parent) {
        askedWith = parent;
        return path;
    });
    grid.findChild<QAction*>(QStringLiteral("ExportCsv"))->trigger();

    EXPECT_EQ(askedWith, &grid);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Fields with a comma, a quote or blanks at the ends are put in quotes, and a quote inside is
    // doubled. "Gain %" with its single inner blank stays bare. The empty second data row still
    // gives its two commas, and lines end with a carriage return and a line feed.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("\"  Book    Cost \",Name,Gain %\r\n"
                             "\"$1,234.50\",\"Fund \"\"A\"\"\",20.00%\r\n"
                             ",,\r\n"));
    EXPECT_TRUE(interaction.messages.isEmpty());
}

TEST_F(GridTest, ExportAsksForTheFileInAModalDialogOfTheSeam)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Typed without a suffix; the file is looked for below with ".csv" added.
    const QString typed = dir.filePath(QStringLiteral("prices"));
    // Runs when the export opens its dialog and does what the user would do: check that it is a
    // dialog for saving, pick the name and accept. Without the accept the export would be left
    // waiting.
    interaction.dialogScripts.push_back([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        files->selectFile(typed);
        dialog.accept(); // the Save button
    });
    // Never hang on a dialog shown some other way.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    safety.start(5000);
    grid.findChild<QAction*>(QStringLiteral("ExportCsv"))->trigger();

    EXPECT_EQ(interaction.dialogsShown, 1);
    QFile file(typed + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("Name,Price,Total\r\nr1c0,r1c1,r1c2\r\n"));

    // Cancelled: nothing is written.
    interaction.dialogScripts.push_back(test::ScriptedInteraction::cancel);
    grid.findChild<QAction*>(QStringLiteral("ExportCsv"))->trigger();
    EXPECT_EQ(interaction.dialogsShown, 2);
    // The one file is that of the first export; the cancelled one added none.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(interaction.messages.isEmpty());
}

TEST_F(GridTest, ExportFailureIsReportedAndCancelWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder "no/such" does not exist, so the file cannot be opened and one message must tell
    // the user.
    grid.setSaveFileChooser(
        [&](QWidget*) { return dir.filePath(QStringLiteral("no/such/a.csv")); });
    grid.findChild<QAction*>(QStringLiteral("ExportCsv"))->trigger();
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0].title, QStringLiteral("Saving Error"));

    // An empty path is the chooser's way of saying cancelled. It is no failure, so the number of
    // messages stays at 1.
    grid.setSaveFileChooser([](QWidget*) { return QString(); });
    grid.findChild<QAction*>(QStringLiteral("ExportCsv"))->trigger();
    EXPECT_EQ(interaction.messages.size(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(GridTest, HeadingsShowOnTheirLinesAndTheHeadingRowIsTallEnough)
{
    // Asked for one line's height only; the headings need two lines, and three for the one
    // that also wraps in its narrow column.
    grid.setHeadingHeight(15);
    grid.setCell(0, 0, QStringLiteral("  Name of   Fund/Company"));
    grid.setCell(0, 1, QStringLiteral("Amount of Payment"));
    grid.setColumnWidthTwips(1, 40 * Grid::kTwipsPerPixel);
    // The cell keeps the text as it was written, and the line break is made just for the header.
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("  Name of   Fund/Company"));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Name of\nFund/Company"));
    // A heading written again as it was is no change: the view would lay itself out again.
    QSignalSpy headingChanged(grid.model(), &QAbstractItemModel::headerDataChanged);
    grid.setCell(0, 0, QStringLiteral("  Name of   Fund/Company"));
    EXPECT_EQ(headingChanged.count(), 0);
    // No room to spare that would widen the narrow column.
    grid.resize(grid.sizeHint().width(), 400);
    show();
    const QFontMetrics metrics(grid.horizontalHeader()->font());
    // Counts the lines the heading takes in the 40 pixel column by measuring it wrapped at that
    // width and dividing by the line spacing.
    const int lines = metrics
                          .boundingRect(QRect(0, 0, grid.columnWidth(1), 10000), Qt::TextWordWrap,
                                        QStringLiteral("Amount of Payment"))
                          .height()
        / metrics.lineSpacing();
    ASSERT_GE(lines, 2);
    EXPECT_GE(grid.horizontalHeader()->height(), lines * metrics.lineSpacing());

    // Widening the column gives the heading fewer lines and the row shrinks with it, never
    // below what the window asked for.
    grid.setHeadingHeight(900);
    // 3000 twips are 200 pixels, wide enough for fewer heading lines.
    grid.setColumnWidthTwips(1, 3000);
    // 900 twips are 60 pixels, which is now the larger of what was asked for and what the headings
    // need.
    EXPECT_EQ(grid.horizontalHeader()->height(), 900 / Grid::kTwipsPerPixel);
}

TEST_F(GridTest, AFigureWidensItsColumnAndANameShowsWholeInItsTooltip)
{
    const int before = grid.columnWidth(1);
    // Far too long for the column's present width; this column is right-aligned, which is what
    // lets a text widen it.
    const QString figure = QStringLiteral("99,999,999,900,000,000.00");
    grid.setCell(1, 1, figure);
    EXPECT_GT(grid.columnWidth(1), before);
    EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(figure));
    // A short figure afterwards does not narrow it again.
    const int widened = grid.columnWidth(1);
    grid.setCell(2, 1, QStringLiteral("1.00"));
    EXPECT_EQ(grid.columnWidth(1), widened);

    // Left-aligned names keep their column.
    grid.prepare(3, 2, {Qt::AlignLeft, Qt::AlignRight}, {});
    grid.setColumnWidthTwips(0, 50 * Grid::kTwipsPerPixel);
    const QString name = QStringLiteral("Northwind Global Growth and Income Fund");
    grid.setCell(1, 0, name);
    grid.setCell(2, 0, QStringLiteral("Cedar"));
    EXPECT_EQ(grid.columnWidth(0), 50);
    show();
    // Sends the event that a resting mouse would cause over the first column of a row and returns
    // the tooltip's text, or an empty text when none is up.
    const auto tooltipOver = [&](int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 0));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The short name is asked for first: a tooltip still up from the long one would be taken for
    // its own.
    EXPECT_EQ(tooltipOver(2), QString());
    EXPECT_EQ(tooltipOver(1), name);
}

// Thousands of figures are written under a Fill: the view hears of them once, and each column
// ends exactly as wide as its widest figure needs, as when written one by one.
TEST_F(GridTest, AFillWidensColumnsAsCellByCellAndTellsTheViewOnce)
{
    QStringList figures;
    // Grows a figure from the front: "1.00", "91.00", "991.00", ",991.00", "9,991.00" and so on. A
    // comma comes when the length leaves 2 on division by 4, here at length 6. Lengths 4 to 29
    // give 26 figures.
    for (QString figure = QStringLiteral("1.00"); figure.size() < 30;
         figure.prepend(figure.size() % 4 == 2 ? u',' : u'9'))
        figures.append(figure);
    grid.prepare(int(figures.size()) + 1, 3, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignCenter}, {});
    show();
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    {
        // The fill lasts until the end of this block, and its end is what lets the view know.
        // Inside the block the new texts can be read already, but no change is signalled.
        const Grid::Fill fill(grid);
        for (qsizetype r = 0; r < figures.size(); ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_TRUE(grid.setCell(int(r) + 1, c, figures[r]));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(grid.cell(3, 2), figures[2]);
    }
    ASSERT_EQ(changed.count(), 1);
    // The single signal must span all cells written, from the first data row to the last and over
    // all three columns.
    EXPECT_EQ(changed[0][0].toModelIndex(), grid.model()->index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), grid.model()->index(int(figures.size()) - 1, 2));

    test::ScriptedInteraction otherUi;
    // A second grid that gets nothing but the longest figure. Its columns show the width that
    // figure needs, which the filled grid must reach without going past it.
    Grid alone(otherUi);
    alone.prepare(2, 3, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignCenter}, {});
    for (int c = 0; c < 3; ++c)
        alone.setCell(1, c, figures.back());
    // The shown grid's columns also share its spare room: their own widths are compared.
    EXPECT_EQ(grid.naturalColumnWidth(0), Grid::kDefaultColumnWidthTwips / Grid::kTwipsPerPixel);
    // The right-aligned and the centred column have widened; the left-aligned one was checked just
    // above and stays at its default width.
    for (int c : {1, 2}) {
        EXPECT_GT(grid.naturalColumnWidth(c), grid.fontMetrics().horizontalAdvance(figures.back()));
        EXPECT_EQ(grid.naturalColumnWidth(c), alone.columnWidth(c)) << c;
    }
}

TEST_F(GridTest, ItAsksForEveryRowAndColumnAndNeedsOnlyAFewRowsAndItsWidestColumn)
{
    grid.prepare(31, 3, {}, {QStringLiteral("Year")});
    grid.setColumnWidthTwips(1, 150 * Grid::kTwipsPerPixel);
    const int rowHeight = grid.verticalHeader()->defaultSectionSize();
    const int frames = 2 * grid.frameWidth();
    const int heading = grid.horizontalHeader()->height();
    // Of the 31 rows one is the heading, so the grid asks for 30 rows of data besides its heading
    // and frame.
    EXPECT_EQ(grid.sizeHint().height(), frames + heading + 30 * rowHeight);
    EXPECT_EQ(grid.sizeHint().width(),
              frames + grid.verticalScrollBar()->sizeHint().width() + 80 + 150 + 80);
    EXPECT_LT(grid.minimumSizeHint().height(), frames + heading + 5 * rowHeight);
    // The least width is that of the widest column, 150 pixels, plus frame and scroll bar; the
    // other columns can then be reached by scrolling.
    EXPECT_EQ(grid.minimumSizeHint().width(),
              frames + grid.verticalScrollBar()->sizeHint().width() + 150);

    // Opened at that size, it shows every row without scrolling.
    grid.resize(grid.sizeHint());
    show();
    // A scroll bar whose maximum is 0 has nowhere to go, so everything is in view.
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
}

TEST_F(GridTest, ColumnsShareSpareRoomInProportionAndKeepTheirOwnWidths)
{
    // Own widths of 50, 100 and 150 pixels add up to 300. With at least 300 more to share they
    // should grow in the ratio 1 to 2 to 3: a room of 600 would give 100, 200 and 300.
    grid.setColumnWidthTwips(0, 50 * Grid::kTwipsPerPixel);
    grid.setColumnWidthTwips(1, 100 * Grid::kTwipsPerPixel);
    grid.setColumnWidthTwips(2, 150 * Grid::kTwipsPerPixel);
    grid.resize(grid.sizeHint().width() + 300, 300);
    show();
    // Lets waiting events run, so that the widths are read after the columns have been shared out.
    QTest::qWait(0);
    const int room = grid.viewport()->width();
    ASSERT_GT(room, 300 + 300);
    EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), room);
    // The shares are whole pixels, so the ratios hold to within a few of them, while the sum above
    // must be exact.
    EXPECT_NEAR(grid.columnWidth(1), 2 * grid.columnWidth(0), 2);
    EXPECT_NEAR(grid.columnWidth(2), 3 * grid.columnWidth(0), 3);
    // The width given by the window is still reported after the sharing; the stretched width is
    // not written back over it.
    EXPECT_EQ(grid.columnWidthTwips(1), 100 * Grid::kTwipsPerPixel);

    // A figure that fits the shared width but not its column's own still widens the column:
    // it would show cut in a narrower grid.
    QString figure = QStringLiteral("1.00");
    // Makes the figure at least 120 pixels wide: more than the column's own 100, less than its
    // stretched width, which is made sure of next.
    while (grid.fontMetrics().horizontalAdvance(figure) < 120)
        figure.prepend(u'9');
    ASSERT_LT(grid.fontMetrics().horizontalAdvance(figure), grid.columnWidth(1) - 10);
    grid.setCell(1, 1, figure);
    EXPECT_GT(grid.naturalColumnWidth(1), grid.fontMetrics().horizontalAdvance(figure));
    QTest::qWait(0);
    EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), room);

    // Narrower than the columns need: each has its own width, and the grid scrolls.
    grid.resize(200, 300);
    // The relayout after a resize also needs a turn of the event loop before widths are read.
    QTest::qWait(0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.columnWidth(c), grid.naturalColumnWidth(c)) << c;
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
}

TEST_F(GridTest, AColumnTheUserDragsKeepsTheWidthDraggedToAndTheOthersShareTheRest)
{
    show();
    QTest::qWait(0);
    const int room = grid.viewport()->width();
    // The heading's viewport is the widget that receives the mouse, so press and release are sent
    // there and not to the grid.
    QWidget* heading = grid.horizontalHeader()->viewport();
    // One pixel left of the first column's right edge, where a heading can be gripped to drag its
    // width.
    const QPoint border(grid.columnViewportPosition(0) + grid.columnWidth(0) - 1, 5);
    const int dragged = grid.columnWidth(0) + 40;
    QTest::mousePress(heading, Qt::LeftButton, {}, border);
    // The resize happens between press and release, so the grid sees it while the button is down.
    grid.horizontalHeader()->resizeSection(0, dragged); // as the drag does
    QTest::mouseRelease(heading, Qt::LeftButton, {}, border + QPoint(40, 0));
    QTest::qWait(0);
    EXPECT_NEAR(grid.columnWidth(0), dragged, 2);
    EXPECT_EQ(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), room);
    // The other two columns have equal widths of their own, so they share what is left about
    // equally.
    EXPECT_NEAR(grid.columnWidth(1), grid.columnWidth(2), 3);

    // Dragged wider than the grid: the columns keep their own widths, and the grid scrolls.
    const QPoint edge(grid.columnViewportPosition(0) + grid.columnWidth(0) - 1, 5);
    QTest::mousePress(heading, Qt::LeftButton, {}, edge);
    // The first column now takes the whole room, which leaves nothing to share, and the other
    // columns fall back to their own widths.
    grid.horizontalHeader()->resizeSection(0, room);
    QTest::mouseRelease(heading, Qt::LeftButton, {}, edge);
    QTest::qWait(0);
    EXPECT_EQ(grid.columnWidth(0), room);
    EXPECT_EQ(grid.columnWidth(1), grid.naturalColumnWidth(1));
}

// Rows written lazily read exactly as rows written cell by cell: their texts, what the view and
// a screen reader get from the model, the copy, the export and every column's width, whether
// the bounds show the texts fit, are too small for them, or are missing.
TEST_F(GridTest, LazyRowsReadAsRowsWrittenCellByCell)
{
    // One way of describing lazy rows. The cells are given as a plain function pointer, which the
    // two lambdas below convert to because they capture nothing. The index counts from 0 at the
    // first lazy row, whatever grid row that is.
    struct Case {
        const char* name;
        QStringList (*cells)(int index);
        QList<TextBound> bounds;
        int firstRow;
    };
    // Index 3 gives "3", "3703.50" and "3,000.00".
    const auto figures = [](int index) {
        return QStringList{QString::number(index % 7), QString::number(index * 1234.5, 'f', 2),
                           QStringLiteral("%1,000.00").arg(index)};
    };
    // The middle text is 20 to 22 eights and a point, at most 23 characters, which is the length
    // its bound names below.
    const auto wide = [](int index) {
        return QStringList{QStringLiteral("x"), QString(20 + index % 3, u'8') + u'.',
                           QStringLiteral("€ %1").arg(index)};
    };
    const QList<TextBound> digits{{QStringLiteral("0123456789"), 1},
                                  {QStringLiteral("0123456789.-"), 9},
                                  {QStringLiteral("0123456789,."), 8}};
    const Case cases[] = {
        {"bounds that fit", figures, digits, 1},
        {"bounds too small for their column",
         wide,
         {{QStringLiteral("x"), 1},
          {QStringLiteral("8."), 23},
          {QStringLiteral("€ 0123456789"), 4}},
         1},
        {"no bounds, from row 3", wide, {}, 3},
        {"bounds missing for some columns", figures, {digits[0]}, 2},
    };
    constexpr int kRows = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedInteraction otherUi;
        Grid filled(otherUi);
        Grid lazy(otherUi);
        // Watches the lazy grid's model as the fixture does its own; faults land in the same list
        // and are compared when the fixture ends.
        const QAbstractItemModelTester tester(
            lazy.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        const QList<Qt::Alignment> alignments{Qt::AlignCenter, Qt::AlignRight, Qt::AlignLeft};
        const QStringList headings{QStringLiteral("No."), QStringLiteral("Amount"),
                                   QStringLiteral("Note")};
        for (Grid* g : {&lazy, &filled}) {
            // Rows 0 to 43. The lazy rows end at row 40 and the total stands at row 42, so there
            // are empty rows around it to compare as well.
            g->prepare(kRows + 4, 3, alignments, headings);
            g->setColumnWidthTwips(2, 40 * Grid::kTwipsPerPixel);
        }
        // With the first row at 3 this is 38, so the last lazy row is row 40 in each case.
        const int count = kRows - c.firstRow + 1;
        {
            const Grid::Fill fill(filled);
            for (int i = 0; i < count; ++i) {
                const QStringList row = c.cells(i);
                for (int col = 0; col < 3; ++col)
                    filled.setCell(c.firstRow + i, col, row[col]);
            }
            filled.setCell(kRows + 2, 1, QStringLiteral("Total:"));
        }
        {
            const Grid::Fill fill(lazy);
            ASSERT_TRUE(lazy.setLazyRows({c.firstRow, count, c.cells, c.bounds}));
            lazy.setCell(kRows + 2, 1, QStringLiteral("Total:"));
        }
        // Widths are compared before the test reads any cell, so a lazy grid that settled its
        // widths only on reading would be caught.
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(lazy.naturalColumnWidth(col), filled.naturalColumnWidth(col)) << col;
            EXPECT_EQ(lazy.columnWidth(col), filled.columnWidth(col)) << col;
        }
        // Starts at the heading row. For it the index below asks for model row -1, which is no
        // valid place, and both models must answer alike.
        for (int r = 0; r < lazy.rowCount(); ++r)
            for (int col = 0; col < 3; ++col) {
                ASSERT_EQ(lazy.cell(r, col), filled.cell(r, col)) << r << ' ' << col;
                const QModelIndex at = lazy.model()->index(r - 1, col);
                EXPECT_EQ(lazy.model()->data(at), filled.model()->data(at));
            }
        lazy.selectAll();
        filled.selectAll();
        EXPECT_EQ(lazy.selectionText(), filled.selectionText());
        EXPECT_EQ(lazy.csvText(), filled.csvText());
    }
}

// A row's texts are made when it is read: showing a long grid makes the rows in view, a later
// write goes over a lazy row, fewer rows drop the unread ones for good and a new column count
// keeps them.
TEST_F(GridTest, LazyRowsAreMadeOnlyWhenRead)
{
    constexpr int kRows = 2000;
    int made = 0;
    // Counts how often a row's texts are made. It holds a reference to the counter, which is
    // declared before the grid and so outlives it.
    const auto cells = [&made](int index) {
        ++made;
        return QStringList{QString::number(index), QStringLiteral("%1.00").arg(index)};
    };
    // The largest index is 1999, so "1999" has 4 characters and "1999.00" has 7. With these bounds
    // the grid can tell that its columns are wide enough.
    const QList<TextBound> bounds{{QStringLiteral("0123456789"), 4},
                                  {QStringLiteral("0123456789."), 7}};
    test::ScriptedInteraction otherUi;
    Grid lazy(otherUi);
    lazy.resize(300, 300);
    lazy.prepare(kRows + 1, 2, {Qt::AlignCenter, Qt::AlignRight}, {});
    const int widths[] = {lazy.columnWidth(0), lazy.columnWidth(1)};
    EXPECT_FALSE(lazy.setLazyRows({1, kRows + 1, cells, bounds})); // one row too many
    ASSERT_TRUE(lazy.setLazyRows({1, kRows, cells, bounds}));
    // No row has been made, although the column widths have already been settled: the bounds were
    // enough for that.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(lazy.columnWidth(0), widths[0]);
    EXPECT_EQ(lazy.columnWidth(1), widths[1]);
    lazy.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lazy));
    QApplication::processEvents();
    EXPECT_GT(made, 0);
    // A grid 300 pixels high shows a small part of the 2000 rows, so the count must stay far below
    // the total.
    EXPECT_LT(made, 50);
    EXPECT_EQ(lazy.cell(kRows, 1), QStringLiteral("1999.00"));

    // Row 1500 has index 1499. Writing one of its cells must leave the other with the text the
    // lazy row gives it.
    lazy.setCell(1500, 0, QStringLiteral("x"));
    EXPECT_EQ(lazy.cell(1500, 0), QStringLiteral("x"));
    EXPECT_EQ(lazy.cell(1500, 1), QStringLiteral("1499.00"));
    // A row gives two texts, so the third column is empty while the first two keep theirs.
    lazy.setColumnCount(3);
    EXPECT_EQ(lazy.cell(kRows, 1), QStringLiteral("1999.00"));
    EXPECT_EQ(lazy.cell(kRows, 2), QString());

    ASSERT_TRUE(lazy.setLazyRows({1, kRows, cells, bounds}));
    // Rows 0 to 10 are left. Growing back brings empty rows: row 10 still reads "9.00" from index
    // 9, but row 11 does not read "10.00" again.
    lazy.setRowCount(11);
    lazy.setRowCount(kRows + 1);
    EXPECT_EQ(lazy.cell(10, 1), QStringLiteral("9.00"));
    EXPECT_EQ(lazy.cell(11, 1), QString());
    ASSERT_TRUE(lazy.setLazyRows({1, kRows, cells, bounds}));
    // Clearing must also drop lazy rows that have not been read, or their texts would come back at
    // the next read.
    lazy.clearDataCells();
    EXPECT_EQ(lazy.cell(5, 1), QString());
}

} // namespace
} // namespace tv
