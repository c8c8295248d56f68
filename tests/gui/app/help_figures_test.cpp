// The worked figures of the help documents are the program's own: each case works a figure
// out with the program's arithmetic, formats it as the documents write it, and finds it there.
#include "common/number_format.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/portfolio_tables.h"
#include "reports/current_value.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace tv {
namespace {

QString helpDocument(const char* name)
{
    QFile file(QStringLiteral(TV_HELP_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// The figures as the windows show them.
QString cents(Fixed value)
{
    return formatNumber(value, u"####,,##0.00");
}

struct Quoted {
    const char* what;
    const char* document;
    QString computed;
    const char* quoted;
};

void expectQuoted(const std::vector<Quoted>& cases)
{
    for (const Quoted& c : cases) {
        EXPECT_EQ(c.computed.toStdString(), c.quoted) << c.what;
        EXPECT_TRUE(helpDocument(c.document).contains(QLatin1String(c.quoted)))
            << c.document << " does not quote " << c.quoted << " (" << c.what << ")";
    }
}

TEST(HelpFigures, TheSamplePortfolioAtTwentyAShare)
{
    std::optional<PortfolioTables> sample =
        readPortfolioFile(QStringLiteral(TV_SAMPLES_DIR "/DtaSampl.KXS"));
    ASSERT_TRUE(sample.has_value());
    for (int f = 1; f <= sample->FundCount; ++f)
        sample->FundTotals[std::size_t(f)][2] = Fixed::fromInt(20);
    ASSERT_EQ(calculateCurrentPrices(*sample), PricesCheck::Ok);
    const auto& totals = sample->FundTotals[kTotalsRow];
    const auto& cedar = sample->FundTotals[1];
    expectQuoted({
        {"shares held", "howto.html", formatNumber(totals[0], u"####,,##0.0000"), "3,311.2870"},
        {"book cost", "howto.html", cents(totals[1]), "51,425.80"},
        {"current total", "howto.html", cents(totals[3]), "66,225.74"},
        {"gain", "howto.html", cents(totals[4]), "14,799.94"},
        {"gain per cent", "howto.html", cents(totals[5]) + u'%', "28.78%"},
        {"Cedar Ridge gain per cent", "howto.html", cents(cedar[5]) + u'%', "58.97%"},
        {"Cedar Ridge book cost", "howto.html", cents(cedar[1]), "11,964.00"},
    });
}

} // namespace
} // namespace tv
