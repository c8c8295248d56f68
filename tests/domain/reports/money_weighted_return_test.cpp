#include "domain/reports/money_weighted_return.h"

#include "support/test_print.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace tv {
namespace {

// The independent route: plain bisection on the present value at the first flow's date,
// sum of amount x (1 + r)^(-days / 365), over r from -1 to 10^13, in long double. It assumes
// one root, so it is asked only where the flows change sign once.
long double bisectedRate(const QList<CashFlow>& flows)
{
    QDate first = flows.front().date;
    for (const CashFlow& f : flows)
        first = std::min(first, f.date);
    const auto presentValue = [&](long double r) {
        long double sum = 0;
        for (const CashFlow& f : flows)
            sum += f.amount * std::pow(1 + r, -(long double)first.daysTo(f.date) / 365.0L);
        return sum;
    };
    long double lo = -1 + 1e-15L;
    long double hi = 1e13L;
    const bool negativeAtLo = presentValue(lo) < 0;
    for (int i = 0; i < 400; ++i) {
        const long double mid = lo / 2 + hi / 2;
        if ((presentValue(mid) < 0) == negativeAtLo)
            lo = mid;
        else
            hi = mid;
    }
    return lo / 2 + hi / 2;
}

QList<CashFlow> flowsOf(std::initializer_list<std::pair<const char*, long double>> list)
{
    QList<CashFlow> flows;
    for (const auto& [date, amount] : list)
        flows.append({QDate::fromString(QString::fromLatin1(date), Qt::ISODate), amount});
    return flows;
}

QList<CashFlow> monthlyBuys()
{
    QList<CashFlow> flows;
    for (int month = 1; month <= 12; ++month)
        flows.append({QDate(2023, month, 1), -100});
    flows.append({QDate(2024, 1, 1), 1300});
    return flows;
}

struct Case {
    const char* name;
    QList<CashFlow> flows;
    // The spreadsheet's XIRR of the same flows (Gnumeric 1.12.55, =XIRR(values, dates)), or a
    // closed form where the spreadsheet gives none.
    long double expected;
    bool annualized = true;
    std::optional<long double> periodRate = std::nullopt; // under a year: the period's return
};

// Agreement in the rate: within 1e-6, relative to the rate where it is above 1.
void expectRate(long double actual, long double expected, const char* what)
{
    EXPECT_LE(std::fabs(actual - expected), 1e-6L * std::max(1.0L, std::fabs(expected)))
        << what << ": " << double(actual) << " against " << double(expected);
}

TEST(MoneyWeightedReturn, AgreesWithTheSpreadsheetAndWithBisection)
{
    const std::vector<Case> cases{
        // 1,000 grown to 1,500 in 1,096 days: 1.5^(365 / 1096) - 1.
        {"a single buy and a current value", flowsOf({{"2020-01-01", -1000}, {"2023-01-01", 1500}}),
         0.14457308894411958507L},
        {"regular monthly buys", monthlyBuys(), 0.15669835092520757204L},
        {"buys and sells",
         flowsOf({{"2019-03-01", -5000},
                  {"2020-06-15", -2000},
                  {"2021-09-10", 3000},
                  {"2023-02-28", 5500}}),
         0.06447823556340789335L},
        {"a fund sold out completely",
         flowsOf({{"2020-01-10", -1000}, {"2020-07-01", -500}, {"2022-03-15", 1800}}),
         0.09434298296917995764L},
        {"cash dividends",
         flowsOf({{"2018-01-02", -10000},
                  {"2018-12-15", 300},
                  {"2019-12-15", 320},
                  {"2020-12-15", 340},
                  {"2021-01-02", 10500}}),
         0.047861104818657802623L},
        // 0.01^(365 / 731) - 1.
        {"a loss of 99 %", flowsOf({{"2020-01-01", -10000}, {"2022-01-01", 100}}),
         -0.899684512260878845L},
        // The spreadsheet gives up (#VALUE!); closed form 10^(365 / 30) - 1, the period 900 %.
        {"a tenfold gain in a month", flowsOf({{"2024-01-01", -1000}, {"2024-01-31", 10000}}),
         std::pow(10.0L, 365.0L / 30.0L) - 1, false, 9.0L},
        {"same-day flows",
         flowsOf({{"2021-01-04", -1000},
                  {"2021-01-04", -500},
                  {"2021-01-04", 200},
                  {"2022-06-30", 1600}}),
         0.15007934717126076345L},
        {"a period under a year", flowsOf({{"2024-02-01", -2000}, {"2024-08-01", 2100}}),
         0.10279559542169882862L, false, 0.05L},
    };
    for (const Case& c : cases) {
        const MoneyWeightedReturn r = xirr(c.flows);
        ASSERT_TRUE(r.calculated) << c.name;
        expectRate(r.annualRate, c.expected, c.name);
        expectRate(r.annualRate, bisectedRate(c.flows), c.name);
        EXPECT_EQ(r.annualized(), c.annualized) << c.name;
        if (c.periodRate) {
            expectRate(r.periodRate, *c.periodRate, c.name);
            EXPECT_EQ(r.shownRate(), r.periodRate) << c.name;
        } else {
            EXPECT_EQ(r.shownRate(), r.annualRate) << c.name;
        }
    }
}

TEST(MoneyWeightedReturn, CannotCalculateWithoutOneRootInASensibleRange)
{
    const std::vector<std::pair<const char*, QList<CashFlow>>> cases{
        // The spreadsheet answers #VALUE! here.
        {"all flows of one sign", flowsOf({{"2021-01-04", -1000}, {"2021-06-04", -500}})},
        // Two roots, near 10 % and 20 % (1,000 x^2 - 2,300 x + 1,320 = 0); the spreadsheet
        // names one of them (10.34 %).
        {"two roots",
         flowsOf({{"2020-01-01", -1000}, {"2021-01-01", 2300}, {"2022-01-01", -1320}})},
        {"every flow on one day", flowsOf({{"2021-01-04", -1000}, {"2021-01-04", 1100}})},
        // More than a trillion times the money within the period is out of the sensible range.
        {"beyond a trillionfold", flowsOf({{"2024-01-01", -1}, {"2024-12-01", 1e13L}})},
        {"no flows", {}},
    };
    for (const auto& [name, flows] : cases)
        EXPECT_FALSE(xirr(flows).calculated) << name;
}

TEST(MoneyWeightedReturn, TheValuationDateSetsThePeriodAndLaterFlowsAreRefused)
{
    const QList<CashFlow> flows = flowsOf({{"2020-01-01", -1000}, {"2022-01-01", 1210}});
    // Valued on a later date with nothing more: the rate is unchanged (a zero flow adds
    // nothing), the period is longer.
    const MoneyWeightedReturn later = moneyWeightedReturn(flows, QDate(2023, 1, 1));
    ASSERT_TRUE(later.calculated);
    expectRate(later.annualRate, bisectedRate(flows), "valued later");
    EXPECT_EQ(later.days, QDate(2020, 1, 1).daysTo(QDate(2023, 1, 1)));
    EXPECT_FALSE(moneyWeightedReturn(flows, QDate(2021, 12, 31)).calculated);
    EXPECT_FALSE(moneyWeightedReturn(flows, QDate()).calculated);
}

} // namespace
} // namespace tv
