#include "ui/chart_widget.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

constexpr std::array<QRgb, 10> kPalette = {0x4e79a7, 0xf28e2b, 0xe15759, 0x76b7b2, 0x59a14f,
                                           0xedc948, 0xb07aa1, 0xff9da7, 0x9c755f, 0xbab0ac};
constexpr std::array<int, 6> kGreys = {0x55, 0xb8, 0x80, 0xdc, 0x6a, 0xa0};
constexpr std::array<Qt::BrushStyle, 4> kHatches = {Qt::BDiagPattern, Qt::FDiagPattern,
                                                    Qt::CrossPattern, Qt::HorPattern};
const QColor kPositiveBar(0x4e79a7);
const QColor kNegativeBar(0xe15759);
const QColor kText(0x20, 0x20, 0x20);
const QColor kGrid(0xd8, 0xd8, 0xd8);
const QColor kAxis(0x50, 0x50, 0x50);

QString formatValue(double value, int decimals)
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0; // no "-0.00"
    return locale.toString(value, 'f', decimals);
}

double finite(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// A value axis with round steps (1, 2, 2.5 or 5 times a power of ten) that includes zero.
struct ValueAxis {
    double low = 0, high = 1, step = 0.2;
    int decimals = 1;

    static ValueAxis forValues(const QList<double>& values)
    {
        double lo = 0, hi = 0;
        for (double v : values) {
            lo = std::min(lo, finite(v));
            hi = std::max(hi, finite(v));
        }
        if (hi - lo <= 0)
            hi = lo + 1;
        const double raw = (hi - lo) / 5;
        const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
        const double f = raw / magnitude;
        const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
        ValueAxis axis;
        axis.step = nice * magnitude;
        axis.low = std::floor(lo / axis.step + 1e-9) * axis.step;
        axis.high = std::ceil(hi / axis.step - 1e-9) * axis.step;
        if (axis.high <= axis.low)
            axis.high = axis.low + axis.step;
        axis.decimals = 0;
        while (axis.decimals < 4) {
            const double scaled = axis.step * std::pow(10.0, axis.decimals);
            if (std::abs(scaled - std::round(scaled)) < 1e-6)
                break;
            ++axis.decimals;
        }
        return axis;
    }
    int ticks() const { return int(std::lround((high - low) / step)); }
    double tick(int i) const { return low + i * step; }
};

QColor readableOn(const QColor& fill)
{
    return qGray(fill.rgb()) > 150 ? kText : Qt::white;
}

class ChartPainter {
public:
    ChartPainter(QPainter& painter, const QRectF& chartArea, const ChartData& chartData,
                 bool monochrome)
        : p(painter), area(chartArea), data(chartData), mono(monochrome)
    {
        unit = std::max(0.1, std::min(area.width() / 640.0, area.height() / 420.0));
        titleFont = scaledFont(17, true, 12);
        labelFont = scaledFont(11, false, 9);
        axisTitleFont = scaledFont(12, true, 9);
        n = int(std::min(data.labels.size(), data.values.size()));
    }

    void paint()
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.fillRect(area, Qt::white);
        const QRectF body = area.adjusted(12 * unit, 10 * unit, -12 * unit, -10 * unit);
        const QRectF rest = paintTitle(body);
        if (data.kind == ChartKind::Pie3D)
            paintPie(rest);
        else
            paintBars(rest, data.kind == ChartKind::Bar3D);
        p.restore();
    }

private:
    // A font of `size` pixels at the reference size of 640 x 420, never below `least` pixels.
    QFont scaledFont(double size, bool bold, int least = 1) const
    {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(std::max(least, int(std::lround(size * unit))));
        font.setBold(bold);
        return font;
    }
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, p.device()); }

    QColor sliceColour(int i) const
    {
        if (mono)
            return QColor(kGreys[i % kGreys.size()], kGreys[i % kGreys.size()],
                          kGreys[i % kGreys.size()]);
        return QColor(kPalette[i % kPalette.size()]);
    }
    // Grey charts tell slices apart by hatching once the shades repeat.
    Qt::BrushStyle sliceHatch(int i) const
    {
        if (!mono || i < int(kGreys.size()))
            return Qt::NoBrush;
        return kHatches[(i / kGreys.size() - 1) % kHatches.size()];
    }
    void fillHatched(const QPainterPath& path, const QColor& fill, Qt::BrushStyle hatch)
    {
        p.fillPath(path, fill);
        if (hatch != Qt::NoBrush) {
            QBrush brush(Qt::black, hatch);
            brush.setTransform(QTransform::fromScale(unit, unit));
            p.fillPath(path, brush);
        }
    }

    QRectF paintTitle(const QRectF& body)
    {
        if (data.title.trimmed().isEmpty())
            return body;
        const auto fm = metrics(titleFont);
        p.setFont(titleFont);
        p.setPen(kText);
        const QRectF line(body.left(), body.top(), body.width(), fm.height());
        p.drawText(line, Qt::AlignCenter, fm.elidedText(data.title, Qt::ElideRight, body.width()));
        return body.adjusted(0, fm.height() + 10 * unit, 0, 0);
    }

    // ---- bars ----

    void paintBars(const QRectF& region, bool threeD)
    {
        const ValueAxis axis = ValueAxis::forValues(data.values.mid(0, n));
        const auto labelMetrics = metrics(labelFont);
        const double lineH = labelMetrics.height();

        double left = region.left();
        if (!data.axisTitle.isEmpty())
            left += metrics(axisTitleFont).height() + 8 * unit;
        double tickWidth = 0;
        for (int i = 0; i <= axis.ticks(); ++i)
            tickWidth = std::max(tickWidth,
                                 labelMetrics.horizontalAdvance(formatValue(axis.tick(i),
                                                                            axis.decimals)));
        left += tickWidth + 8 * unit;
        // The 3D walls lie `depth` behind the front plane; the bars are a little shallower.
        const double roughSlot = (region.right() - left) / std::max(1, n);
        const double depth = threeD ? std::clamp(roughSlot * 0.45, 8 * unit, 28 * unit) : 0.0;
        const double barDepth = depth * 0.7;
        const double plotWidth = region.right() - left - depth * 1.2;
        const double slot = plotWidth / std::max(1, n);

        const LabelLayout labels = layoutLabels(slot, region.height(), lineH);
        const double plotTop = region.top() + depth + lineH * 0.6;
        const double plotBottom = region.bottom() - labels.height - 6 * unit;
        const QRectF plot(left, plotTop, plotWidth, std::max(10 * unit, plotBottom - plotTop));
        const auto y = [&](double v) {
            return plot.bottom() - (finite(v) - axis.low) / (axis.high - axis.low) * plot.height();
        };
        const QPointF back(depth, -depth);

        // Grid and walls.
        if (threeD) {
            const QPolygonF wall{plot.topLeft() + back, plot.topRight() + back,
                                 plot.bottomRight() + back, plot.bottomLeft() + back};
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf4, 0xf4, 0xf4));
            p.drawPolygon(wall);
            const QPolygonF side{plot.topLeft(), plot.topLeft() + back, plot.bottomLeft() + back,
                                 plot.bottomLeft()};
            p.setBrush(QColor(0xe6, 0xe6, 0xe6));
            p.drawPolygon(side);
            const QPolygonF floor{plot.bottomLeft(), plot.bottomLeft() + back,
                                  plot.bottomRight() + back, plot.bottomRight()};
            p.setBrush(QColor(0xdc, 0xdc, 0xdc));
            p.drawPolygon(floor);
        }
        p.setFont(labelFont);
        for (int i = 0; i <= axis.ticks(); ++i) {
            const double v = axis.tick(i);
            const QPointF a(plot.left(), y(v));
            QPen pen(kGrid, std::max(1.0, unit * 0.8));
            p.setPen(pen);
            if (threeD) {
                p.drawLine(a, a + back);
                p.drawLine(a + back, QPointF(plot.right(), y(v)) + back);
            } else {
                p.drawLine(a, QPointF(plot.right(), y(v)));
            }
            p.setPen(kText);
            const QRectF text(region.left(), y(v) - lineH / 2,
                              plot.left() - 6 * unit - region.left(), lineH);
            p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, formatValue(v, axis.decimals));
        }
        p.setPen(QPen(kAxis, std::max(1.0, unit)));
        p.drawLine(plot.topLeft(), plot.bottomLeft());
        if (threeD) {
            const QPointF z(plot.left(), y(0));
            p.setPen(QPen(kAxis, std::max(1.0, unit * 0.8)));
            p.drawLine(z, z + back);
            p.drawLine(z + back, QPointF(plot.right(), y(0)) + back);
        }

        // Bars left to right: a bar's front covers the side of its left neighbour, if any.
        const double barW = slot * (threeD ? 0.55 : 0.62);
        const int valueDecimals = largestMagnitude() >= 1000 ? 0 : 2;
        const bool showValues = valuesFit(slot, valueDecimals) && n <= 16;
        for (int i = 0; i < n; ++i) {
            const double v = finite(data.values[i]);
            const double x0 = plot.left() + i * slot + (slot - barW - barDepth) / 2;
            const double top = std::min(y(v), y(0));
            const double bottom = std::max(y(v), y(0));
            const QRectF front(x0, top, barW, bottom - top);
            paintBar(front, QPointF(barDepth, -barDepth), v < 0);
            if (showValues && v != 0) {
                p.setFont(labelFont);
                p.setPen(kText);
                const double gap = 3 * unit;
                const double textTop = v > 0 ? top - lineH - gap - barDepth : bottom + gap;
                p.drawText(QRectF(x0 - slot, textTop, barW + 2 * slot, lineH), Qt::AlignCenter,
                           formatValue(v, valueDecimals));
            }
        }
        // The zero line in front of the bars.
        p.setPen(QPen(kAxis, std::max(1.0, unit)));
        p.drawLine(QPointF(plot.left(), y(0)), QPointF(plot.right(), y(0)));

        paintCategoryLabels(plot, slot, labels, lineH);
        if (!data.axisTitle.isEmpty())
            paintAxisTitle(region, plot);
    }

    void paintBar(const QRectF& front, const QPointF& back, bool negative)
    {
        QColor base = negative ? kNegativeBar : kPositiveBar;
        if (mono)
            base = negative ? QColor(0xa8, 0xa8, 0xa8) : QColor(0x78, 0x78, 0x78);
        const Qt::BrushStyle hatch = mono && negative ? Qt::BDiagPattern : Qt::NoBrush;
        const QPen edge(base.darker(160), std::max(0.6, unit * 0.6));
        if (!back.isNull()) {
            QPainterPath side;
            side.addPolygon(QPolygonF{front.topRight(), front.topRight() + back,
                                      front.bottomRight() + back, front.bottomRight()});
            side.closeSubpath();
            fillHatched(side, base.darker(145), hatch);
            QPainterPath top;
            top.addPolygon(QPolygonF{front.topLeft(), front.topLeft() + back,
                                     front.topRight() + back, front.topRight()});
            top.closeSubpath();
            fillHatched(top, base.lighter(135), hatch);
            p.setPen(edge);
            p.setBrush(Qt::NoBrush);
            p.drawPath(side);
            p.drawPath(top);
        }
        if (front.height() <= 0)
            return;
        QPainterPath face;
        face.addRect(front);
        fillHatched(face, base, hatch);
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        p.drawPath(face);
    }

    double largestMagnitude() const
    {
        double m = 0;
        for (int i = 0; i < n; ++i)
            m = std::max(m, std::abs(finite(data.values[i])));
        return m;
    }
    bool valuesFit(double slot, int decimals) const
    {
        const auto fm = metrics(labelFont);
        for (int i = 0; i < n; ++i)
            if (fm.horizontalAdvance(formatValue(data.values[i], decimals)) > slot * 0.95)
                return false;
        return true;
    }

    struct LabelLayout {
        bool rotated = false;
        int every = 1;        // draw every n-th label
        double length = 0;    // longest rotated text allowed
        double height = 0;    // space under the plot
    };

    LabelLayout layoutLabels(double slot, double regionHeight, double lineH) const
    {
        const auto fm = metrics(labelFont);
        double widest = 0;
        bool numeric = true;
        for (int i = 0; i < n; ++i) {
            widest = std::max(widest, fm.horizontalAdvance(data.labels[i]));
            bool ok = false;
            data.labels[i].toDouble(&ok);
            numeric = numeric && (ok || data.labels[i].isEmpty());
        }
        LabelLayout layout;
        layout.height = lineH + 4 * unit;
        if (widest <= slot * 0.92)
            return layout;
        if (numeric) {
            layout.every = int(std::ceil((widest + 6 * unit) / slot));
            return layout;
        }
        layout.rotated = true;
        layout.every = std::max(1, int(std::ceil(lineH * 0.9 / slot)));
        const double s = std::numbers::sqrt2 / 2;
        layout.length = std::min(widest, regionHeight * 0.3 / s);
        layout.height = layout.length * s + lineH * s + 6 * unit;
        return layout;
    }

    void paintCategoryLabels(const QRectF& plot, double slot, const LabelLayout& layout,
                             double lineH)
    {
        const auto fm = metrics(labelFont);
        p.setFont(labelFont);
        p.setPen(kText);
        for (int i = 0; i < n; i += layout.every) {
            const double cx = plot.left() + (i + 0.5) * slot;
            if (!layout.rotated) {
                p.drawText(QRectF(cx - slot * layout.every / 2, plot.bottom() + 4 * unit,
                                  slot * layout.every, lineH),
                           Qt::AlignHCenter | Qt::AlignTop, data.labels[i]);
                continue;
            }
            // A rotated label runs down to the left; it stops at the chart's left edge.
            const double room = (cx - area.left()) * std::numbers::sqrt2 - lineH;
            const double length = std::max(0.0, std::min(layout.length, room));
            p.save();
            p.translate(cx, plot.bottom() + 6 * unit);
            p.rotate(-45);
            const QString text = fm.elidedText(data.labels[i], Qt::ElideRight, length);
            p.drawText(QRectF(-layout.length - lineH / 2, -lineH / 2, layout.length, lineH),
                       Qt::AlignRight | Qt::AlignVCenter, text);
            p.restore();
        }
    }

    void paintAxisTitle(const QRectF& region, const QRectF& plot)
    {
        const auto fm = metrics(axisTitleFont);
        p.save();
        p.setFont(axisTitleFont);
        p.setPen(kText);
        p.translate(region.left() + fm.height() / 2, plot.center().y());
        p.rotate(-90);
        const double length = plot.height() + 40 * unit;
        p.drawText(QRectF(-length / 2, -fm.height() / 2, length, fm.height()), Qt::AlignCenter,
                   fm.elidedText(data.axisTitle, Qt::ElideRight, length));
        p.restore();
    }

    // ---- pie ----

    void paintPie(const QRectF& region)
    {
        double total = 0;
        for (int i = 0; i < n; ++i)
            total += std::max(0.0, finite(data.values[i]));
        QList<int> legend;
        for (int i = 0; i < n; ++i)
            if (!data.labels[i].isEmpty() || finite(data.values[i]) != 0)
                legend << i;

        const double legendW = legend.isEmpty() ? 0 : std::min(region.width() * 0.45,
                                                               legendWidth(legend, total));
        const QRectF pieArea(region.left(), region.top(), region.width() - legendW - 16 * unit,
                             region.height());
        constexpr double tilt = 0.5, depthRatio = 0.12;
        const double w = std::max(1.0, std::min(pieArea.width() * 0.94,
                                                pieArea.height() * 0.94 / (tilt + depthRatio)));
        const double h = w * tilt, depth = w * depthRatio;
        const QPointF c = pieArea.center();
        const QRectF topRect(c.x() - w / 2, c.y() - (h + depth) / 2, w, h);
        const QRectF bottomRect = topRect.translated(0, depth);
        const auto at = [&](const QRectF& r, double degrees, double radius) {
            const double a = degrees * std::numbers::pi / 180;
            return QPointF(r.center().x() + radius * r.width() / 2 * std::cos(a),
                           r.center().y() - radius * r.height() / 2 * std::sin(a));
        };
        const QPen edge(mono ? QColor(Qt::black) : QColor(Qt::white), std::max(0.8, unit));

        if (total <= 0) {
            QPainterPath empty;
            empty.addEllipse(topRect);
            p.fillPath(empty, QColor(0xee, 0xee, 0xee));
            p.setPen(QPen(kAxis, std::max(0.8, unit)));
            p.drawPath(empty);
            paintLegend(region, legendW, legend, total);
            return;
        }

        // Slices clockwise from twelve o'clock; angles in degrees counter-clockwise from three.
        struct Slice {
            int index;
            double start, span; // span > 0, covering start - span .. start
        };
        QList<Slice> slices;
        double start = 90;
        for (int i = 0; i < n; ++i) {
            const double v = finite(data.values[i]);
            if (v <= 0)
                continue;
            const double span = v / total * 360;
            slices.push_back({i, start, span});
            start -= span;
        }

        // The outer wall: the front half of the rim, -180 to 0 degrees.
        for (const Slice& s : slices) {
            const double a = std::max(s.start - s.span, -180.0);
            const double b = std::min(s.start, 0.0);
            if (b <= a)
                continue;
            QPainterPath wall;
            wall.moveTo(at(topRect, a, 1));
            wall.arcTo(topRect, a, b - a);
            wall.lineTo(at(bottomRect, b, 1));
            wall.arcTo(bottomRect, b, -(b - a));
            wall.closeSubpath();
            fillHatched(wall, sliceColour(s.index).darker(140), sliceHatch(s.index));
            p.setPen(QPen(sliceColour(s.index).darker(170), std::max(0.6, unit * 0.6)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(wall);
        }
        for (const Slice& s : slices) {
            QPainterPath top;
            top.moveTo(topRect.center());
            top.arcTo(topRect, s.start, -s.span);
            top.closeSubpath();
            fillHatched(top, sliceColour(s.index), sliceHatch(s.index));
            p.setPen(edge);
            p.setBrush(Qt::NoBrush);
            p.drawPath(top);
        }
        // Per cent of each slice that has room for it.
        const QFont pctFont = scaledFont(10.5, true, 8);
        const auto fm = metrics(pctFont);
        p.setFont(pctFont);
        for (const Slice& s : slices) {
            if (s.span < 14)
                continue;
            const QString text = formatValue(s.span / 3.6, 1) + QLatin1Char('%');
            const QPointF pos = at(topRect, s.start - s.span / 2, s.span > 300 ? 0 : 0.62);
            const QRectF box(pos.x() - fm.horizontalAdvance(text) / 2 - 3 * unit,
                             pos.y() - fm.height() / 2, fm.horizontalAdvance(text) + 6 * unit,
                             fm.height());
            const QColor fill = sliceColour(s.index);
            if (sliceHatch(s.index) != Qt::NoBrush) {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawRoundedRect(box, 3 * unit, 3 * unit);
                p.setPen(kText);
            } else {
                p.setPen(readableOn(fill));
            }
            p.drawText(box, Qt::AlignCenter, text);
        }
        paintLegend(region, legendW, legend, total);
    }

    QString legendValue(int i, double total) const
    {
        const double v = finite(data.values[i]);
        QString text = formatValue(v, 2);
        if (v > 0 && total > 0)
            text += QStringLiteral("  (") + formatValue(v / total * 100, 1) + QStringLiteral("%)");
        return text;
    }

    double legendWidth(const QList<int>& legend, double total) const
    {
        const auto fm = metrics(labelFont);
        double label = 0, value = 0;
        for (int i : legend) {
            label = std::max(label, fm.horizontalAdvance(data.labels[i]));
            value = std::max(value, fm.horizontalAdvance(legendValue(i, total)));
        }
        const double heading = metrics(axisTitleFont).horizontalAdvance(data.axisTitle);
        return std::max(heading, fm.height() * 1.6 + label + 14 * unit + value);
    }

    void paintLegend(const QRectF& region, double width, const QList<int>& legend, double total)
    {
        if (legend.isEmpty())
            return;
        const QRectF box(region.right() - width, region.top(), width, region.height());
        const auto hm = metrics(axisTitleFont);
        const double headingH = data.axisTitle.isEmpty() ? 0.0 : hm.height() * 1.5;
        // The rows shrink to fit a long legend; heading and rows are centred together.
        QFont font = labelFont;
        const double available = box.height() - headingH;
        double rowH = metrics(font).height() * 1.45;
        if (rowH * double(legend.size()) > available) {
            rowH = available / double(legend.size());
            font.setPixelSize(std::max(1, int(rowH / 1.3)));
        }
        const double blockTop =
            box.top() + std::max(0.0, (available - rowH * double(legend.size())) / 2);
        if (headingH > 0) {
            p.setFont(axisTitleFont);
            p.setPen(kText);
            p.drawText(QRectF(box.left(), blockTop, box.width(), hm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       hm.elidedText(data.axisTitle, Qt::ElideRight, box.width()));
        }
        const auto fm = metrics(font);
        double labelW = 0;
        for (int i : legend)
            labelW = std::max(labelW, fm.horizontalAdvance(data.labels[i]));
        const double swatch = fm.height() * 0.8;
        const double valueLeft = box.left() + swatch + 6 * unit + labelW + 10 * unit;
        const double top = blockTop + headingH;
        p.setFont(font);
        for (int row = 0; row < legend.size(); ++row) {
            const int i = legend[row];
            const double y = top + row * rowH;
            const QRectF sw(box.left(), y + (rowH - swatch) / 2, swatch, swatch);
            QPainterPath path;
            path.addRect(sw);
            fillHatched(path, sliceColour(i), sliceHatch(i));
            p.setPen(QPen(kAxis, std::max(0.5, unit * 0.5)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.setPen(kText);
            const double textLeft = sw.right() + 6 * unit;
            const double labelRoom = std::max(0.0, valueLeft - textLeft - 6 * unit);
            p.drawText(QRectF(textLeft, y, labelRoom, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(data.labels[i], Qt::ElideRight, labelRoom));
            p.drawText(QRectF(valueLeft, y, std::max(0.0, box.right() - valueLeft), rowH),
                       Qt::AlignRight | Qt::AlignVCenter, legendValue(i, total));
        }
    }

    QPainter& p;
    QRectF area;
    const ChartData& data;
    bool mono;
    double unit = 1;
    int n = 0;
    QFont titleFont, labelFont, axisTitleFont;
};

} // namespace

void paintChart(QPainter& painter, const QRectF& area, const ChartData& data, bool monochrome)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    ChartPainter(painter, area, data, monochrome).paint();
}

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartWidget::setChart(const ChartData& chartData)
{
    m_data = chartData;
    setAccessibleName(chartData.title);
    update();
}

void ChartWidget::setMonochrome(bool monochrome)
{
    m_monochrome = monochrome;
    update();
}

void ChartWidget::paint(QPainter& painter, const QRectF& area) const
{
    paintChart(painter, area, m_data, m_monochrome);
}

QSize ChartWidget::sizeHint() const
{
    return {640, 420};
}

QSize ChartWidget::minimumSizeHint() const
{
    return {320, 210};
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect());
}

} // namespace tv
