#include "gui/ui/chart_bars.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv::chart {

namespace {

// Share of its slot a bar's front takes, flat and 3D.
constexpr double kFlatBarShare = 0.62;
constexpr double k3DBarShare = 0.55;
// 3D: the walls lie this share of a slot behind the front, within these reference pixels; a
// bar is this share of that deep; the plot leaves this many depths at its right for the walls.
constexpr double kWallDepthShare = 0.45;
constexpr double kLeastWallDepth = 8, kMostWallDepth = 28;
constexpr double kBarDepthShare = 0.7;
constexpr double kWallReserve = 1.2;
// Value labels are shown for at most this many bars, and only when each fits this share of
// its slot; category labels lie flat when each fits this share of a slot.
constexpr int kMostValueLabels = 16;
constexpr double kValueLabelShare = 0.95;
constexpr double kFlatLabelShare = 0.92;
// Rotated category labels take at most this share of the chart's height.
constexpr double kRotatedLabelsShare = 0.3;
// Value labels of this size and above are shown without decimals.
constexpr double kWholeFigures = 1000;
// Gaps in reference pixels: between a bar and its value, between the plot and the category
// labels, around the axis texts.
constexpr double kValueGap = 3, kLabelGap = 4, kTextGap = 8;
// A lower axis is tried this many times to make room under the lowest negative bar's value.
constexpr int kMostAxisExtensions = 4;

BarLayout::CategoryLabels layoutCategoryLabels(const Canvas& canvas, double slot,
                                               double regionHeight, double lineH)
{
    const auto fm = canvas.metrics(canvas.labelFont());
    double widest = 0;
    bool numeric = true;
    for (int i = 0; i < canvas.points(); ++i) {
        const QString& label = canvas.data().labels[i];
        widest = std::max(widest, fm.horizontalAdvance(label));
        bool ok = false;
        label.toDouble(&ok);
        numeric = numeric && (ok || label.isEmpty());
    }
    BarLayout::CategoryLabels layout;
    layout.height = lineH + canvas.px(kLabelGap);
    if (widest <= slot * kFlatLabelShare)
        return layout;
    if (numeric) {
        // Year numbers stay flat; only every n-th is written.
        layout.every = int(std::ceil((widest + canvas.px(6)) / slot));
        return layout;
    }
    layout.rotated = true;
    layout.every = std::max(1, int(std::ceil(lineH * 0.9 / slot)));
    const double s = std::numbers::sqrt2 / 2;
    layout.length = std::min(widest, regionHeight * kRotatedLabelsShare / s);
    layout.height = layout.length * s + lineH * s + canvas.px(6);
    return layout;
}

double largestMagnitude(const Canvas& canvas)
{
    double m = 0;
    for (int i = 0; i < canvas.points(); ++i)
        m = std::max(m, std::abs(canvas.value(i)));
    return m;
}

void paintBar(const Canvas& canvas, const QRectF& front, const QPointF& back, const Fill& fill)
{
    QPainter& p = canvas.painter();
    const QPen edge(fill.colour.darker(160), std::max(0.6, canvas.px(0.6)));
    if (!back.isNull()) {
        QPainterPath side;
        side.addPolygon(QPolygonF{front.topRight(), front.topRight() + back,
                                  front.bottomRight() + back, front.bottomRight()});
        side.closeSubpath();
        canvas.fillPath(side, fill.colour.darker(145), fill.hatch);
        QPainterPath top;
        top.addPolygon(QPolygonF{front.topLeft(), front.topLeft() + back, front.topRight() + back,
                                 front.topRight()});
        top.closeSubpath();
        canvas.fillPath(top, fill.colour.lighter(135), fill.hatch);
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        p.drawPath(side);
        p.drawPath(top);
    }
    if (front.height() <= 0)
        return;
    QPainterPath face;
    face.addRect(front);
    canvas.fillPath(face, fill.colour, fill.hatch);
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    p.drawPath(face);
}

} // namespace

double BarLayout::y(double value) const
{
    return plot.bottom()
        - (finiteOrZero(value) - axis.low) / (axis.high - axis.low) * plot.height();
}

BarLayout layoutBars(const Canvas& canvas, const QRectF& region, bool threeD)
{
    const int n = canvas.points();
    const ChartData& data = canvas.data();
    const auto fm = canvas.metrics(canvas.labelFont());
    const double lineH = fm.height();
    const int decimals = largestMagnitude(canvas) >= kWholeFigures ? 0 : 2;
    const double gap = canvas.px(kValueGap);
    double lowest = 0;
    for (int i = 0; i < n; ++i)
        lowest = std::min(lowest, canvas.value(i));

    BarLayout layout;
    bool showValues = false;
    // The plot, its bars and labels around the axis.
    const auto place = [&](const ValueAxis& axis) {
        layout.axis = axis;
        double left = region.left();
        if (!data.axisTitle.isEmpty())
            left += canvas.metrics(canvas.axisTitleFont()).height() + canvas.px(kTextGap);
        double tickWidth = 0;
        for (int i = 0; i <= axis.ticks(); ++i)
            tickWidth = std::max(tickWidth, fm.horizontalAdvance(axis.tickText(i)));
        left += tickWidth + canvas.px(kTextGap);

        const double roughSlot = (region.right() - left) / std::max(1, n);
        layout.depth = threeD ? std::clamp(roughSlot * kWallDepthShare, canvas.px(kLeastWallDepth),
                                           canvas.px(kMostWallDepth))
                              : 0.0;
        layout.barDepth = layout.depth * kBarDepthShare;
        const double plotWidth = region.right() - left - layout.depth * kWallReserve;
        layout.slot = plotWidth / std::max(1, n);
        layout.labels = layoutCategoryLabels(canvas, layout.slot, region.height(), lineH);
        const double plotTop = region.top() + layout.depth + lineH * 0.6;
        const double plotBottom
            = region.bottom() - layout.labels.height - canvas.px(6) - canvas.categoryTitleRoom();
        layout.plot
            = QRectF(left, plotTop, plotWidth, std::max(canvas.px(10), plotBottom - plotTop));
        layout.barWidth = layout.slot * (threeD ? k3DBarShare : kFlatBarShare);

        showValues = n <= kMostValueLabels;
        for (int i = 0; i < n && showValues; ++i)
            showValues = fm.horizontalAdvance(chartValueText(canvas.value(i), decimals))
                <= layout.slot * kValueLabelShare;
    };
    place(ValueAxis::forValues(data.values.mid(0, n)));
    // The value under a negative bar stays inside the plot, above the category labels: the axis
    // goes a step lower while the lowest bar's value does not fit under that bar.
    for (int k = 0; k < kMostAxisExtensions && showValues && lowest < 0
         && layout.y(lowest) + gap + lineH > layout.plot.bottom();
         ++k)
        place(layout.axis.extendedBelow());

    for (int i = 0; i < n; ++i) {
        const double v = canvas.value(i);
        const double x0 = layout.plot.left() + i * layout.slot
            + (layout.slot - layout.barWidth - layout.barDepth) / 2;
        const double top = std::min(layout.y(v), layout.y(0));
        const double bottom = std::max(layout.y(v), layout.y(0));
        BarLayout::Bar bar;
        bar.front = QRectF(x0, top, layout.barWidth, bottom - top);
        if (showValues && v != 0) {
            bar.valueText = chartValueText(v, decimals);
            const double width = fm.horizontalAdvance(bar.valueText) + 2;
            const double textTop = v > 0 ? top - lineH - gap - layout.barDepth : bottom + gap;
            bar.valueBox = QRectF(x0 + layout.barWidth / 2 - width / 2, textTop, width, lineH);
        }
        layout.bars.append(bar);
    }
    return layout;
}

void paintBars(const Canvas& canvas, const QRectF& region, bool threeD)
{
    const BarLayout layout = layoutBars(canvas, region, threeD);
    QPainter& p = canvas.painter();
    const ChartData& data = canvas.data();
    const QRectF& plot = layout.plot;
    const ValueAxis& axis = layout.axis;
    const auto fm = canvas.metrics(canvas.labelFont());
    const double lineH = fm.height();
    const QPointF back(layout.depth, -layout.depth);
    const auto y = [&](double v) { return layout.y(v); };

    // Walls and grid.
    if (threeD) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBackWall);
        p.drawPolygon(QPolygonF{plot.topLeft() + back, plot.topRight() + back,
                                plot.bottomRight() + back, plot.bottomLeft() + back});
        p.setBrush(kSideWall);
        p.drawPolygon(QPolygonF{plot.topLeft(), plot.topLeft() + back, plot.bottomLeft() + back,
                                plot.bottomLeft()});
    }
    p.setFont(canvas.labelFont());
    for (int i = 0; i <= axis.ticks(); ++i) {
        const double v = axis.tick(i);
        const QPointF a(plot.left(), y(v));
        p.setPen(QPen(kGridLine, std::max(1.0, canvas.px(0.8))));
        if (threeD) {
            p.drawLine(a, a + back);
            p.drawLine(a + back, QPointF(plot.right(), y(v)) + back);
        } else {
            p.drawLine(a, QPointF(plot.right(), y(v)));
        }
        p.setPen(kText);
        const QRectF text(region.left(), y(v) - lineH / 2,
                          plot.left() - canvas.px(6) - region.left(), lineH);
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, axis.tickText(i));
    }
    if (threeD) {
        // The floor lies at zero, in front of the walls below it: positive bars stand on it,
        // negative bars hang from it, and its back edge is the only zero line on the walls.
        const QPointF zeroLeft(plot.left(), y(0));
        const QPointF zeroRight(plot.right(), y(0));
        p.setPen(Qt::NoPen);
        p.setBrush(kFloor);
        p.drawPolygon(QPolygonF{zeroLeft, zeroLeft + back, zeroRight + back, zeroRight});
    }
    p.setPen(QPen(kAxisLine, std::max(1.0, canvas.px(1))));
    p.drawLine(plot.topLeft(), plot.bottomLeft());

    // Bars left to right: a bar's front covers the side of its left neighbour, if any.
    const QPointF barBack(layout.barDepth, -layout.barDepth);
    for (int i = 0; i < layout.bars.size(); ++i) {
        const BarLayout::Bar& bar = layout.bars[i];
        paintBar(canvas, bar.front, barBack, canvas.fill(i));
        if (!bar.valueText.isEmpty()) {
            p.setFont(canvas.labelFont());
            p.setPen(kText);
            p.drawText(bar.valueBox, Qt::AlignCenter, bar.valueText);
        }
    }
    // The zero line in front of the bars.
    p.setPen(QPen(kAxisLine, std::max(1.0, canvas.px(1))));
    p.drawLine(QPointF(plot.left(), y(0)), QPointF(plot.right(), y(0)));

    // Category labels.
    const BarLayout::CategoryLabels& labels = layout.labels;
    p.setFont(canvas.labelFont());
    p.setPen(kText);
    for (int i = 0; i < canvas.points(); i += labels.every) {
        const double cx = plot.left() + (i + 0.5) * layout.slot;
        if (!labels.rotated) {
            p.drawText(QRectF(cx - layout.slot * labels.every / 2,
                              plot.bottom() + canvas.px(kLabelGap), layout.slot * labels.every,
                              lineH),
                       Qt::AlignHCenter | Qt::AlignTop, data.labels[i]);
            continue;
        }
        // A rotated label runs down to the left; it stops at the chart's left edge.
        const double room = (cx - canvas.area().left()) * std::numbers::sqrt2 - lineH;
        const double length = std::max(0.0, std::min(labels.length, room));
        p.save();
        p.translate(cx, plot.bottom() + canvas.px(6));
        p.rotate(-45);
        p.drawText(QRectF(-labels.length - lineH / 2, -lineH / 2, labels.length, lineH),
                   Qt::AlignRight | Qt::AlignVCenter,
                   fm.elidedText(data.labels[i], Qt::ElideRight, length));
        p.restore();
    }

    canvas.paintAxisTitle(region, plot);
    canvas.paintCategoryTitle(region, plot);
}

} // namespace tv::chart
