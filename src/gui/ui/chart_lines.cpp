/*
 * Lays out and paints a line chart with its value axis, labels and legend. layoutLines measures
 * the texts and turns the data into rectangles and polylines; paintLines calls it first and draws
 * from the result. Both measure with the canvas's label font, so a change of font or gap in one
 * must be matched in the other. The order inside the layout matters: the axis gives the tick
 * widths, these the left edge, that the legend's line breaks, and the legend's height the top of
 * the plot.
 */
#include "gui/ui/chart_lines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tv::chart {

namespace {

// Gaps in reference pixels: around the axis texts, between the plot and the labels, and the
// legend's swatch, its gap and the gap between entries.
constexpr double kTextGap = 8, kLabelGap = 4, kSwatch = 18, kSwatchGap = 5, kEntryGap = 16;
constexpr double kLineWidth = 2.2, kMarker = 3.2;
// Monochrome tells the series apart by their dashes.
constexpr Qt::PenStyle kDashes[]
    = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};

int labelCount(const Canvas& canvas)
{
    return int(canvas.data().labels.size());
}

// The lines and the legend swatches share this pen, so a swatch shows the dash of its series. In
// monochrome the five dashes repeat: series 5, counted from 0, is solid again (5 % 5 = 0).
QPen seriesPen(const Canvas& canvas, int i)
{
    const QColor colour = canvas.monochrome() ? QColor(0x30, 0x30, 0x30) : canvas.fill(i).colour;
    QPen pen(colour, std::max(1.0, canvas.px(kLineWidth)));
    if (canvas.monochrome())
        pen.setStyle(kDashes[std::size_t(i) % std::size(kDashes)]);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

// Needs axis and plot filled in first, and axis.high unequal to axis.low, as their difference is
// the divisor. With an axis from 0 to 100 and a plot 200 high whose bottom is at 250, the value 25
// lands at 250 - 0.25 * 200 = 200.
double LineLayout::y(double value) const
{
    return plot.bottom()
        - (finiteOrZero(value) - axis.low) / (axis.high - axis.low) * plot.height();
}

LineLayout layoutLines(const Canvas& canvas, const QRectF& region)
{
    const ChartData& data = canvas.data();
    const int n = labelCount(canvas);
    const auto fm = canvas.metrics(canvas.labelFont());
    const double lineH = fm.height();

    // Only values that have a label count for the axis, as only those become points below.
    QList<double> all;
    for (const ChartSeries& s : data.series)
        all += s.values.mid(0, n);
    LineLayout layout;
    layout.axis = ValueAxis::forValues(all);

    double left = region.left();
    if (!data.axisTitle.isEmpty())
        left += canvas.metrics(canvas.axisTitleFont()).height() + canvas.px(kTextGap);
    double tickWidth = 0;
    for (int i = 0; i <= layout.axis.ticks(); ++i)
        tickWidth = std::max(tickWidth, fm.horizontalAdvance(layout.axis.tickText(i)));
    left += tickWidth + canvas.px(kTextGap);

    // Legend entries left to right, a new line where the next would pass the right edge.
    double x = left;
    double y = region.top();
    for (const ChartSeries& s : data.series) {
        const double width
            = canvas.px(kSwatch + kSwatchGap) + fm.horizontalAdvance(s.name) + canvas.px(2);
        // An entry that starts a line stays there even if it is too wide; without x > left it
        // would leave an empty line above itself.
        if (x > left && x + width > region.right()) {
            x = left;
            y += lineH;
        }
        layout.legendEntries.append(QRectF(x, y, width, lineH));
        x += width + canvas.px(kEntryGap);
    }
    layout.legend = QRectF(left, region.top(), region.right() - left, y + lineH - region.top());
    const double top = layout.legend.bottom() + lineH * 0.8;
    const double bottom
        = region.bottom() - lineH - canvas.px(kLabelGap) - canvas.categoryTitleRoom();
    // Labels half a slot in from each side, so the first and last are written whole.
    double widest = 0;
    for (const QString& label : data.labels)
        widest = std::max(widest, fm.horizontalAdvance(label));
    // The cap of a quarter on each side leaves at least half of the width to the points when a
    // label is very long.
    const double inset = std::min(widest / 2 + canvas.px(2), (region.right() - left) / 4);
    layout.plot = QRectF(left, top, std::max(canvas.px(10), region.right() - left),
                         std::max(canvas.px(10), bottom - top));
    const double first = layout.plot.left() + inset;
    const double span = std::max(0.0, layout.plot.width() - 2 * inset);
    const double slot = n > 1 ? span / (n - 1) : span;
    // With a widest label of 60, a gap of 10 and a slot of 25, 70 / 25 = 2.8 rounds up to every
    // third label. The floor of 1 under the slot keeps the divisor from reaching 0 in a narrow
    // plot.
    layout.labelEvery = std::max(1, int(std::ceil((widest + canvas.px(10)) / std::max(1.0, slot))));

    for (const ChartSeries& s : data.series) {
        QPolygonF line;
        // A short series ends early and values past the last label are dropped. A single point
        // stands in the middle of the plot.
        for (int i = 0; i < n && i < s.values.size(); ++i)
            line << QPointF(n > 1 ? first + i * slot : layout.plot.center().x(),
                            layout.y(s.values[i]));
        layout.lines.append(line);
    }
    return layout;
}

void paintLines(const Canvas& canvas, const QRectF& region)
{
    const LineLayout layout = layoutLines(canvas, region);
    QPainter& p = canvas.painter();
    const ChartData& data = canvas.data();
    const QRectF& plot = layout.plot;
    const auto fm = canvas.metrics(canvas.labelFont());
    const double lineH = fm.height();

    p.setFont(canvas.labelFont());
    for (int i = 0; i <= layout.axis.ticks(); ++i) {
        const double v = layout.axis.tick(i);
        p.setPen(QPen(kGridLine, std::max(1.0, canvas.px(0.8))));
        p.drawLine(QPointF(plot.left(), layout.y(v)), QPointF(plot.right(), layout.y(v)));
        p.setPen(kText);
        p.drawText(QRectF(region.left(), layout.y(v) - lineH / 2,
                          plot.left() - canvas.px(6) - region.left(), lineH),
                   Qt::AlignRight | Qt::AlignVCenter, layout.axis.tickText(i));
    }
    p.setPen(QPen(kAxisLine, std::max(1.0, canvas.px(1))));
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    // The horizontal axis is drawn at the value 0, not at the foot of the plot, so negative points
    // lie below it.
    p.drawLine(QPointF(plot.left(), layout.y(0)), QPointF(plot.right(), layout.y(0)));

    for (int s = 0; s < layout.lines.size(); ++s) {
        const QPen pen = seriesPen(canvas, s);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(layout.lines[s]);
        p.setBrush(pen.color());
        // Markers are filled without an outline, so the dashes of a monochrome pen do not break
        // their edge.
        p.setPen(Qt::NoPen);
        for (const QPointF& point : layout.lines[s])
            p.drawEllipse(point, canvas.px(kMarker), canvas.px(kMarker));
    }

    // Labels under the points of the first line (every series shares the x positions).
    p.setPen(kText);
    if (!layout.lines.isEmpty()) {
        const QPolygonF& xs = layout.lines.front();
        for (int i = 0; i < xs.size() && i < data.labels.size(); i += layout.labelEvery) {
            const double width = fm.horizontalAdvance(data.labels[i]) + canvas.px(4);
            p.drawText(
                QRectF(xs[i].x() - width / 2, plot.bottom() + canvas.px(kLabelGap), width, lineH),
                Qt::AlignHCenter | Qt::AlignTop, data.labels[i]);
        }
    }

    // The legend above the plot.
    for (int s = 0; s < data.series.size() && s < layout.legendEntries.size(); ++s) {
        const QRectF& entry = layout.legendEntries[s];
        const double cy = entry.center().y();
        p.setPen(seriesPen(canvas, s));
        p.drawLine(QPointF(entry.left(), cy), QPointF(entry.left() + canvas.px(kSwatch), cy));
        p.setPen(kText);
        p.drawText(entry.adjusted(canvas.px(kSwatch + kSwatchGap), 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, data.series[s].name);
    }

    canvas.paintAxisTitle(region, plot);
    canvas.paintCategoryTitle(region, plot);
}

} // namespace tv::chart
