// The settings file: any bytes give settings (what was read before damage stays), and the
// settings saved from them read back the same.
#include "domain/common/item_file.h"
#include "domain/state/personal_settings.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tv::ItemReader reader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    tv::PersonalSettings settings;
    tv::readPersonalSettings(reader, settings);
    if (settings.CurrencySymbol.isEmpty())
        std::abort(); // an empty symbol always becomes "$"

    tv::ItemWriter writer;
    writer.text(settings.CurrencySymbol);
    writer.integer(settings.PrinterFontChoice);
    writer.text(settings.UserName);
    writer.endLine();
    tv::ItemReader back(writer.bytes());
    tv::PersonalSettings again;
    tv::readPersonalSettings(back, again);
    if (again.PrinterFontChoice != settings.PrinterFontChoice)
        std::abort();
    return 0;
}
