/*
 * Runs the fund chooser dialog on small made-up portfolios. One test reads the widgets without
 * showing the dialog. The parameterised suite shows it, lets each case close it by key, mouse or
 * title bar, and compares both the chosen number and the dialog code. Zero with Rejected means no
 * choice; a fund's row number, or 31 for all records, comes with Accepted.
 */
#include "gui/portfolio/fund_choose.h"

#include "domain/portfolio/portfolio_tables.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tv {
namespace {

// Fund rows start at 1, so fund 2 is row 2 with the number text " 2". The count must stay below
// kAllRecordsRow, or the last assignment overwrites a fund.
PortfolioTables withFunds(int count)
{
    PortfolioTables p;
    p.FundCount = count;
    for (int f = 1; f <= count; ++f)
        p.FundNames[f] = {QStringLiteral("Fund %1").arg(f), QStringLiteral(" %1").arg(f)};
    // This row lies outside FundCount, so a list filled from the whole table instead of the count
    // would show it.
    p.FundNames[kAllRecordsRow] = {QStringLiteral("All Records"), QStringLiteral("31")};
    return p;
}

TEST(FundChoose, ShowsTheFundsInRowOrderWithTheFirstHighlighted)
{
    const PortfolioTables p = withFunds(3);
    FundChoose dialog(p);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Fund to Display"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Fund"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3); // never the "All Records" row
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Fund 1"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Fund 3"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->buddy(), list);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("AllRec"))->text(),
              QStringLiteral("&All Records"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("Command2"))->text(),
              QStringLiteral("&Cancel"));
}

struct ChooseCase {
    const char* name;
    int funds;
    std::function<void(FundChoose&, QListWidget&)> act;
    int expected;
    int dialogResult;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would dump the struct's bytes.
void PrintTo(const ChooseCase& c, std::ostream* os)
{
    *os << c.name;
}

class FundChooseResult : public ::testing::TestWithParam<ChooseCase> { };

TEST_P(FundChooseResult, GivesChooserResult)
{
    const ChooseCase& c = GetParam();
    const PortfolioTables p = withFunds(c.funds);
    FundChoose dialog(p);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Fund"));
    c.act(dialog, *list);
    // The two results are checked apart: a dialog could close as Rejected and still hold a fund
    // number.
    EXPECT_EQ(dialog.ChooserResult(), c.expected);
    EXPECT_EQ(dialog.result(), c.dialogResult);
    EXPECT_FALSE(dialog.isVisible());
}

void click(FundChoose& d, const char* button)
{
    QTest::mouseClick(d.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FundChooseResult,
    ::testing::Values(
        ChooseCase{"EnterAtOnceChoosesFundOne", 3,
                   [](FundChoose&, QListWidget& l) { QTest::keyClick(&l, Qt::Key_Return); }, 1,
                   QDialog::Accepted},
        ChooseCase{"EnterWithNoFundsGivesZero", 0,
                   [](FundChoose&, QListWidget& l) { QTest::keyClick(&l, Qt::Key_Enter); }, 0,
                   QDialog::Rejected},
        ChooseCase{"EnterWithNothingHighlightedGivesZero", 3,
                   [](FundChoose&, QListWidget& l) {
                       // Clearing the selection leaves the current row at 0, so this case tells a
                       // highlighted fund from a merely current one.
                       l.clearSelection();
                       QTest::keyClick(&l, Qt::Key_Return);
                   },
                   0, QDialog::Rejected},
        ChooseCase{"EnterAfterMovingDownChoosesThatFund", 3,
                   [](FundChoose&, QListWidget& l) {
                       // The list opens on row 0, so two steps down reach row 2, which is fund 3.
                       QTest::keyClick(&l, Qt::Key_Down);
                       QTest::keyClick(&l, Qt::Key_Down);
                       QTest::keyClick(&l, Qt::Key_Return);
                   },
                   3, QDialog::Accepted},
        ChooseCase{"DoubleClickChoosesTheFundClicked", 3,
                   [](FundChoose&, QListWidget& l) {
                       // Item 1 is fund 2, since items count from 0 and funds from 1. The point is
                       // in viewport coordinates, so the mouse events must go to the viewport and
                       // not to the list.
                       const QPoint at = l.visualItemRect(l.item(1)).center();
                       QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, at);
                       QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, at);
                   },
                   2, QDialog::Accepted},
        ChooseCase{"AllRecordsGivesThirtyOneWhateverIsHighlighted", 3,
                   [](FundChoose& d, QListWidget& l) {
                       // Row 2 alone would give fund 3; the button has to win over it.
                       l.setCurrentRow(2);
                       click(d, "AllRec");
                   },
                   31, QDialog::Accepted},
        ChooseCase{"CancelGivesZero", 3, [](FundChoose& d, QListWidget&) { click(d, "Command2"); },
                   0, QDialog::Rejected},
        ChooseCase{"TitleBarCloseGivesZero", 3, [](FundChoose& d, QListWidget&) { d.close(); }, 0,
                   QDialog::Rejected}),
    [](const ::testing::TestParamInfo<ChooseCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace tv
