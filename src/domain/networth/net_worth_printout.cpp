/*
 * Lays the statement out as text at fixed columns and returns it as a print document. Figures come
 * from the values as they stand: nothing is calculated here, so a calculation has to come first
 * for counts, rows and totals to agree. PrinterSetup comes before the first line and EndPrintJob,
 * which yields the document, after the last.
 */
#include "domain/networth/net_worth_printout.h"

#include "domain/common/number_format.h"
#include "domain/print/print_job.h"
#include "domain/state/personal_settings.h"

#include <algorithm>

namespace tv {

namespace {
constexpr int kNameWidth = 25;
const QString kPattern = QStringLiteral("####,,###.00");

QString amountText(const SheetRow& row)
{
    return row.amount ? formatNumber(*row.amount, kPattern) : QString();
}

// An empty name or amount places nothing, so that a figure printed whole past its column does
// not push an empty item onto a line of its own.
void placeUnlessEmpty(PrintJob& job, int column, const QString& text)
{
    if (!text.trimmed().isEmpty())
        job.printAt(column, text, true);
}
} // namespace

PrintDocument netWorthPrintout(const NetWorthValues& values, PersonalSettings& settings,
                               const QString& header)
{
    const QString& symbol = settings.CurrencySymbol;
    PrintJob job(settings);
    job.PrinterSetup();
    job.endLine();
    job.printAt(2, header);
    job.endLine();

    job.printAt(32, QStringLiteral("NET WORTH STATEMENT"));
    job.emptyLines(2);
    job.printAt(2, QStringLiteral("ASSETS"), true);
    job.printAt(42, QStringLiteral("LIABILITIES"));
    job.printAt(2, QStringLiteral("______"), true);
    job.printAt(42, QStringLiteral("___________"));
    job.endLine();

    // The shorter sheet is read past its own count; a calculation leaves those rows empty, and
    // placeUnlessEmpty places nothing for them.
    const int rows = std::max(values.AssetCount, values.LiabilityCount);
    for (int i = 1; i <= rows; ++i) {
        const SheetRow& asset = values.AssetSheet[std::size_t(i)];
        const SheetRow& liability = values.LiabilitySheet[std::size_t(i)];
        placeUnlessEmpty(job, 2, asset.name.left(kNameWidth));
        placeUnlessEmpty(job, 28, RightAlign(amountText(asset), 12));
        placeUnlessEmpty(job, 42, liability.name.left(kNameWidth));
        placeUnlessEmpty(job, 68, RightAlign(amountText(liability), 12));
        job.endLine();
    }

    job.endLine();
    job.printAt(1, u' ' + QString(78, u'_'));
    job.endLine();
    job.printAt(2, QStringLiteral("Total Assets"), true);
    // Starts one column further left than the amounts and is one wider, which makes room for the
    // currency symbol and keeps the right edges in line: 28 + 12 and 27 + 13 both end in column
    // 39.
    job.printAt(27, RightAlign(symbol + formatNumber(values.TotalAssets, kPattern), 13), true);
    job.printAt(42, QStringLiteral("Total Liabilities"), true);
    job.printAt(67, RightAlign(symbol + formatNumber(values.TotalLiabilities, kPattern), 13));
    job.emptyLines(2);
    job.printAt(30,
                QStringLiteral("Net Worth = ")
                    + RightAlign(symbol + formatNumber(values.NetWorthTotal, kPattern), 14));
    return job.EndPrintJob();
}

} // namespace tv
