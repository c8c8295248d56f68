/*
 * Turns a data set into a painted chart, on screen or through any other painter. paintChart clears
 * the area, draws the title and hands the room below it to the pie, line or bar painter according
 * to the kind. ChartWidget keeps its own copy of the data and paints through that same function,
 * so both outputs match.
 */
#include "gui/ui/chart_widget.h"

#include "domain/reports/chart_text.h"
#include "gui/ui/chart_bars.h"
#include "gui/ui/chart_canvas.h"
#include "gui/ui/chart_lines.h"
#include "gui/ui/chart_pie.h"

#include <QPaintEvent>
#include <QPainter>

namespace tv {

void paintChart(QPainter& painter, const QRectF& area, const ChartData& data, bool monochrome)
{
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // Paired with restore below, so the caller's pen, brush, font and hints survive the call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, Qt::white);
    const chart::Canvas canvas(painter, area, data, monochrome);
    canvas.paintTitle();
    if (data.kind == ChartKind::Pie3D)
        chart::paintPie(canvas, canvas.belowTitle());
    else if (data.kind == ChartKind::Lines)
        chart::paintLines(canvas, canvas.belowTitle());
    else
        chart::paintBars(canvas, canvas.belowTitle(), data.kind == ChartKind::Bar3D);
    painter.restore();
}

ChartWidget::ChartWidget(QWidget* parent)
    : QWidget(parent)
{
    // Qt then does not clear the background before painting; this holds because paintChart fills
    // the whole area white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartWidget::setChart(const ChartData& chartData)
{
    m_data = chartData;
    setAccessibleName(chartData.title);
    setAccessibleDescription(chartTextAlternative(chartData));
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
