#pragma once

#include "gui/ui/chart_canvas.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace tv::chart {

// Where the parts of a pie chart go: an oblique pie (its top face and the rim below it), the
// per cent of each slice on the slice or, where it does not fit there, beside the pie with a
// leader line, and the legend at the right. A per cent that finds no room without touching
// another is left to the legend, which shows every point's value and per cent.
struct PieLayout {
    // Angles in degrees counter-clockwise from three o'clock; a slice covers start - span to
    // start, the slices run clockwise from twelve o'clock.
    struct Slice {
        int index = 0;
        double start = 0, span = 0;
        double middle() const { return start - span / 2; }
    };
    struct Label {
        int index = 0; // of the point
        QString text;
        QRectF box;
        bool outside = false;
        QPointF rim, elbow; // outside: the leader line runs rim, elbow, box
    };

    QRectF top;       // the ellipse of the top face
    QRectF bottom;    // the ellipse of the rim's lower edge
    double total = 0; // of the positive values
    QList<Slice> slices;
    QList<Label> labels;
    QList<int> legend; // the points the legend lists
    QRectF legendBox;

    // The point at `radius` (1 = the rim) of an ellipse in direction degrees.
    static QPointF at(const QRectF& ellipse, double degrees, double radius);
};

PieLayout layoutPie(const Canvas& canvas, const QRectF& region);
void paintPie(const Canvas& canvas, const QRectF& region);

} // namespace tv::chart
