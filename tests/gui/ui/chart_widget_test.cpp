#include "ui/chart_widget.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tv {
namespace {

// The colours the chart paints flat bars and the first two pie slices with.
const QRgb kPositive = 0x4e79a7;
const QRgb kNegative = 0xe15759;
const QRgb kFirstSlice = 0x4e79a7;
const QRgb kSecondSlice = 0xf28e2b;

QImage render(const ChartData& chart, bool monochrome, QSize size = {640, 420})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintChart(painter, QRectF(image.rect()), chart, monochrome);
    return image;
}

bool sameColour(QRgb a, QRgb b)
{
    return (a & 0xffffff) == (b & 0xffffff);
}

// Rows and count of the pixels painted exactly in one colour.
struct Extent {
    int top = std::numeric_limits<int>::max();
    int bottom = -1;
    int left = std::numeric_limits<int>::max();
    int count = 0;
};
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

const ChartData kFunds{QStringLiteral("Current Value "), QStringLiteral("Gain %"),
                       {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                        QStringLiteral("Delta"), QStringLiteral("Epsilon"),
                        QStringLiteral("Zeta"), QStringLiteral("Eta"), QStringLiteral("Theta")},
                       {20, -5, 12, 3, 8, 1, 4, 6},
                       ChartKind::FlatBar};

TEST(ChartWidget, MonochromePaintsGreyOnlyAndColourPaintsColour)
{
    for (ChartKind kind : {ChartKind::FlatBar, ChartKind::Bar3D, ChartKind::Pie3D}) {
        SCOPED_TRACE(int(kind));
        ChartData chart = kFunds;
        chart.kind = kind;
        EXPECT_EQ(colouredPixels(render(chart, true)), 0);
        EXPECT_GT(colouredPixels(render(chart, false)), 5000);
    }
}

TEST(ChartWidget, BarHeightsFollowTheValuesAndNegativeBarsHangBelowZero)
{
    for (ChartKind kind : {ChartKind::FlatBar, ChartKind::Bar3D}) {
        SCOPED_TRACE(int(kind));
        ChartData chart{QStringLiteral("Gains"), {}, {QStringLiteral("up"),
                        QStringLiteral("down"), QStringLiteral("double")}, {10, -10, 20}, kind};
        const QImage image = render(chart, false);
        const Extent up = extentOf(image, kPositive);
        const Extent down = extentOf(image, kNegative);
        ASSERT_GT(up.count, 0);
        ASSERT_GT(down.count, 0);
        // The negative bar starts where the positive bars end: the zero line.
        EXPECT_LE(up.bottom, down.top);
        EXPECT_GT(down.left, up.left);
        // The bar of 20 is twice as tall as the bar of 10, and the bar of -10 as tall as 10.
        const double ten = down.bottom - down.top;
        EXPECT_NEAR(up.bottom - up.top, 2 * ten, 4.0);
    }
}

TEST(ChartWidget, PieSlicesShareTheCircleByValue)
{
    const ChartData chart{QStringLiteral("Distribution"), QStringLiteral("Value $"),
                          {QStringLiteral("Three"), QStringLiteral("One"),
                           QStringLiteral("Nothing")},
                          {3000, 1000, 0}, ChartKind::Pie3D};
    const QImage image = render(chart, false);
    const double three = extentOf(image, kFirstSlice).count;
    const double one = extentOf(image, kSecondSlice).count;
    ASSERT_GT(one, 0);
    EXPECT_NEAR(three / one, 3.0, 0.3);
}

TEST(ChartWidget, OddFiguresPaintWithoutColourLeaks)
{
    // No points, all zero, and figures that are not numbers still give a picture.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QList<ChartData> charts = {
        {QStringLiteral("Empty"), {}, {}, {}, ChartKind::FlatBar},
        {QStringLiteral("Zeros"), {}, {QString(), QString()}, {0, 0}, ChartKind::Pie3D},
        {QStringLiteral("Odd"), {}, {QStringLiteral("a"), QStringLiteral("b")}, {nan, inf},
         ChartKind::Bar3D},
    };
    for (const ChartData& chart : charts) {
        SCOPED_TRACE(chart.title.toStdString());
        const QImage image = render(chart, true, {320, 210});
        EXPECT_EQ(colouredPixels(image), 0);
        EXPECT_TRUE(sameColour(image.pixel(2, 2), 0xffffff)); // the background is painted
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
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, render(chart, true, {500, 330}));
}

} // namespace
} // namespace tv
