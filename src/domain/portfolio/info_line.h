#pragma once

#include "domain/portfolio/portfolio_tables.h"

#include <QString>

namespace tv {

// The Fund Management Menu's information line: the file name, then the fund and record
// counts, "SAMPLE.KXS    Funds = 3    Records = 57"; without a file name the line starts at
// "Funds =".
QString infoLineText(const PortfolioTables& tables);

} // namespace tv
