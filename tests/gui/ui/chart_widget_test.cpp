/*
 * Tests the charts in two ways: by painting them into an image and counting or sampling pixels,
 * and by asking the layout functions where bars, slices, labels and legend entries go. The render
 * helper paints a whole chart, and onCanvas lends a canvas to a layout call. Some tests join the
 * two, taking a position from the layout and reading the pixel there, which works because both are
 * given the same chart and the same size. The last test checks that the widget shows the same
 * picture as paintChart.
 */
#include "gui/ui/chart_widget.h"

#include "gui/ui/chart_bars.h"
#include "gui/ui/chart_canvas.h"
#include "gui/ui/chart_lines.h"
#include "gui/ui/chart_pie.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace tv {
namespace {

// The colour that a point's bar or slice has in a colour chart, used below to find that point's
// pixels in a painted image.
QRgb colourOf(int point)
{
    return chart::pointFill(point, false).colour.rgb();
}

// Paints a chart into a fresh image. The image starts black, so a part the chart leaves unpainted
// stays black and can be told from a painted white background.
QImage render(const ChartData& chart, bool monochrome, QSize size = {640, 420})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintChart(painter, QRectF(image.rect()), chart, monochrome);
    return image;
}

// Compares red, green and blue and drops the top byte. A pixel read from the image has 0xff there,
// so white comes back as 0xffffffff and would not equal the plain 0xffffff that a test passes in.
bool sameColour(QRgb a, QRgb b)
{
    return (a & 0xffffff) == (b & 0xffffff);
}

// Rows and count of the pixels painted exactly in one colour.
struct Extent {
    // The limits start at values that the first matching pixel replaces. With no match the count
    // stays 0 and top lies far below bottom, so a caller has to check the count before it takes a
    // height from the two.
    int top = std::numeric_limits<int>::max();
    int bottom = -1;
    int left = std::numeric_limits<int>::max();
    int count = 0;
};
// Scans the whole image for one exact colour. Pixels where that colour is blended with a neighbour
// do not match, so an extent can come out slightly smaller than the shape, and the tests that
// measure with it allow a few pixels.
Extent extentOf(const QImage& image, QRgb colour)
{
    Extent e;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (sameColour(image.pixel(x, y), colour)) {
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                e.left = std::min(e.left, x);
                ++e.count;
            }
    return e;
}

// Counts the pixels whose red, green and blue are not all equal. Black, white and the greys
// between them have equal parts, so a picture in greys alone gives 0.
int colouredPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                ++n;
        }
    return n;
}

// Eight points with one loss among them, so the charts drawn from it also have to cope with a
// value below zero.
const ChartData kFunds{.title = QStringLiteral("Current Value "),
                       .axisTitle = QStringLiteral("Gain %"),
                       .labels
                       = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                          QStringLiteral("Delta"), QStringLiteral("Epsilon"),
                          QStringLiteral("Zeta"), QStringLiteral("Eta"), QStringLiteral("Theta")},
                       .values = {20, -5, 12, 3, 8, 1, 4, 6},
                       .kind = ChartKind::FlatBar};

TEST(ChartWidget, MonochromePaintsGreyOnlyAndColourPaintsColour)
{
    // The empty braces stand for the ChartKind whose value is zero, the one a value-initialised
    // kind has.
    for (ChartKind kind : {ChartKind::FlatBar, ChartKind::Bar3D, ChartKind::Pie3D, {}}) {
        SCOPED_TRACE(int(kind));
        ChartData chart = kFunds;
        chart.kind = kind;
        EXPECT_EQ(colouredPixels(render(chart, true)), 0);
        // The image has 640 x 420 = 268800 pixels, so 5000 is just under two per cent of it: more
        // than a few stray coloured pixels, yet far below what filled bars or slices cover.
        EXPECT_GT(colouredPixels(render(chart, false)), 5000);
    }
}

TEST(ChartWidget, BarHeightsFollowTheValuesAndNegativeBarsHangBelowZero)
{
    for (ChartKind kind : {ChartKind::FlatBar, ChartKind::Bar3D, {}}) {
        SCOPED_TRACE(int(kind));
        ChartData chart{.title = QStringLiteral("Gains"),
                        .labels
                        = {QStringLiteral("up"), QStringLiteral("down"), QStringLiteral("double")},
                        .values = {10, -10, 20},
                        .kind = kind};
        const QImage image = render(chart, false);
        // Each bar is found by its own fill colour, so the three points must have different
        // colours for the extents to be those of single bars.
        const Extent up = extentOf(image, colourOf(0));
        const Extent down = extentOf(image, colourOf(1));
        ASSERT_GT(up.count, 0);
        ASSERT_GT(down.count, 0);
        // The negative bar starts where the positive bars end: the zero line.
        EXPECT_LE(up.bottom, down.top);
        EXPECT_GT(down.left, up.left);
        // The bar of 20 is twice as tall as the bar of 10, and the bar of -10 as tall as 10.
        const Extent twenty = extentOf(image, colourOf(2));
        // Heights are taken as the last row minus the first, one less than the number of rows. The
        // same is done for all three bars, so the small difference is covered by the tolerances.
        const double ten = up.bottom - up.top;
        EXPECT_NEAR(down.bottom - down.top, ten, 3.0);
        EXPECT_NEAR(twenty.bottom - twenty.top, 2 * ten, 4.0);
    }
}

TEST(ChartWidget, PieSlicesShareTheCircleByValue)
{
    const ChartData chart{
        .title = QStringLiteral("Distribution"),
        .axisTitle = QStringLiteral("Value $"),
        .labels = {QStringLiteral("Three"), QStringLiteral("One"), QStringLiteral("Nothing")},
        .values = {3000, 1000, 0},
        .kind = ChartKind::Pie3D};
    // Of the total of 4000, the first slice holds three quarters and the second one quarter, so
    // their pixel counts should stand at about 3 to 1. The third value is 0 and takes no share.
    // The tolerance of 0.3 leaves room for pixels at the borders.
    const QImage image = render(chart, false);
    const double three = extentOf(image, colourOf(0)).count;
    const double one = extentOf(image, colourOf(1)).count;
    ASSERT_GT(one, 0);
    EXPECT_NEAR(three / one, 3.0, 0.3);
}

TEST(ChartWidget, OddFiguresPaintWithoutColourLeaks)
{
    // No points, all zero, and figures that are not numbers still give a picture.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The charts are filled in by position: title, axis title, labels, values and kind, then one
    // more member left empty. A change in the order of ChartData's members has to be followed
    // here.
    const QList<ChartData> charts = {
        {QStringLiteral("Empty"), {}, {}, {}, ChartKind::FlatBar, {}},
        {QStringLiteral("Zeros"), {}, {QString(), QString()}, {0, 0}, ChartKind::Pie3D, {}},
        {QStringLiteral("Odd"),
         {},
         {QStringLiteral("a"), QStringLiteral("b")},
         {nan, inf},
         ChartKind::Bar3D,
         {}},
    };
    for (const ChartData& chart : charts) {
        SCOPED_TRACE(chart.title.toStdString());
        const QImage image = render(chart, true, {320, 210});
        EXPECT_EQ(colouredPixels(image), 0);
        EXPECT_TRUE(sameColour(image.pixel(2, 2), 0xffffff)); // the background is painted
    }
}

// Calls f with a canvas of the given size for the chart.
template <class F> auto onCanvas(const ChartData& chart, QSize size, F f)
{
    // The image is not cleared, since the callers want measurements and not a picture. Canvas and
    // painter end with this call, so f should return a layout or a number of its own and nothing
    // that refers to the canvas.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const chart::Canvas canvas(painter, QRectF(image.rect()), chart, false);
    return f(canvas);
}

// Three sizes of the same shape, the second twice and the third three times the first, so a layout
// is tried both cramped and roomy.
const QList<QSize> kSizes = {{320, 210}, {640, 420}, {960, 630}};

TEST(ChartFills, ThirtyPointsEachHaveAFillOfTheirOwn)
{
    // The inner loop starts after i, so a pair is compared once and a fill is never compared with
    // itself.
    for (int i = 0; i < chart::kDistinctFills; ++i)
        for (int j = i + 1; j < chart::kDistinctFills; ++j) {
            SCOPED_TRACE(testing::Message() << "points " << i << " and " << j);
            const QColor a = chart::pointFill(i, false).colour;
            const QColor b = chart::pointFill(j, false).colour;
            // Far enough apart in RGB to tell at a glance.
            EXPECT_GE(std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue()),
                      40.0);
            // In monochrome the whole fills are compared and not just their colours, so it does
            // not matter which part of the fill tells two points apart.
            EXPECT_NE(chart::pointFill(i, true), chart::pointFill(j, true));
        }
}

TEST(ChartFills, EachBarAndSliceIsPaintedInItsPointsFill)
{
    ChartData chart{.title = QStringLiteral("Thirty"), .kind = ChartKind::FlatBar};
    // The values start at 10 and not at 0, so that the first bar too has a height and the centre
    // of its front lies inside its fill.
    for (int i = 0; i < chart::kDistinctFills; ++i) {
        chart.labels << QStringLiteral("F%1").arg(i + 1);
        chart.values << 10 + i;
    }
    const QImage bars = render(chart, false, {960, 630});
    // Laid out at the size the image was painted at; with any other size the bar centres would
    // point at the wrong pixels.
    const chart::BarLayout layout = onCanvas(chart, {960, 630}, [](const chart::Canvas& c) {
        return chart::layoutBars(c, c.belowTitle(), false);
    });
    // Stops here when a bar is missing, because the loop below indexes the bars by point number.
    ASSERT_EQ(layout.bars.size(), chart::kDistinctFills);
    for (int i = 0; i < chart::kDistinctFills; ++i)
        EXPECT_TRUE(sameColour(bars.pixel(layout.bars[i].front.center().toPoint()), colourOf(i)))
            << "bar " << i;

    chart.kind = ChartKind::Pie3D;
    const QImage pie = render(chart, false, {960, 630});
    for (int i = 0; i < chart::kDistinctFills; ++i)
        EXPECT_GT(extentOf(pie, colourOf(i)).count, 0) << "slice " << i;
}

// A balance year by year: every bar, flat or 3D, in colour or not, has the first point's fill.
TEST(ChartFills, OneSeriesPaintsEveryBarInOneFill)
{
    ChartData chart{.title = QStringLiteral("Balance"), .oneSeries = true};
    // The balance falls from 25000 in year 1 to 1000 in year 25. It never reaches 0, so all the
    // bars have a front whose centre can be sampled.
    for (int y = 1; y <= 25; ++y) {
        chart.labels << QString::number(y);
        chart.values << 1000.0 * (26 - y);
    }
    for (ChartKind kind : {ChartKind::FlatBar, ChartKind::Bar3D})
        for (bool monochrome : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", mono " << monochrome);
            chart.kind = kind;
            const QImage image = render(chart, monochrome, {960, 630});
            const chart::BarLayout layout
                = onCanvas(chart, {960, 630}, [&](const chart::Canvas& c) {
                      return chart::layoutBars(c, c.belowTitle(), kind == ChartKind::Bar3D);
                  });
            ASSERT_EQ(layout.bars.size(), 25);
            // The expected fill is that of point 0 for all 25 bars; without oneSeries the later
            // bars would take the fills of their own points.
            const QRgb fill = chart::pointFill(0, monochrome).colour.rgb();
            for (int i = 0; i < layout.bars.size(); ++i)
                EXPECT_TRUE(sameColour(image.pixel(layout.bars[i].front.center().toPoint()), fill))
                    << "bar " << i;
        }
}

// The title under the labels is written inside the chart, in the room kept for it at the foot,
// where nothing else is written.
TEST(ChartWidget, TheHorizontalAxisTitleIsWrittenUnderTheLabels)
{
    // How wide a run the dark pixels at the foot cover; 0 when there are none.
    const auto darkWidthAtTheFoot = [](const ChartData& chart, QSize size) {
        const QImage image = render(chart, false, size);
        // The room kept for the title and the margin under it.
        const double room = onCanvas(chart, size, [](const chart::Canvas& c) {
            return c.categoryTitleRoom() + c.area().bottom() - c.belowTitle().bottom();
        });
        int left = image.width(), right = -1;
        // The room is rounded down, so the scan never starts above the strip, where a label could
        // be met. A room of 20.7 gives the lowest 20 rows.
        for (int y = image.height() - int(std::floor(room)); y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // With no dark pixel, left is still the image width and right is -1, which in an image 640
        // wide gives -640; the maximum turns that into 0.
        return std::max(0, right - left + 1);
    };
    ChartData chart{.title = QStringLiteral("Balance"), .axisTitle = QStringLiteral("Balance $")};
    for (int y = 0; y <= 12; ++y) {
        chart.labels << QString::number(y);
        chart.values << 500.0 * (12 - y);
    }
    // The same figures are also given as a series, since the loop below goes through the two bar
    // kinds and the line kind.
    chart.series = {{QStringLiteral("Plan"), chart.values}};
    for (ChartKind kind : {ChartKind::FlatBar, ChartKind::Bar3D, ChartKind::Lines})
        for (QSize size : kSizes) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", width " << size.width());
            chart.kind = kind;
            // Has to be cleared on each round, because the round before left "Year" in the chart.
            chart.categoryTitle.clear();
            EXPECT_EQ(darkWidthAtTheFoot(chart, size), 0); // the year labels stay above
            chart.categoryTitle = QStringLiteral("Year");
            const double titleWidth = onCanvas(chart, size, [&](const chart::Canvas& c) {
                return c.metrics(c.axisTitleFont()).horizontalAdvance(chart.categoryTitle);
            });
            const int width = darkWidthAtTheFoot(chart, size);
            // The dark pixels can cover less than the measured text width, as letters have thin
            // edges and space beside them; half the width is enough to show that the title was
            // written.
            EXPECT_GT(width, titleWidth / 2);
            EXPECT_LE(width, titleWidth + 2); // the title alone, no label beside it
        }
}

// The 3D floor lies at zero: a negative bar hangs below it, the back wall shows beneath it, and
// the floor's back edge is the only zero line on the wall.
TEST(ChartBars, The3DFloorStandsAtZeroWithNoSecondZeroLineOnTheBackWall)
{
    const ChartData chart{.title = QStringLiteral("Current Value "),
                          .axisTitle = QStringLiteral("Gain %"),
                          .labels = {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                     QStringLiteral("Gamma"), QStringLiteral("Delta")},
                          .values = {12, -18, 6, -4},
                          .kind = ChartKind::Bar3D};
    const QImage image = render(chart, false);
    const chart::BarLayout layout = onCanvas(chart, {640, 420}, [](const chart::Canvas& c) {
        return chart::layoutBars(c, c.belowTitle(), true);
    });
    ASSERT_EQ(layout.bars.size(), 4);
    // The axis must reach below zero, or there would be no back wall under the floor to look at.
    ASSERT_LT(layout.axis.low, 0);
    // The floor runs from its front edge at the row of zero up to its back edge, higher in the
    // picture by the depth. Half a depth above zero is therefore floor, and half a depth below it
    // is back wall.
    const double zero = layout.y(0);
    const double d = layout.depth;
    ASSERT_GT(d, 6);
    for (int i = 0; i + 1 < layout.bars.size(); ++i) {
        SCOPED_TRACE(i);
        // Between two bars, clear of both.
        const double left = layout.bars[i].front.right() + layout.barDepth;
        const double right = layout.bars[i + 1].front.left();
        ASSERT_GT(right - left, 6);
        const int x = int(std::lround((left + right) / 2));
        EXPECT_TRUE(
            sameColour(image.pixel(x, int(std::lround(zero - d / 2))), chart::kFloor.rgb()));
        EXPECT_TRUE(
            sameColour(image.pixel(x, int(std::lround(zero + d / 2))), chart::kBackWall.rgb()));
        // Looks at five rows around the floor's back edge. With zero at 250.4 and a depth of 20
        // these are rows 228 to 232, and all of them must be clearly lighter than an axis line.
        for (int y = int(zero - d) - 2; y <= int(zero - d) + 2; ++y)
            EXPECT_GT(qGray(image.pixel(x, y)), qGray(chart::kAxisLine.rgb()) + 60) << "row " << y;
    }
}

// The bar values of a chart with a large negative bar, in every kind and size.
TEST(ChartBars, ValueLabelsStayInsideThePlotAboveTheCategoryLabels)
{
    // The cases put the longest negative bar in the middle, first and third; the last also has
    // -0.2, a bar with almost no height beside one of -19.9.
    const QList<QList<double>> cases = {{8.2, -9.6, 4.1}, {-10, 3}, {5, -0.2, -19.9, 12}};
    for (const QList<double>& values : cases)
        for (ChartKind kind : {ChartKind::FlatBar, ChartKind::Bar3D, {}})
            for (QSize size : kSizes) {
                SCOPED_TRACE(testing::Message() << values.size() << " bars, kind " << int(kind)
                                                << ", width " << size.width());
                ChartData chart{.title = QStringLiteral("Current Value "),
                                .axisTitle = QStringLiteral("Gain %"),
                                .values = values,
                                .kind = kind};
                for (int i = 0; i < values.size(); ++i)
                    chart.labels << QStringLiteral("Fund number %1").arg(i + 1);
                const chart::BarLayout layout = onCanvas(chart, size, [&](const chart::Canvas& c) {
                    return chart::layoutBars(c, c.belowTitle(), kind == ChartKind::Bar3D);
                });
                for (const chart::BarLayout::Bar& bar : layout.bars) {
                    // A bar without text would have nothing to place, and the two checks below
                    // would then prove little.
                    ASSERT_FALSE(bar.valueText.isEmpty());
                    EXPECT_LE(bar.valueBox.bottom(), layout.plot.bottom())
                        << bar.valueText.toStdString();
                    EXPECT_FALSE(bar.valueBox.intersects(bar.front)) << bar.valueText.toStdString();
                }
                // The axis still holds every value.
                EXPECT_LE(layout.axis.low, *std::min_element(values.begin(), values.end()));
            }
}

// Whether the segment from a to b passes through box.
bool crosses(const QLineF& segment, const QRectF& box)
{
    // An end inside the box settles it. This has to come first, because a segment lying wholly
    // inside meets none of the four edges.
    if (box.contains(segment.p1()) || box.contains(segment.p2()))
        return true;
    // With both ends outside, the segment must cut an edge to pass through. The intersection has
    // to lie on both segments; a point where only their extensions meet does not count.
    const QList<QLineF> edges = {{box.topLeft(), box.topRight()},
                                 {box.topRight(), box.bottomRight()},
                                 {box.bottomRight(), box.bottomLeft()},
                                 {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& edge : edges)
        if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

TEST(ChartPie, PerCentsNeverOverlapNorSitOnTheSliceLines)
{
    QList<double> thirty;
    // The values go through 100, 137 and so on up to 322 and start again at 100 with every seventh
    // slice, which gives many slices of similar but not equal size.
    for (int i = 0; i < chart::kDistinctFills; ++i)
        thirty << 100 + 37 * (i % 7);
    const QList<QList<double>> cases = {
        {97, 1, 1, 1},                        // a dominant slice and three narrow ones
        {40, 2, 2, 2, 2, 2, 2, 2, 2, 20, 24}, // a run of narrow slices
        {100},                                // one slice: the whole pie
        thirty,
    };
    for (const QList<double>& values : cases)
        for (QSize size : kSizes) {
            SCOPED_TRACE(testing::Message() << values.size() << " slices, width " << size.width());
            ChartData chart{.title = QStringLiteral("Distribution"),
                            .axisTitle = QStringLiteral("Value $"),
                            .values = values,
                            .kind = ChartKind::Pie3D};
            for (int i = 0; i < values.size(); ++i)
                chart.labels << QStringLiteral("Fund %1").arg(i + 1);
            const chart::PieLayout layout = onCanvas(chart, size, [](const chart::Canvas& c) {
                return chart::layoutPie(c, c.belowTitle());
            });
            ASSERT_FALSE(layout.labels.isEmpty());
            // The pie's top is tested as an ellipse and not as its bounding rectangle, so a label
            // may stand in a corner of that rectangle.
            QPainterPath top;
            top.addEllipse(layout.top);
            for (int a = 0; a < layout.labels.size(); ++a) {
                const chart::PieLayout::Label& label = layout.labels[a];
                for (int b = a + 1; b < layout.labels.size(); ++b)
                    EXPECT_FALSE(label.box.intersects(layout.labels[b].box))
                        << label.text.toStdString() << " and "
                        << layout.labels[b].text.toStdString();
                EXPECT_TRUE(QRectF(0, 0, size.width(), size.height()).contains(label.box));
                // A label beside the pie must keep clear of the top and then needs no line test.
                // For one on a slice, the lines run from the centre to the rim at the slice's
                // start angle and at start minus span, since a slice extends towards smaller
                // angles.
                if (label.outside) {
                    EXPECT_FALSE(top.intersects(label.box)) << label.text.toStdString();
                    continue;
                }
                // No line between two slices runs through a per cent on a slice.
                for (const chart::PieLayout::Slice& s : layout.slices)
                    for (double edge : {s.start, s.start - s.span})
                        EXPECT_FALSE(crosses(
                            QLineF(layout.top.center(), chart::PieLayout::at(layout.top, edge, 1)),
                            label.box))
                            << label.text.toStdString();
            }
        }
}

// Seven series with long names: the legend takes as many lines as it needs, every entry
// whole inside the chart and clear of the others, and the plot starts below it.
TEST(ChartLines, LegendWrapsAndKeepsEveryEntryWhole)
{
    ChartData chart{.title = QStringLiteral("Balances"),
                    .axisTitle = QStringLiteral("Balance $"),
                    .kind = ChartKind::Lines};
    for (int y = 0; y <= 25; ++y)
        chart.labels << QString::number(y);
    for (int s = 0; s < 7; ++s) {
        ChartSeries series{QStringLiteral("Plan number %1 with a long name").arg(s + 1), {}};
        for (int y = 0; y <= 25; ++y)
            series.values << 1000.0 * (25 - y) * (s + 1);
        chart.series << series;
    }
    for (QSize size : kSizes) {
        SCOPED_TRACE(size.width());
        // Kept outside the lambda, because the legend entries are compared with this region after
        // the canvas is gone.
        QRectF region;
        const chart::LineLayout layout = onCanvas(chart, size, [&](const chart::Canvas& c) {
            region = c.belowTitle();
            return chart::layoutLines(c, region);
        });
        ASSERT_EQ(layout.legendEntries.size(), 7);
        // The legend has to be taller than a single entry, which shows that it did wrap.
        EXPECT_GT(layout.legend.height(), layout.legendEntries[0].height()); // more than a line
        for (int a = 0; a < 7; ++a) {
            const QRectF& entry = layout.legendEntries[a];
            EXPECT_LE(entry.right(), region.right() + 0.5) << a;
            EXPECT_GE(entry.left(), region.left()) << a;
            EXPECT_LE(entry.bottom(), layout.plot.top()) << a;
            for (int b = a + 1; b < 7; ++b)
                EXPECT_FALSE(entry.intersects(layout.legendEntries[b])) << a << " " << b;
        }
    }
}

TEST(ChartWidget, ShowsWhatPaintChartPaints)
{
    ChartWidget widget;
    ChartData chart = kFunds;
    chart.kind = ChartKind::Bar3D;
    widget.setChart(chart);
    widget.setMonochrome(true);
    widget.resize(500, 330);
    // The grab is converted to the format that render uses, since images in different formats do
    // not compare equal.
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, render(chart, true, {500, 330}));
}

} // namespace
} // namespace tv
