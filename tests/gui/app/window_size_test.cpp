// Windows on a 1600×1200 screen (set by ctest): tables open showing every row the screen has
// room for, and their columns take up the room of a wider window.
#include "domain/state/app_state.h"
#include "gui/loans/mortgage_calc.h"
#include "gui/ui/grid.h"
#include "support/scripted_interaction.h"
#include "support/window_tour.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace tv {
namespace {

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The columns fill the grid's width: each at least its own width, together as wide as the
// grid shows or, when they need more, as their own widths add up to.
void expectColumnsFill(const Grid& grid, const std::string& where)
{
    int shown = 0;
    int own = 0;
    for (int c = 0; c < grid.columnCount(); ++c) {
        EXPECT_GE(grid.columnWidth(c), grid.naturalColumnWidth(c)) << where << " column " << c;
        shown += grid.columnWidth(c);
        own += grid.naturalColumnWidth(c);
    }
    EXPECT_EQ(shown, std::max(own, grid.viewport()->width())) << where;
}

TEST(WindowSize, TablesOpenWithEveryRowTheScreenHasRoomFor)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1600, 1200));
    QStringList yearTablesShownWhole;
    int grids = 0;
    test::WindowTour tour(
        QStringLiteral(TV_SAMPLES_DIR), [&](QWidget& window, const QString& where) {
            const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
            const bool screenHigh = window.height() + titleBar >= screenArea().height();
            for (const Grid* grid : window.findChildren<Grid*>()) {
                if (!grid->isVisibleTo(&window))
                    continue;
                ++grids;
                const std::string at = where.toStdString() + " " + grid->objectName().toStdString();
                const bool whole = grid->verticalScrollBar()->maximum() == 0;
                // A grid whose rows the window could not show takes the screen's height.
                EXPECT_TRUE(whole || screenHigh) << at;
                // 25 years and the lines below them.
                if (whole && grid->rowCount() > 26)
                    yearTablesShownWhole.append(where);
                expectColumnsFill(*grid, at);
            }
        });
    tour.run();
    EXPECT_GT(grids, 20);
    // The 25-year tables of the loan and savings calculators.
    for (const char* where : {"Canadian calculated", "Savings calculated", "HowMuch calculated"})
        EXPECT_TRUE(yearTablesShownWhole.contains(QLatin1String(where))) << where;
}

TEST(WindowSize, ColumnsShareTheRoomOfAWiderOrMaximisedWindow)
{
    AppState state;
    test::ScriptedInteraction ui;
    MortgageCalc window(state, ui);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    const Grid& grid = window.grid();
    expectColumnsFill(grid, "as opened");
    QList<int> opened;
    for (int c = 0; c < grid.columnCount(); ++c)
        opened.append(grid.columnWidth(c));

    window.resize(window.width() + 300, window.height());
    QTest::qWait(20);
    expectColumnsFill(grid, "widened");
    for (int c = 0; c < grid.columnCount(); ++c)
        EXPECT_GT(grid.columnWidth(c), opened[c]) << "every column takes a share, " << c;

    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == screenArea(); }));
    QTest::qWait(20);
    expectColumnsFill(grid, "maximised");
    EXPECT_GT(grid.columnWidth(0), opened[0] + 300 / grid.columnCount());

    // Narrower than the columns need: each has its own width, the grid scrolls.
    window.showNormal();
    window.resize(window.minimumSizeHint());
    QTest::qWait(20);
    expectColumnsFill(grid, "narrowed");
    for (int c = 0; c < grid.columnCount(); ++c)
        EXPECT_EQ(grid.columnWidth(c), grid.naturalColumnWidth(c)) << c;
}

} // namespace
} // namespace tv
