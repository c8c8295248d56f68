/*
 * Lays out and paints an oblique pie with per cents and a legend. layoutPie adds up the positive
 * values, reserves the legend's width, cuts the slices and has placePie fit the pie and its per
 * cents into the remaining room, a second time with margins if some do not fit on their slices.
 * paintPie asks for that layout and draws from back to front: the rim's wall, the top faces, the
 * per cents, then the legend. Angles follow one convention throughout, so PieLayout::at, the
 * fitting test and the arcs must change together.
 */
#include "gui/ui/chart_pie.h"

#include "domain/reports/value_axis.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv::chart {

namespace {

// The top face is this many times as high as wide, the rim this share of the width deep, and
// the pie fills this share of its room.
constexpr double kTilt = 0.5;
constexpr double kRimDepth = 0.12;
constexpr double kPieFill = 0.94;
// The legend takes at most this share of the width; this many reference pixels lie between.
constexpr double kMostLegendShare = 0.45;
constexpr double kLegendGap = 16;
// A per cent on its slice is centred at this share of the radius.
constexpr double kInnerRadius = 0.62;
// It keeps this many degrees from the slice's edges and stays within this share of the radius.
constexpr double kEdgeClearance = 2;
constexpr double kRimClearance = 0.96;
// A per cent beside the pie: its leader line leaves the rim for this share of the radius, then
// the text follows after a gap; a text that meets another moves away by half a line at a time.
constexpr double kElbowRadius = 1.12;
constexpr double kLeaderGap = 3;
constexpr int kMostMoves = 8;
// Reference pixels kept free between two per cents.
constexpr double kLabelSpacing = 2;

// Brings an angle into one turn from 0 to 360. std::fmod keeps the sign of its argument, hence the
// correction: -90 becomes 270, and 450 becomes 90.
double normalised(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

// Writes the per cent only for a positive value, since others have no slice and add nothing to
// total. A value of 30 in a total of 120 gets 25 per cent.
QString legendValue(const Canvas& canvas, int i, double total)
{
    const double v = canvas.value(i);
    QString text = chartValueText(v, 2);
    if (v > 0 && total > 0)
        text += QStringLiteral("  (") + chartValueText(v / total * 100, 1) + QStringLiteral("%)");
    return text;
}

// The width the legend would like; layoutPie caps it. The 1.6 line heights and 14 reference pixels
// stand for the swatch and the gaps that paintPie puts around the label, so the two must be kept
// in step.
double legendWidth(const Canvas& canvas, const QList<int>& legend, double total)
{
    const auto fm = canvas.metrics(canvas.labelFont());
    double label = 0, value = 0;
    for (int i : legend) {
        label = std::max(label, fm.horizontalAdvance(canvas.data().labels[i]));
        value = std::max(value, fm.horizontalAdvance(legendValue(canvas, i, total)));
    }
    const double heading
        = canvas.metrics(canvas.axisTitleFont()).horizontalAdvance(canvas.data().axisTitle);
    return std::max(heading, fm.height() * 1.6 + label + canvas.px(14) + value);
}

// Used both to measure the per cents and to paint them; with different fonts the texts would no
// longer match their boxes. The floor of 8 real pixels makes the text large against a small pie,
// so more per cents move beside it.
QFont percentFont(const Canvas& canvas)
{
    return canvas.font(10.5, true, 8);
}

// Places the pie in room, less a margin at each side for per cents beside it, and its per
// cents; returns how many found no place on their slices.
int placePie(const Canvas& canvas, const QRectF& room, double marginX, double marginY,
             PieLayout& layout)
{
    const QRectF inner = room.adjusted(marginX, marginY, -marginX, -marginY);
    // The whole pie is kTilt + kRimDepth = 0.62 of its width high, so height may be the tighter
    // limit. A room of 400 x 310 allows 376 by width and 470 by height, so w is 376. The floor of
    // 1 keeps the radii that onSlice divides by above 0.
    const double w = std::max(
        1.0, std::min(inner.width() * kPieFill, inner.height() * kPieFill / (kTilt + kRimDepth)));
    const double h = w * kTilt, depth = w * kRimDepth;
    const QPointF c = inner.center();
    // The face is moved up by half the depth, so that face and rim together are centred in the
    // room.
    layout.top = QRectF(c.x() - w / 2, c.y() - (h + depth) / 2, w, h);
    layout.bottom = layout.top.translated(0, depth);
    // layoutPie may call this twice on one layout; per cents placed for the larger pie must not
    // remain.
    layout.labels.clear();

    const auto fm = canvas.metrics(percentFont(canvas));
    const double spacing = canvas.px(kLabelSpacing);
    // Tests a box, widened by the spacing, against the per cents already placed, so the earlier
    // one keeps its place.
    const auto clear = [&](const QRectF& box) {
        const QRectF padded = box.adjusted(-spacing, -spacing, spacing, spacing);
        return std::none_of(layout.labels.begin(), layout.labels.end(),
                            [&](const PieLayout::Label& l) { return l.box.intersects(padded); });
    };
    // Tests the corners and edge middles of the box. Dividing by the radii turns the ellipse into
    // a unit circle, and dy is negated because y grows downwards on the painter. fromStart is the
    // clockwise distance from the slice's start: for a start of -200 and a point at 150 it is
    // normalised(-350) = 10. A slice narrower than twice kEdgeClearance can therefore hold no
    // text.
    const auto onSlice = [&](const QRectF& box, const PieLayout::Slice& s) {
        const QPointF centre = layout.top.center();
        const double rx = layout.top.width() / 2, ry = layout.top.height() / 2;
        for (const QPointF& q :
             {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight(),
              QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()),
              QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y())}) {
            const double dx = (q.x() - centre.x()) / rx, dy = -(q.y() - centre.y()) / ry;
            if (std::hypot(dx, dy) > kRimClearance)
                return false;
            const double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
            const double fromStart = normalised(s.start - angle);
            if (fromStart < kEdgeClearance || fromStart > s.span - kEdgeClearance)
                return false;
        }
        return true;
    };

    QList<PieLayout::Slice> beside;
    for (const PieLayout::Slice& s : layout.slices) {
        PieLayout::Label label;
        label.index = s.index;
        // A full turn of 360 degrees is 100 per cent, so a span of 90 gives 25.
        label.text = chartValueText(s.span / 3.6, 1) + QLatin1Char('%');
        const double tw = fm.horizontalAdvance(label.text) + canvas.px(6);
        const QPointF pos = PieLayout::at(layout.top, s.middle(), kInnerRadius);
        label.box = QRectF(pos.x() - tw / 2, pos.y() - fm.height() / 2, tw, fm.height());
        if (onSlice(label.box, s) && clear(label.box))
            layout.labels.append(label);
        else
            beside.append(s);
    }
    const int unplaced = int(beside.size());
    // Without a margin there is no place beside the pie; the count alone tells layoutPie to try
    // again with one.
    if (marginX <= 0)
        return unplaced;

    // The widest slices first: what finds no room at last is the smallest.
    std::stable_sort(
        beside.begin(), beside.end(),
        [](const PieLayout::Slice& a, const PieLayout::Slice& b) { return a.span > b.span; });
    // The silhouette of the pie: both ellipses and the rectangle that joins them at their widest.
    // Per cents beside the pie are tested against it.
    QPainterPath pie;
    pie.addEllipse(layout.top);
    pie.addEllipse(layout.bottom);
    pie.addRect(QRectF(layout.top.left(), layout.top.center().y(), layout.top.width(), depth));
    for (const PieLayout::Slice& s : beside) {
        const double m = s.middle() * std::numbers::pi / 180;
        // A negative sine is the lower half on the painter, where the wall shows. The leader
        // starts at the lower ellipse there, as from the upper one it would run across the wall.
        const bool front = std::sin(m) < 0;
        const QRectF& rimEllipse = front ? layout.bottom : layout.top;
        PieLayout::Label label;
        label.index = s.index;
        label.text = chartValueText(s.span / 3.6, 1) + QLatin1Char('%');
        label.outside = true;
        label.rim = PieLayout::at(rimEllipse, s.middle(), 1);
        label.elbow = PieLayout::at(rimEllipse, s.middle(), kElbowRadius);
        const double tw = fm.horizontalAdvance(label.text) + canvas.px(2);
        const double x = std::cos(m) >= 0 ? label.elbow.x() + canvas.px(kLeaderGap)
                                          : label.elbow.x() - canvas.px(kLeaderGap) - tw;
        const double away = front ? 1 : -1; // down in front, up behind
        // Tries the elbow's height and then up to eight steps of half a line, four line heights in
        // all. A per cent that finds no free box inside room is not appended and so is not
        // painted.
        for (int move = 0; move <= kMostMoves; ++move) {
            const QRectF box(x, label.elbow.y() - fm.height() / 2 + away * move * fm.height() / 2,
                             tw, fm.height());
            if (room.contains(box) && !pie.intersects(box) && clear(box)) {
                label.box = box;
                layout.labels.append(label);
                break;
            }
        }
    }
    return unplaced;
}

} // namespace

// The angle is taken on a circle that is then squashed to the ellipse, so it is not the angle seen
// on the painter. On an ellipse of 200 x 100, 45 degrees at radius 1 lies 70.7 right of the centre
// and 35.4 above it.
QPointF PieLayout::at(const QRectF& ellipse, double degrees, double radius)
{
    const double a = degrees * std::numbers::pi / 180;
    return {ellipse.center().x() + radius * ellipse.width() / 2 * std::cos(a),
            ellipse.center().y() - radius * ellipse.height() / 2 * std::sin(a)};
}

PieLayout layoutPie(const Canvas& canvas, const QRectF& region)
{
    PieLayout layout;
    const int n = canvas.points();
    // Negative values count as 0 here and get no slice below, so the spans still add up to a full
    // turn.
    for (int i = 0; i < n; ++i)
        layout.total += std::max(0.0, canvas.value(i));
    // A point is left out only when it has neither a label nor a value, so a labelled zero is
    // still listed.
    for (int i = 0; i < n; ++i)
        if (!canvas.data().labels[i].isEmpty() || canvas.value(i) != 0)
            layout.legend << i;
    const double legendW = layout.legend.isEmpty()
        ? 0
        : std::min(region.width() * kMostLegendShare,
                   legendWidth(canvas, layout.legend, layout.total));
    layout.legendBox = QRectF(region.right() - legendW, region.top(), legendW, region.height());
    const QRectF room(region.left(), region.top(), region.width() - legendW - canvas.px(kLegendGap),
                      region.height());

    if (layout.total > 0) {
        // Twelve o'clock is 90 degrees, and falling angles run clockwise. The values 30, 60 and 30
        // give spans of 90, 180 and 90 with starts at 90, 0 and -180. The angles thus stay between
        // 90 and -270, which paintPie needs to find the front half without wrapping.
        double start = 90;
        for (int i = 0; i < n; ++i) {
            const double v = canvas.value(i);
            if (v <= 0)
                continue;
            const double span = v / layout.total * 360;
            layout.slices.push_back({i, start, span});
            start -= span;
        }
    }
    // The first call is needed even without slices, because it sets the ellipse that paintPie
    // draws for an empty chart.
    if (placePie(canvas, room, 0, 0, layout) > 0) {
        // Make room beside the pie for the per cents that do not fit on their slices.
        const auto fm = canvas.metrics(percentFont(canvas));
        const double widest = fm.horizontalAdvance(QStringLiteral("100.0%"));
        const double marginX = widest + canvas.px(kLeaderGap) + canvas.px(12);
        placePie(canvas, room, marginX, fm.height() * 1.2, layout);
    }
    return layout;
}

void paintPie(const Canvas& canvas, const QRectF& region)
{
    const PieLayout layout = layoutPie(canvas, region);
    QPainter& p = canvas.painter();
    const ChartData& data = canvas.data();

    if (layout.total <= 0) {
        QPainterPath empty;
        empty.addEllipse(layout.top);
        p.fillPath(empty, QColor(0xee, 0xee, 0xee));
        p.setPen(QPen(kAxisLine, std::max(0.8, canvas.px(1))));
        p.drawPath(empty);
    }

    // The outer wall: the front half of the rim, -180 to 0 degrees.
    for (const PieLayout::Slice& s : layout.slices) {
        // Cuts the slice to the front half. A slice from 90 to 0 gives a = b = 0 and has no wall;
        // one from 0 to -180 gets the whole of it.
        const double a = std::max(s.start - s.span, -180.0);
        const double b = std::min(s.start, 0.0);
        if (b <= a)
            continue;
        const Fill fill = canvas.fill(s.index);
        QPainterPath wall;
        // Runs along the upper ellipse from a to b, down the rim, and back along the lower ellipse
        // to a. The second sweep is negative so that the outline does not cross itself.
        wall.moveTo(PieLayout::at(layout.top, a, 1));
        wall.arcTo(layout.top, a, b - a);
        wall.lineTo(PieLayout::at(layout.bottom, b, 1));
        wall.arcTo(layout.bottom, b, -(b - a));
        wall.closeSubpath();
        canvas.fillPath(wall, fill.colour.darker(140), fill.hatch);
        p.setPen(QPen(fill.colour.darker(170), std::max(0.6, canvas.px(0.6))));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wall);
    }
    const QPen edge(canvas.monochrome() ? QColor(Qt::black) : QColor(Qt::white),
                    std::max(0.8, canvas.px(1)));
    // The faces come after all the walls, so they cover the inner half of the wall's upper
    // outline. The sweep is negative because slices run clockwise while arcTo counts
    // counter-clockwise.
    for (const PieLayout::Slice& s : layout.slices) {
        const Fill fill = canvas.fill(s.index);
        QPainterPath top;
        top.moveTo(layout.top.center());
        top.arcTo(layout.top, s.start, -s.span);
        top.closeSubpath();
        canvas.fillPath(top, fill.colour, fill.hatch);
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        p.drawPath(top);
    }

    p.setFont(percentFont(canvas));
    for (const PieLayout::Label& label : layout.labels) {
        const Fill fill = canvas.fill(label.index);
        if (label.outside) {
            p.setPen(QPen(kAxisLine, std::max(0.6, canvas.px(0.8))));
            // The leader ends at the side of the box that faces the elbow.
            const QPointF end = label.box.center().x() > label.elbow.x()
                ? QPointF(label.box.left(), label.box.center().y())
                : QPointF(label.box.right(), label.box.center().y());
            p.drawPolyline(QPolygonF{label.rim, label.elbow, end});
            p.setPen(kText);
        } else if (fill.hatch != Qt::NoBrush) {
            // A white plate keeps the hatch lines from running through the text.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(label.box, canvas.px(3), canvas.px(3));
            p.setPen(kText);
        } else {
            p.setPen(readableOn(fill.colour));
        }
        p.drawText(label.box, Qt::AlignCenter, label.text);
    }

    // The legend: the rows shrink to fit a long one; heading and rows are centred together.
    if (layout.legend.isEmpty())
        return;
    const QRectF& box = layout.legendBox;
    const auto hm = canvas.metrics(canvas.axisTitleFont());
    const double headingH = data.axisTitle.isEmpty() ? 0.0 : hm.height() * 1.5;
    const double rows = double(layout.legend.size());
    QFont font = canvas.labelFont();
    const double available = box.height() - headingH;
    double rowH = canvas.metrics(font).height() * 1.45;
    // Twenty rows of 23.2 need 464; with 300 available each row gets 15 and the font int(15 / 1.3)
    // = 11 pixels.
    if (rowH * rows > available) {
        rowH = available / rows;
        font.setPixelSize(std::max(1, int(rowH / 1.3)));
    }
    const double blockTop = box.top() + std::max(0.0, (available - rowH * rows) / 2);
    if (headingH > 0) {
        p.setFont(canvas.axisTitleFont());
        p.setPen(kText);
        p.drawText(QRectF(box.left(), blockTop, box.width(), hm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   hm.elidedText(data.axisTitle, Qt::ElideRight, box.width()));
    }
    // Measured after the font may have shrunk, so the swatch and the label column match the rows
    // as painted.
    const auto fm = canvas.metrics(font);
    double labelW = 0;
    for (int i : layout.legend)
        labelW = std::max(labelW, fm.horizontalAdvance(data.labels[i]));
    const double swatch = fm.height() * 0.8;
    const double valueLeft = box.left() + swatch + canvas.px(6) + labelW + canvas.px(10);
    const double top = blockTop + headingH;
    p.setFont(font);
    for (int row = 0; row < layout.legend.size(); ++row) {
        // Rows skip unlisted points, so the fill, label and value must go by the point's index and
        // not by the row.
        const int i = layout.legend[row];
        const double y = top + row * rowH;
        const QRectF sw(box.left(), y + (rowH - swatch) / 2, swatch, swatch);
        const Fill fill = canvas.fill(i);
        QPainterPath path;
        path.addRect(sw);
        canvas.fillPath(path, fill.colour, fill.hatch);
        p.setPen(QPen(kAxisLine, std::max(0.5, canvas.px(0.5))));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(kText);
        const double textLeft = sw.right() + canvas.px(6);
        // This comes to labelW plus 4 reference pixels, since valueLeft was built from the same
        // swatch and gaps.
        const double labelRoom = std::max(0.0, valueLeft - textLeft - canvas.px(6));
        p.drawText(QRectF(textLeft, y, labelRoom, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(data.labels[i], Qt::ElideRight, labelRoom));
        p.drawText(QRectF(valueLeft, y, std::max(0.0, box.right() - valueLeft), rowH),
                   Qt::AlignRight | Qt::AlignVCenter, legendValue(canvas, i, layout.total));
    }
}

} // namespace tv::chart
