#pragma once

#include "domain/reports/value_axis.h"
#include "gui/ui/chart_canvas.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace tv::chart {

// The walls of a 3D bar chart: the back wall, the wall at the left and the floor.
inline const QColor kBackWall{0xf4, 0xf4, 0xf4};
inline const QColor kSideWall{0xe6, 0xe6, 0xe6};
inline const QColor kFloor{0xdc, 0xdc, 0xdc};

// Where the parts of a bar chart go: the plot over the value axis, one bar per point (negative
// bars below the zero line), value labels over positive and under negative bars, and the
// category labels under the plot (from plot.bottom() on).
struct BarLayout {
    struct Bar {
        QRectF front;      // the front face; 3D bars extend by barDepth up and to the right
        QString valueText; // empty when values are not shown
        QRectF valueBox;   // where valueText is written
    };
    struct CategoryLabels {
        bool rotated = false;
        int every = 1;     // a label for every n-th point
        double length = 0; // longest rotated text
        double height = 0; // room under the plot
    };

    ValueAxis axis;
    QRectF plot;
    double slot = 0; // the width each point has
    double barWidth = 0;
    double depth = 0;    // 3D: how far the walls lie behind the bars' front
    double barDepth = 0; // 3D: how deep a bar is
    QList<Bar> bars;
    CategoryLabels labels;

    double y(double value) const;
};

BarLayout layoutBars(const Canvas& canvas, const QRectF& region, bool threeD);
void paintBars(const Canvas& canvas, const QRectF& region, bool threeD);

} // namespace tv::chart
