#pragma once

#include "domain/reports/graph_data.h"

#include <QString>

namespace tv {

// What a screen reader says for a chart: its title, then its axis title with each label and
// its value (for lines, each series by name with its values), figures with two decimals:
// "Balance at the end of each year. Balance: 1 95,000.00, 2 90,000.00."
QString chartTextAlternative(const ChartData& chart);

} // namespace tv
