#pragma once

#include "domain/reports/value_axis.h"
#include "gui/ui/chart_canvas.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>

namespace tv::chart {

// Where the parts of a line chart go: the plot over the value axis, one point per label for
// every series (a label's points share one x), the labels under the plot and the legend, one
// entry per series, above it, on as many lines as its entries need.
struct LineLayout {
    ValueAxis axis;
    QRectF plot;
    QRectF legend;
    QList<QRectF> legendEntries; // one per series: its swatch and name
    int labelEvery = 1;          // a label for every n-th point
    QList<QPolygonF> lines;      // one per series

    double y(double value) const;
};

LineLayout layoutLines(const Canvas& canvas, const QRectF& region);
void paintLines(const Canvas& canvas, const QRectF& region);

} // namespace tv::chart
