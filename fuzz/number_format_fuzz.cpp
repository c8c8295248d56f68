// Number-format patterns: any pattern (the first line of the input) formats any figure and
// any double (the bytes after it) without crashing or reading out of bounds.
#include "domain/common/fixed.h"
#include "domain/common/number_format.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const void* newline = std::memchr(text, '\n', size);
    const std::size_t patternSize
        = newline ? std::size_t(static_cast<const char*>(newline) - text) : size;
    const QString pattern = QString::fromUtf8(text, qsizetype(patternSize));
    std::int64_t raw = 0;
    double value = 0;
    const std::size_t rest = size - patternSize;
    std::memcpy(&raw, text + patternSize, rest < sizeof raw ? rest : sizeof raw);
    if (rest > sizeof raw)
        std::memcpy(&value, text + patternSize + sizeof raw,
                    rest - sizeof raw < sizeof value ? rest - sizeof raw : sizeof value);

    const tv::NumberFormat format(pattern);
    (void)format.format(tv::Fixed::fromRaw(raw));
    (void)format.format(value);
    (void)tv::RightAlign(format.format(tv::Fixed::fromRaw(raw)), int(patternSize % 40));
    return 0;
}
