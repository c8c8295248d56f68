#pragma once

#include "domain/reports/graph_data.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace tv::chart {

// Every size of the chart is given for a chart of 640 x 420 and scales with the area painted,
// so the screen, an image and a printed page look alike.
inline constexpr double kReferenceWidth = 640;
inline constexpr double kReferenceHeight = 420;
// Points that get a fill of their own: the most funds a portfolio holds.
inline constexpr int kDistinctFills = 30;

// How a bar, a slice and its legend swatch are filled.
struct Fill {
    QColor colour;
    Qt::BrushStyle hatch = Qt::NoBrush; // drawn in black over the colour

    friend bool operator==(const Fill&, const Fill&) = default;
};

// The fill of point i (from 0). Each of the first kDistinctFills points has a colour of its
// own; in monochrome a grey, and a hatch once the greys run out.
Fill pointFill(int i, bool monochrome);

inline const QColor kText{0x20, 0x20, 0x20};
inline const QColor kGridLine{0xd8, 0xd8, 0xd8};
inline const QColor kAxisLine{0x50, 0x50, 0x50};

// A colour that reads well on fill.
QColor readableOn(const QColor& fill);

// What every part of a chart paints with: the painter, the area, the figures and the sizes
// scaled to the area.
class Canvas {
public:
    Canvas(QPainter& painter, const QRectF& area, const ChartData& data, bool monochrome);

    QPainter& painter() const { return m_painter; }
    const QRectF& area() const { return m_area; }
    const ChartData& data() const { return m_data; }
    bool monochrome() const { return m_monochrome; }
    int points() const { return m_points; } // labels and values that come in pairs
    double value(int i) const;              // finite, 0 for a figure that is no number
    // The fill of point i: its own, or the first point's for a chart of one series.
    Fill fill(int i) const { return pointFill(m_data.oneSeries ? 0 : i, m_monochrome); }

    // Reference pixels scaled to the area.
    double px(double reference) const { return reference * m_unit; }
    // A font of `size` reference pixels, never below `least` real pixels.
    QFont font(double size, bool bold, int least = 1) const;
    QFontMetricsF metrics(const QFont& font) const;
    const QFont& titleFont() const { return m_titleFont; }
    const QFont& labelFont() const { return m_labelFont; }
    const QFont& axisTitleFont() const { return m_axisTitleFont; }

    // The room under the title, inside the margins.
    QRectF belowTitle() const;
    void paintTitle() const;
    // The vertical-axis title, turned up along the left edge of region beside the plot.
    void paintAxisTitle(const QRectF& region, const QRectF& plot) const;
    // The room the horizontal-axis title takes at the foot of the region: none when not set.
    double categoryTitleRoom() const;
    // The horizontal-axis title, centred under the plot at the foot of region.
    void paintCategoryTitle(const QRectF& region, const QRectF& plot) const;
    void fillPath(const QPainterPath& path, const QColor& colour, Qt::BrushStyle hatch) const;

private:
    QRectF body() const;

    QPainter& m_painter;
    QRectF m_area;
    const ChartData& m_data;
    bool m_monochrome;
    double m_unit;
    int m_points;
    QFont m_titleFont, m_labelFont, m_axisTitleFont;
};

} // namespace tv::chart
