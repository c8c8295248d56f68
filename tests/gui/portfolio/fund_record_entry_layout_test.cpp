/*
 * These tests drive the entry form where key presses, focus, stored figures and widget positions
 * meet. Some bring a code or figure in by an unusual way, such as a paste, an access key or a save
 * while another window is active, and check that the form still commits, resets or hides what it
 * should. The others compare geometry: cells that hide, help lines beside their cells, and the Tab
 * order. Most choose a fund first, since that is what shows a record or starts an entry.
 */
#include "gui/portfolio/fund_record_entry_fixture.h"

namespace tv {
namespace {

using test::FundRecordEntryTest;
using test::fx;
using test::kSaleRefused;
using test::kThousand;

// Choosing the fund loads 2, 10 and 5 into the entry figures. A paste brings in the code without a
// letter key, so unless the paste resets them too, the save would store those figures although the
// cells are empty.
TEST_F(FundRecordEntryTest, APastedCodeStoresNoFigureTheCellsDoNotShow)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::B, {2024, 2, 1}, "2", "10", "5");
    open();
    chooseFund(1); // the shown record's figures are the entry figures now
    click("AddaRec");
    QApplication::clipboard()->setText(QStringLiteral("B"));
    QTest::keyClick(cell("InTrans"), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(text("InTrans"), QStringLiteral("B"));
    EXPECT_FALSE(cell("InCashDiv")->isVisible());
    typeEnter("InDate", QStringLiteral("3/14/2024"));
    click("AddaRec");
    ASSERT_EQ(ui.messages.size(), 1); // empty price and shares: no record
    EXPECT_EQ(ui.messages[0].text, kSaleRefused);
    EXPECT_EQ(state.portfolio.RecordCount, 1);
}

// The 30 is typed without Enter and the access key leaves the focus in the cell, so the save
// itself has to commit the figure. A cash fee's book value is its commission, hence 30 in both
// columns.
TEST_F(FundRecordEntryTest, AnAccessKeyCommitsTheFigureBeingTyped)
{
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    typeEnter("InTrans", QStringLiteral("F"));
    typeEnter("InDate", QStringLiteral("1/2/2024"));
    cell("InComm")->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(cell("InComm"), QStringLiteral("30"));
    // A mnemonic shows the button going down and clicks it a moment later.
    QTest::keyClick(cell("InComm"), Qt::Key_S, Qt::AltModifier); // "&Save Record"
    QTRY_COMPARE(state.portfolio.RecordCount, 1);
    EXPECT_TRUE(ui.messages.isEmpty()) << messageTexts().join(u'|').toStdString();
    EXPECT_EQ(figure(1, RecordColumn::Commission), QStringLiteral("30"));
    EXPECT_EQ(figure(1, RecordColumn::BookValue), QStringLiteral("30"));
}

TEST_F(FundRecordEntryTest, AFigureTooLargeIsRefusedAndKeptForCorrecting)
{
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    typeEnter("InTrans", QStringLiteral("B"));
    typeEnter("InDate", QStringLiteral("3/14/2024"));
    // A figure that cannot be held stays as typed instead of being shown as currency, and the
    // entry goes on to the next cell. The refusal comes with the save.
    typeEnter("InPrice", QStringLiteral("99999999999999999999"));
    EXPECT_EQ(text("InPrice"), QStringLiteral("99999999999999999999"));
    typeEnter("InNumber", QStringLiteral("10"));
    click("AddaRec");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Entry Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Record not saved. A figure is too large."));
    EXPECT_TRUE(form->isEntering());
    EXPECT_TRUE(cell("InPrice")->hasFocus());
    EXPECT_EQ(text("InPrice"), QStringLiteral("99999999999999999999"));
    EXPECT_EQ(state.portfolio.RecordCount, 0);
    // The refusal leaves the price ready to be replaced: the 2 takes the place of the twenty
    // digits. Added to them, it would be refused a second time.
    QTest::keyClicks(cell("InPrice"), QStringLiteral("2"));
    click("AddaRec");
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(state.portfolio.RecordCount, 1);
}

TEST_F(FundRecordEntryTest, TheLegendGoesWhenTheTypeCellIsLeftByAnyPath)
{
    addFund(QStringLiteral("Alpha"));
    open();
    chooseFund(1);
    ASSERT_TRUE(w("Label11")->isVisible());
    QTest::keyClicks(cell("InTrans"), QStringLiteral("S"));
    // Another window active meanwhile, as a message box is: no focus event reaches the form.
    QWidget other;
    // Without a focus event the form cannot rely on the type cell being left, so the save has to
    // hide the legend and restore the shorter caption itself.
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    click("AddaRec"); // refused: no date
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Record not saved. Must have a date."));
    EXPECT_FALSE(w("Label11")->isVisible());
    EXPECT_EQ(text("Label9"), QStringLiteral(" Transaction Type."));
}

TEST_F(FundRecordEntryTest, TheFormKeepsOneLayoutWhateverTheCellsShow)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::B, {2024, 2, 1}, "2", "10", "5");
    open();
    const char* watched[] = {"InTrans", "InDate",  "InPrice", "InNumber", "InComm", "InCashDiv",
                             "AddaRec", "Label12", "Label11", "TxtBox",   "NextRec"};
    // A hidden widget keeps its geometry, so hidden cells can be compared as well. A layout that
    // closed the gap of a hidden cell would move its neighbours and fail the comparison.
    const auto geometries = [&] {
        std::vector<QRect> g;
        for (const char* name : watched)
            g.push_back(w(name)->geometry());
        return g;
    };
    const QSize size = form->size();
    const std::vector<QRect> idle = geometries();
    chooseFund(1);
    click("AddaRec"); // the legend shows
    ASSERT_TRUE(w("Label11")->isVisible());
    EXPECT_EQ(geometries(), idle);
    QTest::keyClicks(cell("InTrans"), QStringLiteral("c")); // price, shares and commission hide
    EXPECT_FALSE(cell("InPrice")->isVisible());
    EXPECT_FALSE(w("Label3")->isVisible()); // with their labels
    EXPECT_FALSE(w("Label5")->isVisible());
    EXPECT_TRUE(w("Label6")->isVisible());
    EXPECT_EQ(geometries(), idle);
    EXPECT_EQ(form->size(), size);
}

TEST_F(FundRecordEntryTest, CorrectingStartsInTheDateCell)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::C, {2024, 2, 1}, "0", "0", "0", "40");
    open();
    chooseFund(1);
    click("Correctrec");
    EXPECT_TRUE(cell("InDate")->hasFocus());
    // End drops the selection, so Backspace takes just the last digit of the year: 2024 becomes
    // 2025 once the 5 is typed.
    QTest::keyClick(cell("InDate"), Qt::Key_End);
    QTest::keyClick(cell("InDate"), Qt::Key_Backspace);
    QTest::keyClicks(cell("InDate"), QStringLiteral("5"));
    EXPECT_EQ(ui.beeps, 0);
    click("AddaRec");
    EXPECT_TRUE(ui.messages.isEmpty()) << messageTexts().join(u'|').toStdString();
    EXPECT_EQ(state.portfolio.RecordInfo[1].date.date, QDate(2025, 2, 1));
}

TEST_F(FundRecordEntryTest, PagingTheHelpPutsEverySampleValueBesideItsCell)
{
    open();
    auto* help = w<QTextEdit>("TxtBox");
    help->setFocus();
    // The help line of each cell within a sample block (Entry Help lines up B S C D F U).
    const std::pair<int, const char*> cellLines[]
        = {{3, "InTrans"},   {5, "InDate"},  {7, "InPrice"},
           {10, "InNumber"}, {12, "InComm"}, {14, "InCashDiv"}};
    int blocks = 0;
    for (QTextBlock title = help->document()->begin(); title.isValid(); title = title.next()) {
        if (!title.text().startsWith(u" Shows data entry"))
            continue;
        ++blocks;
        SCOPED_TRACE(title.text().toStdString());
        QTextCursor at(title);
        // Pages down until the block's title is near the top of the view. With a viewport 360
        // high, the title must end between 0 and 19; a page that overshoots gives a negative top
        // and fails below. The limit of 40 presses ends the loop if the title is not reached.
        for (int presses = 0;
             presses < 40 && help->cursorRect(at).top() > help->viewport()->height() / 18;
             ++presses)
            QTest::keyClick(help, Qt::Key_PageDown);
        ASSERT_GE(help->cursorRect(at).top(), 0);
        ASSERT_LT(help->cursorRect(at).top(), help->viewport()->height() / 18);
        int checked = 0;
        for (const auto& [line, cellName] : cellLines) {
            QTextBlock sample = title;
            for (int i = 0; i < line; ++i)
                sample = sample.next();
            // A blank sample line means that this transaction type does not use the cell, so there
            // is nothing to line up.
            if (sample.text().trimmed().isEmpty())
                continue;
            const QPoint middle = help->viewport()->mapTo(
                form.get(), help->cursorRect(QTextCursor(sample)).center());
            // Both positions are mapped to the form, because the help text and the cells have
            // different parents.
            const QRect box(w(cellName)->mapTo(form.get(), QPoint(0, 0)), w(cellName)->size());
            EXPECT_TRUE(middle.y() > box.top() && middle.y() < box.bottom())
                << cellName << " " << sample.text().toStdString() << " at " << middle.y()
                << ", cell " << box.top() << "-" << box.bottom();
            ++checked;
        }
        // A sample has at least a type, a date and one figure; fewer matches mean that the line
        // offsets no longer fit the help text.
        EXPECT_GE(checked, 3);
    }
    // One block for each of the six codes. Without this count, a changed title would skip the
    // checks and still pass.
    EXPECT_EQ(blocks, 6);
}

TEST_F(FundRecordEntryTest, TabFollowsTheScreen)
{
    open();
    const QStringList expected = {"Funds",      "InTrans",   "InDate",  "InPrice", "InNumber",
                                  "InComm",     "InCashDiv", "AddaRec", "TxtBox",  "Correctrec",
                                  "createfund", "PrevRec",   "ExBut",   "DelRec",  "NextRec"};
    QStringList chain;
    QWidget* widget = w("Funds");
    // The focus chain is a ring that also holds widgets Tab does not stop at, so it is filtered by
    // name and followed until it comes back to its start.
    do {
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != w("Funds"));
    EXPECT_EQ(chain, expected);
    int x = -1;
    for (const char* name : {"Correctrec", "createfund", "PrevRec", "ExBut", "DelRec", "NextRec"}) {
        EXPECT_GT(w(name)->x(), x) << name; // the toolbar reads left to right in Tab order
        x = w(name)->x();
    }
}

} // namespace
} // namespace tv
