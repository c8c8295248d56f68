#include "domain/portfolio/portfolio_sort.h"

#include "domain/common/short_date.h"

#include <utility>

namespace tv {

namespace {

// Runs the shell sort over rows 1 to count. inOrder(j, k) tells whether row j may stay before
// row k (nothing stops the sort); exchange(j, k) swaps them.
template <typename InOrder, typename Exchange>
bool shellSort(int count, InOrder inOrder, Exchange exchange)
{
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = gap; i <= count - 1; ++i) {
            for (int j = i - gap + 1; j >= 1; j -= gap) {
                const std::optional<bool> ordered = inOrder(j, j + gap);
                if (!ordered)
                    return false;
                if (*ordered)
                    break;
                exchange(j, j + gap);
            }
        }
    }
    return true;
}

} // namespace

void SortFunds(PortfolioTables& tables)
{
    auto& names = tables.FundNames;
    shellSort(
        tables.FundCount,
        [&](int j, int k) -> std::optional<bool> {
            return QString::compare(names[j].name, names[k].name, Qt::CaseSensitive) <= 0;
        },
        [&](int j, int k) {
            // The rows' own numbers, which equal their number texts in every portfolio the
            // program writes; a foreign text can then never move records to another fund.
            std::swap(names[j].name, names[k].name);
            const Fixed a = Fixed::fromInt(j);
            const Fixed b = Fixed::fromInt(k);
            for (int r = 1; r <= tables.RecordCount; ++r) {
                Fixed& fund = tables.RecordFigures[r][RecordColumn::Fund];
                if (fund == a)
                    fund = b;
                else if (fund == b)
                    fund = a;
            }
        });
}

SortResult SortRecords(PortfolioTables& tables, const ShortDate& dates)
{
    auto& info = tables.RecordInfo;
    std::optional<QDate> earlier; // the converted date of row j in the latest comparison
    const bool sorted = shellSort(
        tables.RecordCount,
        [&](int j, int k) -> std::optional<bool> {
            earlier = info[j].date.toDate(dates);
            const auto later = info[k].date.toDate(dates);
            if (!earlier || !later)
                return std::nullopt;
            return *earlier <= *later;
        },
        [&](int j, int k) {
            std::swap(tables.RecordFigures[j], tables.RecordFigures[k]);
            RecordInfoRow moved{info[j].code, RecordDate::fromDate(*earlier)};
            info[j] = std::move(info[k]);
            info[k] = std::move(moved);
        });
    return sorted ? SortResult::Sorted : SortResult::DatesDifferentFormat;
}

SortResult sortPortfolio(PortfolioTables& tables, const ShortDate& dates)
{
    tables.FileChanged = 1;
    tables.clearFundTotals();
    SortFunds(tables);
    return SortRecords(tables, dates);
}

} // namespace tv
