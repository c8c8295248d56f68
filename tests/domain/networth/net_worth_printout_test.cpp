#include "domain/networth/net_worth_printout.h"

#include "domain/networth/net_worth_session.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::fx;

// 30 assets and 2 liabilities: the printout has 30 body lines and empty liability columns from
// row 3 on. The first asset's name has 30 characters, of which 25 are printed; one amount is
// empty, one is 0, and one is too wide for its column and printed whole.
TEST(NetWorthPrintout, ThirtyAssetsAndTwoLiabilitiesOnOnePage)
{
    PersonalSettings settings;
    settings.PrinterFontChoice = 1;
    NetWorthValues values;
    NetWorthSession session(values, settings);
    values.AssetSheet[1] = {QStringLiteral("Thirty characters of the name"), fx("1234.5")};
    values.AssetSheet[2] = {QStringLiteral("No amount"), std::nullopt};
    values.AssetSheet[3] = {QStringLiteral("Zero"), fx("0")};
    values.AssetSheet[4] = {QStringLiteral("Sub Total"), std::nullopt};
    for (int row = 5; row <= 29; ++row)
        values.AssetSheet[std::size_t(row)] = {QStringLiteral("Asset %1").arg(row), fx("0.5")};
    values.AssetSheet[30] = {QStringLiteral("Gold"), fx("1234567890123.45")};
    values.LiabilitySheet[1] = {QStringLiteral("Mortgage"), fx("250000")};
    values.LiabilitySheet[2] = {QStringLiteral("Card"), fx("99.99")};
    session.CalculateSheets();
    ASSERT_EQ(values.AssetCount, 30);
    ASSERT_EQ(values.LiabilityCount, 2);

    const PrintDocument document
        = netWorthPrintout(values, settings, QStringLiteral("Family statement, year end"));
    EXPECT_TRUE(document.courierFont);
    ASSERT_EQ(document.pages.size(), 1);
    EXPECT_EQ(document.toText(),
              test::golden(QStringLiteral("networth/thirty-assets-two-liabilities.txt")));
    EXPECT_EQ(settings.LinesPerPage, 58);
}

TEST(NetWorthPrintout, AnEmptyStatementPrintsItsFrameAndZeroTotals)
{
    PersonalSettings settings;
    settings.CurrencySymbol = QStringLiteral("€");
    NetWorthValues values;
    const QString text = netWorthPrintout(values, settings, QStringLiteral("Empty")).toText();
    EXPECT_EQ(text, test::golden(QStringLiteral("networth/empty-statement.txt")));
}

} // namespace
} // namespace tv
