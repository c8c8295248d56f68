// Undo and redo in the record entry form and the Fund Management Menu.
#include "domain/portfolio/portfolio_file.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/portfolio/fund_record_entry_fixture.h"
#include "gui/portfolio/portfolio_history.h"
#include "support/file_dialog_script.h"

#include <QAction>
#include <QTemporaryDir>

namespace tv::test {
namespace {

// Sends the key to the window itself, so that its shortcuts are tested and not only the buttons.
void pressKeys(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window, key, modifiers);
}

// Adds an undo history to the record entry fixture. The tests fill the portfolio before the form
// opens, and that content is the state the last undo returns to.
class RecordEntryUndoTest : public FundRecordEntryTest {
protected:
    void openWithHistory()
    {
        // The form has to exist before the history can be attached to it.
        open();
        form->attachHistory(history);
    }
    QByteArray bytes() const { return portfolioFileBytes(state.portfolio, state.dates); }

    // Bound to the portfolio in the base class's state, which is constructed before this member.
    PortfolioHistory history{state.portfolio};
};

TEST_F(RecordEntryUndoTest, CtrlZAfterDeleteRecordBringsTheRecordBackInItsPlace)
{
    addFund(QStringLiteral("Alpha"));
    addFund(QStringLiteral("Beta"));
    // The funds alternate on purpose. Rows 1 and 4 belong to Beta and rows 2 and 3 to Alpha, so a
    // record's number within its fund differs from its row in the portfolio.
    addRecord(2, TransactionCode::B, {2023, 1, 1}, "4", "1");
    addRecord(1, TransactionCode::B, {2024, 1, 1}, "3", "1");
    addRecord(1, TransactionCode::B, {2024, 5, 1}, "1", "1");
    addRecord(2, TransactionCode::B, {2024, 3, 1}, "2", "1");
    const QByteArray start = bytes();
    openWithHistory();
    chooseFund(1);
    click("NextRec"); // Alpha's second record, row 3
    ASSERT_EQ(text("InPrice"), QStringLiteral("$1.0000"));
    ui.answers.push_back(MessageAnswer::Ok);
    click("DelRec");
    ASSERT_EQ(state.portfolio.RecordCount, 3);
    ASSERT_EQ(state.portfolio.FileChanged, 1);
    // The text counts within the fund: row 3 of the portfolio is Alpha's record 2.
    EXPECT_EQ(w<QPushButton>("UndoBut")->toolTip(), QStringLiteral("Undo delete record 2"));
    EXPECT_TRUE(w<QPushButton>("UndoBut")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("RedoBut")->isEnabled());

    pressKeys(form.get(), Qt::Key_Z, Qt::ControlModifier);
    // Equal bytes show that the record went back to row 3, between its old neighbours, and was not
    // appended at the end.
    EXPECT_EQ(bytes(), start);
    EXPECT_EQ(state.portfolio.FileChanged, 0); // back at the state the portfolio came in
    EXPECT_EQ(w<QComboBox>("Funds")->currentIndex(), 0);
    EXPECT_EQ(text("InPrice"), QStringLiteral("$1.0000")); // the record is shown again
    EXPECT_EQ(text("RecordNumber"), QStringLiteral(" 2"));
    // The session works with the portfolio row, 3, while the form shows the number within the
    // fund, 2.
    EXPECT_EQ(form->session().currentRecord(), 3);
    EXPECT_EQ(w<QPushButton>("RedoBut")->toolTip(), QStringLiteral("Redo delete record 2"));

    // Both redo keys make the delete again.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // The first round presses Ctrl+Shift+Z and the second Ctrl+Y.
        pressKeys(form.get(), modifiers & Qt::ShiftModifier ? Qt::Key_Z : Qt::Key_Y, modifiers);
        EXPECT_EQ(state.portfolio.RecordCount, 3);
        EXPECT_EQ(state.portfolio.FileChanged, 1);
        EXPECT_EQ(text("InPrice"), QStringLiteral("$3.0000")); // the fund's first record
        // Undoing again puts the record back, so the second round starts from the same state as
        // the first.
        click("UndoBut");
        EXPECT_EQ(bytes(), start);
    }
    // Redoing the delete does not ask again. Only the first click on DelRec put up a question.
    EXPECT_EQ(messageTexts().size(), 1); // only the question before deleting
}

TEST_F(RecordEntryUndoTest, UndoWaitsWhileARecordIsBeingEnteredAndThenTakesBackTheSave)
{
    addFund(QStringLiteral("Alpha"));
    openWithHistory();
    chooseFund(1); // no records: straight into adding
    ASSERT_TRUE(form->isEntering());
    typeEnter("InTrans", QStringLiteral("B"));
    typeEnter("InDate", QStringLiteral("3/1/2024"));
    typeEnter("InPrice", QStringLiteral("2"));
    typeEnter("InNumber", QStringLiteral("5"));
    EXPECT_FALSE(w<QPushButton>("UndoBut")->isVisible()); // hidden with the toolbar
    // AddaRec depends on the form's state: here it stores the record being entered, and the next
    // click, with no entry open, begins a new one.
    click("AddaRec");
    ASSERT_EQ(state.portfolio.RecordCount, 1);
    ASSERT_FALSE(form->isEntering());

    click("AddaRec"); // a second record is begun and Ctrl+Z reaches no stored record
    ASSERT_TRUE(form->isEntering());
    QAction* undo = form->findChild<QAction*>(QStringLiteral("undoAction"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    pressKeys(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.portfolio.RecordCount, 1);
    // The answer to the refusal has to be queued before the click that brings it up.
    ui.answers.push_back(MessageAnswer::Ok);
    click("AddaRec"); // nothing typed: refused, and the entry ends
    ASSERT_FALSE(form->isEntering());

    // The refused entry left no step of its own, so the stored record is still the next thing to
    // undo.
    EXPECT_EQ(w<QPushButton>("UndoBut")->toolTip(), QStringLiteral("Undo add record 1"));
    click("UndoBut");
    EXPECT_EQ(state.portfolio.RecordCount, 0);
    // The fund stays, because it was added before the history was attached.
    EXPECT_EQ(state.portfolio.FundCount, 1);
    EXPECT_EQ(text("InTrans"), QString());
    // The fund is empty again, but undo does not start a new entry, unlike choosing the empty fund
    // at the beginning.
    EXPECT_FALSE(form->isEntering());
}

TEST_F(RecordEntryUndoTest, UndoingANewFundTakesItOffTheList)
{
    addFund(QStringLiteral("Alpha"));
    addRecord(1, TransactionCode::B, {2024, 1, 1}, "3", "1");
    openWithHistory();
    ui.dialogScripts.push_back([](QDialog& d) {
        d.findChild<QLineEdit*>()->setText(QStringLiteral("Gamma"));
        d.accept();
    });
    click("createfund");
    ASSERT_EQ(state.portfolio.FundCount, 2);
    // Creating a fund leads straight into entering its first record. That entry is ended here, as
    // undo waits while one is open.
    ui.answers.push_back(MessageAnswer::Ok);
    click("AddaRec"); // the new fund's first record is left untyped
    ASSERT_FALSE(form->isEntering());
    EXPECT_EQ(w<QPushButton>("UndoBut")->toolTip(), QStringLiteral("Undo add fund Gamma"));

    click("UndoBut");
    EXPECT_EQ(state.portfolio.FundCount, 1);
    EXPECT_EQ(w<QComboBox>("Funds")->count(), 1);
    click("RedoBut");
    EXPECT_EQ(w<QComboBox>("Funds")->count(), 2);
    // Redo also selects the fund it brings back.
    EXPECT_EQ(w<QComboBox>("Funds")->currentText(), QStringLiteral("Gamma"));
}

class FundMenuUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        state.dates = ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
        // The test types the bare name undo.kxs, so the last used folder is set to the temporary
        // one.
        state.desktop.rememberLastDirectory(FileKind::Portfolio, m_tmp.path());
        menu = std::make_unique<FundMenu>(state, ui);
        menu->show();
        // Qt delivers a window's shortcuts only while that window is active, so Ctrl+Z and Ctrl+Y
        // depend on this wait.
        QApplication::setActiveWindow(menu.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
        PortfolioTables& p = state.portfolio;
        p.FundNames[1] = {QStringLiteral("Beta"), fundNumberText(1)};
        p.FundNames[2] = {QStringLiteral("Alpha"), fundNumberText(2)};
        p.FundCount = 2;
        // Beta with the later date comes before Alpha with the earlier one, which gives the sort
        // something to change.
        for (const auto& [fund, date] : {std::pair{1, QDate(2024, 3, 1)}, {2, QDate(2024, 1, 1)}}) {
            // addRecord() is passed only the fund, code and date. The amounts are set in
            // EntryValues before each call and cleared after the loop.
            p.EntryValues = {Fixed(), fx("2"), fx("10"), Fixed(), Fixed()};
            tv::addRecord(p, fund, TransactionCode::B, date);
        }
        p.EntryValues = {};
    }
    void click(const char* name)
    {
        QTest::mouseClick(menu->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    QTemporaryDir m_tmp;
    AppState state;
    ScriptedInteraction ui;
    std::unique_ptr<FundMenu> menu;
};

TEST_F(FundMenuUndoTest, UndoingASortPastTheSaveMarksTheFileChangedAndRedoingReturnsToIt)
{
    const QByteArray unsorted = portfolioFileBytes(state.portfolio, state.dates);
    click("SortRec");
    const QByteArray sorted = portfolioFileBytes(state.portfolio, state.dates);
    // If the sort changed nothing, the comparisons after undo and redo could not tell the two
    // states apart.
    ASSERT_NE(sorted, unsorted);
    ui.dialogScripts.push_back(test::typeFileName(QStringLiteral("undo.kxs")));
    click("SaveFile");
    // The save comes after the sort, so the sorted state is the one that counts as unchanged from
    // here on.
    ASSERT_EQ(state.portfolio.FileChanged, 0);

    pressKeys(menu.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(portfolioFileBytes(state.portfolio, state.dates), unsorted);
    EXPECT_EQ(state.portfolio.FileChanged, 1); // undone past the save
    pressKeys(menu.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(portfolioFileBytes(state.portfolio, state.dates), sorted);
    EXPECT_EQ(state.portfolio.FileChanged, 0); // back at the save

    // The stack outlives the record entry form, and opening a file empties it.
    click("Editrec");
    ASSERT_NE(menu->recordEntry(), nullptr);
    // The form shows the step made in the menu, so both work on the same history.
    EXPECT_EQ(menu->recordEntry()->findChild<QPushButton*>(QStringLiteral("UndoBut"))->toolTip(),
              QStringLiteral("Undo sort records"));
    menu->recordEntry()->close();
    EXPECT_TRUE(menu->history().stack().canUndo());
    ui.dialogScripts.push_back(test::typeFileName(QStringLiteral("undo.kxs")));
    click("Loadfile");
    // The loaded file holds the same two records, so the emptied stack comes from opening it and
    // not from a change in content.
    EXPECT_EQ(state.portfolio.RecordCount, 2);
    EXPECT_FALSE(menu->history().stack().canUndo());
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
} // namespace tv::test
