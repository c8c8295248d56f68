/*
 * Gives the chart painters a common scale, fonts and fills, and draws the titles around a plot.
 * The constructor derives one unit from the chart's area, and the fonts and hatches are sized by
 * it. Room and painting come in pairs: belowTitle leaves the space paintTitle writes in, and
 * categoryTitleRoom the space for paintCategoryTitle, each pair testing the same text and
 * measuring the same font. layoutBars takes such room before paintBars draws, so both halves of a
 * pair must change together.
 */
#include "gui/ui/chart_canvas.h"

#include "domain/reports/value_axis.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace tv::chart {

namespace {

// Ten colours of a common chart palette, then a darker and a lighter ten, chosen so that no
// two of the thirty are alike.
constexpr std::array<QRgb, kDistinctFills> kColours
    = {0x4e79a7, 0xf28e2b, 0xe15759, 0x76b7b2, 0x59a14f, 0xedc948, 0xb07aa1, 0xff9da7,
       0x9c755f, 0xbab0ac, 0x2c4f75, 0xb35c12, 0x9c2a2c, 0x3f7f7a, 0x2f6b2a, 0xa68a1a,
       0x6f4a8a, 0xc2577b, 0x5e4330, 0x6e6e6e, 0xa6cee3, 0xfdbf6f, 0xb2df8a, 0xcab2d6,
       0x17becf, 0xbcbd22, 0xe377c2, 0x1f9e89, 0x8b1a5e, 0xf5e98a};
// Six greys, plain and then under each of four hatches: thirty fills.
constexpr std::array<int, 6> kGreys = {0x55, 0xb8, 0x80, 0xdc, 0x6a, 0xa0};
constexpr std::array<Qt::BrushStyle, 4> kHatches
    = {Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::HorPattern};

// Font sizes in reference pixels, and the least real pixels each may shrink to.
constexpr double kTitleSize = 17, kLabelSize = 11, kAxisTitleSize = 12;
constexpr int kTitleLeast = 12, kLabelLeast = 9, kAxisTitleLeast = 9;
// Margins around the chart and the gap under the title, in reference pixels.
constexpr double kSideMargin = 12, kTopMargin = 10, kTitleGap = 10;

} // namespace

Fill pointFill(int i, bool monochrome)
{
    // A negative index would wrap to a huge one when cast to size_t and pick an arbitrary fill.
    i = std::max(i, 0);
    if (!monochrome)
        return {QColor(kColours[std::size_t(i) % kColours.size()])};
    const int grey = kGreys[std::size_t(i) % kGreys.size()];
    // Each pass through the greys takes the next hatch: point 8 is grey 2 in round 1, the first
    // hatch. From point 30 on only the hatched rounds repeat, so point 30 looks like point 6.
    const std::size_t round = std::size_t(i) / kGreys.size();
    return {QColor(grey, grey, grey),
            round == 0 ? Qt::NoBrush : kHatches[(round - 1) % kHatches.size()]};
}

QColor readableOn(const QColor& fill)
{
    // qGray weighs the channels into 0 to 255: grey 0xa0 (160) gets dark text, 0x80 (128) white.
    return qGray(fill.rgb()) > 150 ? kText : QColor(Qt::white);
}

// The tighter side sets the unit: half the reference width at full height gives 0.5. font() reads
// m_unit, so the class must declare m_unit before the three fonts. Points without both a label and
// a value are not counted.
Canvas::Canvas(QPainter& painter, const QRectF& area, const ChartData& data, bool monochrome)
    : m_painter(painter)
    , m_area(area)
    , m_data(data)
    , m_monochrome(monochrome)
    , m_unit(
          std::max(0.1, std::min(area.width() / kReferenceWidth, area.height() / kReferenceHeight)))
    , m_points(int(std::min(data.labels.size(), data.values.size())))
    , m_titleFont(font(kTitleSize, true, kTitleLeast))
    , m_labelFont(font(kLabelSize, false, kLabelLeast))
    , m_axisTitleFont(font(kAxisTitleSize, true, kAxisTitleLeast))
{
}

double Canvas::value(int i) const
{
    return finiteOrZero(m_data.values[i]);
}

QFont Canvas::font(double size, bool bold, int least) const
{
    QFont f(QStringLiteral("Sans Serif"));
    // At unit 0.5 a label of 11 rounds to 6 pixels and is raised to its least, 9.
    f.setPixelSize(std::max(least, int(std::lround(size * m_unit))));
    f.setBold(bold);
    return f;
}

QFontMetricsF Canvas::metrics(const QFont& f) const
{
    // Measured for the device painted on, so that text widths match what is drawn there.
    return QFontMetricsF(f, m_painter.device());
}

QRectF Canvas::body() const
{
    return m_area.adjusted(px(kSideMargin), px(kTopMargin), -px(kSideMargin), -px(kTopMargin));
}

QRectF Canvas::belowTitle() const
{
    if (m_data.title.trimmed().isEmpty())
        return body();
    return body().adjusted(0, metrics(m_titleFont).height() + px(kTitleGap), 0, 0);
}

void Canvas::paintTitle() const
{
    if (m_data.title.trimmed().isEmpty())
        return;
    const QRectF room = body();
    const auto fm = metrics(m_titleFont);
    m_painter.setFont(m_titleFont);
    m_painter.setPen(kText);
    m_painter.drawText(QRectF(room.left(), room.top(), room.width(), fm.height()), Qt::AlignCenter,
                       fm.elidedText(m_data.title, Qt::ElideRight, room.width()));
}

void Canvas::paintAxisTitle(const QRectF& region, const QRectF& plot) const
{
    if (m_data.axisTitle.isEmpty())
        return;
    const auto tm = metrics(m_axisTitleFont);
    m_painter.save();
    m_painter.setFont(m_axisTitleFont);
    m_painter.setPen(kText);
    // The origin moves to the middle of the title's strip, so after the turn the text, centred on
    // it, reads upwards beside the plot.
    m_painter.translate(region.left() + tm.height() / 2, plot.center().y());
    m_painter.rotate(-90);
    const double length = plot.height() + px(40);
    m_painter.drawText(QRectF(-length / 2, -tm.height() / 2, length, tm.height()), Qt::AlignCenter,
                       tm.elidedText(m_data.axisTitle, Qt::ElideRight, length));
    m_painter.restore();
}

double Canvas::categoryTitleRoom() const
{
    if (m_data.categoryTitle.isEmpty())
        return 0;
    return metrics(m_axisTitleFont).height() + px(kTitleGap);
}

void Canvas::paintCategoryTitle(const QRectF& region, const QRectF& plot) const
{
    if (m_data.categoryTitle.isEmpty())
        return;
    const auto tm = metrics(m_axisTitleFont);
    m_painter.save();
    m_painter.setFont(m_axisTitleFont);
    m_painter.setPen(kText);
    m_painter.drawText(
        QRectF(plot.left(), region.bottom() - tm.height(), plot.width(), tm.height()),
        Qt::AlignCenter, tm.elidedText(m_data.categoryTitle, Qt::ElideRight, plot.width()));
    m_painter.restore();
}

void Canvas::fillPath(const QPainterPath& path, const QColor& colour, Qt::BrushStyle hatch) const
{
    m_painter.fillPath(path, colour);
    if (hatch != Qt::NoBrush) {
        QBrush brush(Qt::black, hatch);
        // The hatch lies over the solid colour and grows with the chart, keeping its proportion to
        // the bars.
        brush.setTransform(QTransform::fromScale(m_unit, m_unit));
        m_painter.fillPath(path, brush);
    }
}

} // namespace tv::chart
