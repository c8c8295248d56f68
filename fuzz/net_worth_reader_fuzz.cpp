// Net worth files: any bytes are either refused or give a statement that saves to a file that
// loads again, unchanged.
#include "domain/networth/net_worth_file.h"

#include <cstdint>
#include <cstdlib>

namespace {
tv::NetWorthValues asValues(const tv::NetWorthFile& file)
{
    tv::NetWorthValues values;
    values.AssetSheet = file.assets;
    values.LiabilitySheet = file.liabilities;
    values.AssetCount = int(file.assetCount % 31);
    values.LiabilityCount = int(file.liabilityCount % 31);
    return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto file = tv::readNetWorth(bytes);
    if (!file)
        return 0;
    const QByteArray saved = tv::netWorthFileBytes(asValues(*file));
    const auto again = tv::readNetWorth(saved);
    if (!again || tv::netWorthFileBytes(asValues(*again)) != saved)
        std::abort(); // a file that loads must save to one that loads the same
    return 0;
}
