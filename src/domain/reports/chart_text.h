#pragma once

#include "domain/reports/graph_data.h"

#include <QString>

namespace tv {

// What a screen reader says for a chart: its title, what its axes measure (the vertical axis's
// title, then "by" and the horizontal axis's), then each label with its value (for lines, each
// series by name with its values), figures with two decimals:
// "Balance at the end of each year. Balance $ by Year: 1 95,000.00, 2 90,000.00."
QString chartTextAlternative(const ChartData& chart);

} // namespace tv
