#pragma once

#include "domain/reports/graph_data.h"

#include <QRectF>
#include <QWidget>

class QPainter;

namespace tv {

// Paints one labelled data set into area: title on top, the vertical-axis title at the left,
// flat bars or oblique extruded 3D bars over a value axis with ticks (negative bars below the
// zero line, labels under the bars), or an oblique extruded 3D pie with its percentages and a
// legend. Sizes follow the area, so the same call paints the screen, an image or a printed
// page. Every point has a fill of its own (chart_canvas.h); monochrome paints grey shades and
// hatching only. The parts are laid out in chart_bars.h and chart_pie.h.
void paintChart(QPainter& painter, const QRectF& area, const ChartData& data, bool monochrome);

// The chart on screen.
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);

    void setChart(const ChartData& data);
    const ChartData& chart() const { return m_data; }
    void setMonochrome(bool monochrome);
    bool monochrome() const { return m_monochrome; }

    // Paints the chart as the widget shows it into any painter.
    void paint(QPainter& painter, const QRectF& area) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartData m_data;
    bool m_monochrome = false;
};

} // namespace tv
