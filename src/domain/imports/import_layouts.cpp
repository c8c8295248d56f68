/*
 * Keeps the column mappings chosen for import files, finds them by key and stores them in an item
 * file. LayoutsParser reads the fields in the order importLayoutsBytes writes them, so the two
 * must change together. rememberMapping puts the newest entry first, and the file holds the list
 * in that order. It changes the list in memory alone; saveImportLayouts has to be called
 * afterwards to keep the change. Looking a mapping up with rememberedMapping does not move it to
 * the front.
 */
#include "domain/imports/import_layouts.h"

#include "domain/common/item_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tv {

namespace {

const QString kKind = QStringLiteral("Tallyvane import layouts");
constexpr int kVersion = 1;
// Counted from 1 as in the file, so the largest index in memory is 999.
constexpr qint64 kLargestColumn = 1000;

class LayoutsParser : public ItemParser {
public:
    using ItemParser::ItemParser;

    std::optional<ImportLayouts> parse()
    {
        const auto kind = m_reader.readText(&m_why);
        if (!kind || *kind != kKind)
            return damaged(QStringLiteral("not an import layouts file"));
        const auto version = m_reader.readInteger(&m_why);
        if (!version || *version != kVersion)
            return damaged(QStringLiteral("version"));
        ImportLayouts layouts;
        QSet<QString> keys;
        while (!m_reader.atEnd()) {
            // Tested before an entry is read: a file of exactly kMaxImportLayouts entries loads,
            // one more makes it damaged.
            if (int(layouts.size()) >= kMaxImportLayouts)
                return damaged(QStringLiteral("more than %1 layouts").arg(kMaxImportLayouts));
            auto key = m_reader.readText(&m_why);
            if (!key)
                return damaged(QStringLiteral("layout key"));
            // rememberedMapping stops at the first match, so a second entry for a key could never
            // be found.
            if (keys.contains(*key))
                return damaged(QStringLiteral("a second line for one layout"));
            keys.insert(*key);
            ColumnMapping mapping;
            for (int& column : mapping.columns) {
                const auto value = m_reader.readInteger(&m_why);
                if (!value || *value < 0 || *value > kLargestColumn)
                    return damaged(QStringLiteral("column"));
                // The file counts columns from 1 with 0 for none, memory from 0 with -1 for none:
                // 3 becomes 2, and 0 becomes -1. The range check above keeps the cast to int
                // lossless.
                column = int(*value) - 1;
            }
            const auto order = m_reader.readInteger(&m_why);
            if (!order || *order < 1 || *order > 3)
                return damaged(QStringLiteral("date order"));
            // The check above keeps the index inside the array. orderNumber searches the same
            // array, so the sequence of kDateOrders is part of the file format and must not be
            // rearranged.
            mapping.dateOrder = kDateOrders[*order - 1];
            const auto mark = m_reader.readInteger(&m_why);
            if (!mark || *mark < 1 || *mark > 2)
                return damaged(QStringLiteral("decimal mark"));
            mapping.decimalMark = *mark == 1 ? DecimalMark::Period : DecimalMark::Comma;
            layouts.emplace_back(std::move(*key), mapping);
        }
        return layouts;
    }
};

int orderNumber(DateOrder order)
{
    for (int i = 0; i < 3; ++i) {
        if (kDateOrders[i] == order)
            return i + 1;
    }
    // An order not in the array is written as 1, which stays within the range the parser accepts.
    return 1;
}

QString layoutsPath(const QString& directory)
{
    return QDir(directory).filePath(QString::fromUtf16(kImportLayoutsFileName));
}

} // namespace

QByteArray importLayoutsBytes(const ImportLayouts& layouts)
{
    ItemWriter writer;
    writer.text(kKind);
    writer.integer(kVersion);
    writer.endLine();
    for (const auto& [key, mapping] : layouts) {
        writer.text(key);
        for (const int column : mapping.columns)
            writer.integer(column + 1);
        writer.integer(orderNumber(mapping.dateOrder));
        writer.integer(mapping.decimalMark == DecimalMark::Period ? 1 : 2);
        writer.endLine();
    }
    return writer.bytes();
}

std::optional<ImportLayouts> readImportLayouts(const QByteArray& bytes, QString* error)
{
    return parseItemBytes<LayoutsParser>(bytes, error);
}

std::optional<ColumnMapping> rememberedMapping(const ImportLayouts& layouts, const QString& key)
{
    for (const auto& [k, mapping] : layouts) {
        if (k == key)
            return mapping;
    }
    return std::nullopt;
}

void rememberMapping(ImportLayouts& layouts, const QString& key, const ColumnMapping& mapping)
{
    // Erasing first keeps one entry per key, as the parser demands. With new entries going in
    // front, the oldest stand at the end, where resize cuts them off.
    std::erase_if(layouts, [&key](const auto& entry) { return entry.first == key; });
    layouts.insert(layouts.begin(), {key, mapping});
    if (int(layouts.size()) > kMaxImportLayouts)
        layouts.resize(kMaxImportLayouts);
}

ImportLayouts loadImportLayouts(const QString& directory)
{
    const QString path = layoutsPath(directory);
    // QDir takes an empty path for the current directory, so without the first test a file lying
    // there could be read.
    if (directory.isEmpty() || !QFileInfo::exists(path))
        return {};
    std::optional<ImportLayouts> layouts = parseItemFile<LayoutsParser>(path, nullptr);
    return layouts ? std::move(*layouts) : ImportLayouts{};
}

bool saveImportLayouts(const QString& directory, const ImportLayouts& layouts, QString* error)
{
    return saveFileAtomically(layoutsPath(directory), importLayoutsBytes(layouts), error);
}

} // namespace tv
