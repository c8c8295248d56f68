/*
 * Joins the file name, when there is one, and both counts into one line, with four spaces between
 * the parts.
 */
#include "domain/portfolio/info_line.h"

namespace tv {

QString infoLineText(const PortfolioTables& tables)
{
    QString line = tables.PortfolioFileName.isEmpty()
        ? QStringLiteral("Funds =")
        : tables.PortfolioFileName + QStringLiteral("    Funds =");
    line += fundNumberText(tables.FundCount);
    line += QStringLiteral("    Records =");
    line += fundNumberText(tables.RecordCount);
    return line;
}

} // namespace tv
