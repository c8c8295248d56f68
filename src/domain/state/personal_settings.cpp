/*
 * Loads and saves the settings as three items in a fixed order: symbol, font choice, name. Each
 * item goes into the caller's struct as soon as it is read, so a failure at the font choice keeps
 * the new symbol and leaves the old font and name. Reading by path opens the file and hands over
 * to the reader overload.
 */
#include "domain/state/personal_settings.h"

#include "domain/common/item_file.h"

#include <limits>

namespace tv {

namespace {

// The font choice is a 16-bit integer; anything outside that range is a damaged item.
std::optional<int> readFontChoice(ItemReader& reader)
{
    const std::optional<qint64> value = reader.readInteger();
    // A value such as 40000 is refused before the narrowing cast, and the name after it is then
    // never read.
    if (!value || *value < std::numeric_limits<qint16>::min()
        || *value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

bool readItems(ItemReader& reader, PersonalSettings& settings)
{
    const std::optional<QString> symbol = reader.readText();
    if (!symbol)
        return false;
    settings.CurrencySymbol = *symbol;
    const std::optional<int> font = readFontChoice(reader);
    if (!font)
        return false;
    settings.PrinterFontChoice = *font;
    const std::optional<QString> name = reader.readText();
    if (!name)
        return false;
    settings.UserName = *name;
    return true;
}

} // namespace

void readPersonalSettings(const QString& path, PersonalSettings& settings)
{
    std::optional<ItemReader> reader = ItemReader::openFile(path);
    if (reader) {
        readPersonalSettings(*reader, settings);
        return;
    }
    settings.LinesPerPage = kStandardLinesPerPage;
    if (settings.CurrencySymbol.isEmpty())
        settings.CurrencySymbol = QStringLiteral("$");
}

void readPersonalSettings(ItemReader& reader, PersonalSettings& settings)
{
    // LinesPerPage is not an item of the file: a full read leaves the caller's value, a failed one
    // sets 53.
    if (!readItems(reader, settings))
        settings.LinesPerPage = kStandardLinesPerPage;
    if (settings.CurrencySymbol.isEmpty())
        settings.CurrencySymbol = QStringLiteral("$");
}

bool writePersonalSettings(const QString& path, const PersonalSettings& settings, QString* error)
{
    ItemWriter writer;
    // The order must match readItems, which tells the items apart by position alone.
    writer.text(settings.CurrencySymbol);
    writer.integer(settings.PrinterFontChoice);
    writer.text(settings.UserName);
    writer.endLine();
    return writer.save(path, error);
}

} // namespace tv
