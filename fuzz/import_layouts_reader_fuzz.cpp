// The remembered import layouts: any bytes are either refused or give layouts that save to a
// file that loads again, unchanged.
#include "domain/imports/import_layouts.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto layouts = tv::readImportLayouts(bytes);
    if (!layouts)
        return 0;
    const QByteArray saved = tv::importLayoutsBytes(*layouts);
    const auto again = tv::readImportLayouts(saved);
    if (!again || *again != *layouts)
        std::abort();
    return 0;
}
