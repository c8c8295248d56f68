/*
 * Exercises the history of net worth snapshots through the real statement window: keeping,
 * replacing, comparing, printing, charting and deleting them. The fixture copies a sample
 * statement into a temporary folder and loads it, so the history file written beside it is the
 * test's own. Dialog scripts and message answers wait in queues in ui and must be put there before
 * the click that uses them. Results are checked in the windows and, where it matters, by reading
 * the history file back from disk.
 */
#include "gui/networth/net_history.h"

#include "domain/networth/net_worth_history.h"
#include "domain/state/app_state.h"
#include "gui/networth/net_worth_calc.h"
#include "gui/networth/snapshot_date_input.h"
#include "gui/reports/chart_window.h"
#include "gui/ui/chart_widget.h"
#include "gui/ui/grid.h"
#include "support/file_dialog_script.h"
#include "support/scripted_interaction.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

constexpr auto A = SheetSide::Assets;
const QString kSamplePath
    = QStringLiteral(TV_TEST_DATA_DIR "/../../resources/samples/NetSampl.KXW");

using test::typeFileName;

// Returns a script that sets the date and confirms. The date is captured by value because the
// script runs later, when the caller's object may be gone. The cast takes for granted that the
// next dialog shown is the snapshot date box, so scripts must be queued in the order the dialogs
// appear.
std::function<void(QDialog&)> keepOn(const QDate& date)
{
    return [date](QDialog& d) {
        auto& input = static_cast<SnapshotDateInput&>(d);
        input.dateBox().setDate(date);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("KeepSnapshot")),
                          Qt::LeftButton);
    };
}

std::function<void(QDialog&)> header(const QString& text)
{
    return [text](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(), text);
        QTest::keyClick(d.findChild<QLineEdit*>(), Qt::Key_Return);
        // The first Enter finishes the text and moves the focus; the second goes to whichever
        // widget now holds it.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    };
}

QStringList row(const Grid& g, int r)
{
    // Collects the row into one list, so a failed comparison prints the whole row instead of a
    // single cell.
    QStringList cells;
    for (int c = 0; c < g.columnCount(); ++c)
        cells << g.cell(r, c);
    return cells;
}

// The sample statement, opened in the real window from a folder of the test's own, with the
// clock on 31 January 2026.
class NetHistoryTest : public ::testing::Test {
protected:
    // The order matters: folder, locale and clock are set before the window is built and the file
    // loaded. The remembered directory lets the script type a bare file name and still open the
    // copy.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        dir = m_tmp.path() + u'/';
        ASSERT_TRUE(QFile::copy(kSamplePath, dir + QStringLiteral("NETSAMPL.KXW")));
        state.desktop.rememberLastDirectory(FileKind::NetWorth, dir);
        state.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
        ui.todaysDate = QDate(2026, 1, 31);
        window = new NetWorthCalc(state, ui);
        // The window deletes itself when closed, and the QPointer turns null then, so TearDown can
        // tell whether it still exists.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ui.dialogScripts.push_back(typeFileName(QStringLiteral("NETSAMPL.KXW")));
        click(*window, "Loadnet");
        // Stops here if the sample did not load, because the tests below all depend on it.
        ASSERT_EQ(state.networth.NetFileName, QStringLiteral("NETSAMPL.KXW"));
    }
    void TearDown() override
    {
        // Closes history and chart windows that a test left open, for instance after a failed
        // ASSERT, before the statement window they came from. Closing only schedules the deletion,
        // so the pointers in this list remain valid through the loop.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != window && w->testAttribute(Qt::WA_DeleteOnClose))
                w->close();
        }
        if (window) {
            // The answer is queued only when the window is going to ask whether to save; No lets
            // it close without writing the file.
            if (window->session().asksBeforeLeaving())
                ui.answers.push_back(MessageAnswer::No);
            window->close();
        }
        // Lets the scheduled deletions run while the state and ui they refer to still exist.
        QTest::qWait(0);
    }

    static void click(QWidget& in, const char* name)
    {
        auto* b = in.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void keepSnapshot(const QDate& date)
    {
        // The date script comes first, as the click on KeepSnap opens the dialog and returns only
        // when it is done. Answers to a question about replacing must be queued before this call.
        ui.dialogScripts.push_back(keepOn(date));
        click(*window, "KeepSnap");
    }
    // Types an amount into the first asset row, as the user does, and calculates.
    void changeFirstAsset(const QString& amount)
    {
        Grid& g = window->grid(A);
        g.setFocus();
        g.collapseSelection(1, kAmountColumn);
        // Selecting the cell and sending the signal by hand stand in for a mouse click on it, so
        // that the keys typed next go into this row's amount.
        emit g.cellSelected(1, kAmountColumn);
        QTest::keyClicks(&g, amount);
        click(*window, "NCalc");
    }
    NetHistory* historyWindow() const { return qApp->findChild<NetHistory*>(); }
    // The history is a window of its own, so it is looked for among the top-level widgets, and
    // only a visible one counts. Null means the click opened nothing.
    NetHistory* openHistory()
    {
        click(*window, "NHistory");
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* h = qobject_cast<NetHistory*>(w); h && h->isVisible())
                return h;
        }
        return nullptr;
    }

    QTemporaryDir m_tmp;
    QString dir;
    AppState state;
    test::ScriptedInteraction ui;
    QPointer<NetWorthCalc> window;
};

TEST_F(NetHistoryTest, TwoSnapshotsOnTwoDatesAreComparedRowByRowAndPrinted)
{
    keepSnapshot(QDate(2026, 1, 31));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("Snapshot of 1/31/2026 kept: 1 in all."));
    changeFirstAsset(QStringLiteral("200000"));
    keepSnapshot(QDate(2026, 6, 30));
    // The history lies beside the statement, under the same base name with the extension kxwh.
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("NETSAMPL.kxwh")));

    NetHistory* history = openHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(window->isHidden());
    // A heading and one row for each snapshot, the earliest first.
    EXPECT_EQ(history->listGrid().rowCount(), 3);
    EXPECT_EQ(history->listGrid().cell(1, 0), QStringLiteral("1/31/2026"));
    EXPECT_TRUE(history->listGrid().cell(1, 4).isEmpty()); // nothing before the first
    EXPECT_EQ(history->listGrid().cell(2, 0), QStringLiteral("6/30/2026"));

    const Grid& compared = history->comparisonGrid();
    // The two dates head the columns from older to newer, followed by the difference between them.
    EXPECT_EQ(row(compared, 0),
              (QStringList{"Row", "1/31/2026", "6/30/2026", "Change", "Change %"}));
    ui.dialogScripts.push_back(header(QStringLiteral("Our household")));
    click(*history, "HPrinter");
    ASSERT_EQ(ui.documents.size(), 1);
    EXPECT_EQ(ui.documents[0].toText(),
              test::golden(QStringLiteral("networth/history-sample.txt")));

    history->close();
    EXPECT_FALSE(window->isHidden());
}

// A date holds one snapshot. Keeping another asks first: No leaves the old one in the file, Yes
// puts the new one in its place. The changed amount of 1 tells the two apart.
TEST_F(NetHistoryTest, ASecondSnapshotOfADateAsksBeforeReplacing)
{
    keepSnapshot(QDate(2026, 1, 31));
    changeFirstAsset(QStringLiteral("1"));
    ui.answers.push_back(MessageAnswer::No);
    keepSnapshot(QDate(2026, 1, 31));
    EXPECT_EQ(ui.messages.back().text,
              QStringLiteral("A snapshot of 1/31/2026 is kept already. Replace it?"));
    std::optional<NetWorthHistory> kept = readHistoryFile(dir + QStringLiteral("NETSAMPL.kxwh"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_NE(kept->snapshots()[0].assets[0].amount, test::fx("1")); // the first one stayed

    ui.answers.push_back(MessageAnswer::Yes);
    keepSnapshot(QDate(2026, 1, 31));
    kept = readHistoryFile(dir + QStringLiteral("NETSAMPL.kxwh"));
    ASSERT_TRUE(kept.has_value());
    // Still one snapshot: the second took the place of the first instead of being added after it.
    EXPECT_EQ(kept->size(), 1);
    EXPECT_EQ(kept->snapshots()[0].assets[0].amount, test::fx("1"));
}

// Two cases in which nothing may be kept: amounts changed since the last calculation, and a
// history file that cannot be read.
TEST_F(NetHistoryTest, UncalculatedChangesAndADamagedHistoryKeepNothing)
{
    Grid& g = window->grid(A);
    g.setFocus();
    g.collapseSelection(1, kAmountColumn);
    emit g.cellSelected(1, kAmountColumn);
    QTest::keyClicks(&g, QStringLiteral("5"));
    // No date script is queued, because the refusal must come before the date is asked for.
    click(*window, "KeepSnap");
    EXPECT_EQ(ui.messages.back().text,
              QStringLiteral("Changes made, Calculate before keeping a snapshot."));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("NETSAMPL.kxwh")));

    // Calculating removes the first obstacle, so what stops the next snapshot is the damaged file.
    click(*window, "NCalc");
    QFile damaged(dir + QStringLiteral("NETSAMPL.kxwh"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\"Tallyvane net worth history\",1\r\n3\r\n");
    damaged.close();
    keepSnapshot(QDate(2026, 1, 31));
    EXPECT_EQ(ui.messages.back().title, QStringLiteral("Loading Error"));
    EXPECT_TRUE(ui.messages.back().text.startsWith(
        QStringLiteral("The history file NETSAMPL.kxwh is damaged")));
    // The file must hold the same bytes as before. Writing a new history over it would destroy
    // whatever could still be recovered by hand.
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), QByteArray("\"Tallyvane net worth history\",1\r\n3\r\n"));
    damaged.close();

    // The statement itself still opens.
    ui.answers.push_back(MessageAnswer::No); // do not go back to save the calculated statement
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("NETSAMPL.KXW")));
    click(*window, "Loadnet");
    EXPECT_EQ(state.networth.NetFileName, QStringLiteral("NETSAMPL.KXW"));
}

// Works on two snapshots: the chart must draw both, and a deletion must wait for a Yes and then
// reach the file as well as the window.
TEST_F(NetHistoryTest, DeletingASnapshotAsksFirstAndTheTrendIsDrawn)
{
    keepSnapshot(QDate(2026, 1, 31));
    changeFirstAsset(QStringLiteral("200000"));
    keepSnapshot(QDate(2026, 6, 30));
    NetHistory* history = openHistory();
    ASSERT_NE(history, nullptr);

    click(*history, "HGraph");
    auto* graph = qApp->findChild<ChartWindow*>();
    // The chart is a separate window, so it is picked out of the top-level widgets by its type.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* c = qobject_cast<ChartWindow*>(w))
            graph = c;
    }
    ASSERT_NE(graph, nullptr);
    const ChartData& chart = graph->chart().chart();
    EXPECT_EQ(chart.kind, ChartKind::Lines);
    EXPECT_EQ(chart.labels, (QStringList{"1/31/2026", "6/30/2026"}));
    // Three lines, the first of them the net worth, with one value for each of the two snapshots.
    ASSERT_EQ(chart.series.size(), 3);
    EXPECT_EQ(chart.series[0].name, QStringLiteral("Net Worth"));
    EXPECT_EQ(chart.series[0].values.size(), 2);
    graph->close();
    EXPECT_TRUE(history->isVisible());

    // Row 0 is the heading, so row 1 selects the snapshot of January, the one the question must
    // name.
    history->listGrid().collapseSelection(1, 0);
    ui.answers.push_back(MessageAnswer::No);
    click(*history, "HDelete");
    EXPECT_EQ(ui.messages.back().text,
              QStringLiteral("Delete the snapshot of 1/31/2026? It cannot be brought back."));
    EXPECT_EQ(history->history().size(), 2);

    ui.answers.push_back(MessageAnswer::Yes);
    click(*history, "HDelete");
    EXPECT_EQ(history->history().size(), 1);
    // Read back from disk, since the count in the window alone would not show that the deletion
    // was saved. The June snapshot must be the one that remains.
    const std::optional<NetWorthHistory> kept
        = readHistoryFile(dir + QStringLiteral("NETSAMPL.kxwh"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->size(), 1);
    EXPECT_EQ(kept->snapshots()[0].date, QDate(2026, 6, 30));
}

// Snapshots need a file to lie beside, so a statement without one is saved first. The fixture is
// not used because it always loads a file; this window lives on the stack and starts with an empty
// folder.
TEST(NetHistoryUnsaved, AStatementWithoutAFileIsSavedBeforeItsFirstSnapshot)
{
    QTemporaryDir tmp;
    AppState state;
    state.desktop.rememberLastDirectory(FileKind::NetWorth, tmp.path());
    test::ScriptedInteraction ui;
    NetWorthCalc window(state, ui);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    state.networth.AssetSheet[1] = {QStringLiteral("Bank"), test::fx("100")};
    // Entered straight into the state and then calculated, because a statement with uncalculated
    // changes would be refused before the question about saving.
    window.session().calculate();

    // Queued in the order the program asks: Yes to saving, the file name, then the date of the
    // snapshot.
    ui.answers.push_back(MessageAnswer::Yes);
    ui.dialogScripts.push_back(typeFileName(QStringLiteral("MINE.KXW")));
    ui.dialogScripts.push_back(keepOn(QDate(2026, 2, 1)));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("KeepSnap")), Qt::LeftButton);
    // The question is the first message; others may follow it once the snapshot is kept, so
    // front() is read rather than back().
    EXPECT_EQ(ui.messages.front().text,
              QStringLiteral("Snapshots are kept beside the statement's file. Save the statement "
                             "first?"));
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("MINE.KXW"))));
    const std::optional<NetWorthHistory> kept
        = readHistoryFile(tmp.filePath(QStringLiteral("MINE.kxwh")));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->size(), 1);
    window.session().leave();
}

} // namespace
} // namespace tv
