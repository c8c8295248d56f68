// The leading-number rule of typed figures: any text gives a figure or nothing, and a figure
// it gives reads back from its own plain text.
#include "domain/common/fixed.h"
#include "domain/common/typed_figure.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto figure = tv::leadingNumber(text);
    (void)tv::leadingNumberValue(text);
    if (figure) {
        const auto again = tv::leadingNumber(figure->toPlainText());
        if (!again || *again != *figure)
            std::abort();
    }
    return 0;
}
