// Portfolio files: any bytes are either refused or give a portfolio that saves to a file that
// loads again, unchanged.
#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_file.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const tv::ShortDate dates(QLocale(QLocale::English, QLocale::UnitedStates));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto tables = tv::readPortfolio(bytes);
    if (!tables)
        return 0;
    const QByteArray saved = tv::portfolioFileBytes(*tables, dates);
    const auto again = tv::readPortfolio(saved);
    if (!again || tv::portfolioFileBytes(*again, dates) != saved)
        std::abort(); // a file that loads must save to one that loads the same
    return 0;
}
