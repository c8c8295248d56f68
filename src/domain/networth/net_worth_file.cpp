/*
 * Turns a net worth statement into the bytes of its file and back. Writing sends the rows through
 * an ItemWriter; reading runs a parser over the same items in the same order and yields a
 * NetWorthFile once the whole input is accepted. loadNetWorthFile changes the caller's values
 * after reading has finished, so a half-read statement does not reach them. The writer and the
 * parser depend on one layout and must change together.
 */
#include "domain/networth/net_worth_file.h"

#include "domain/common/item_file.h"
#include "domain/networth/net_worth_session.h"

#include <algorithm>

namespace tv {

namespace {

using Kind = ItemReader::Item::Kind;

void writeRow(ItemWriter& writer, const SheetRow& row)
{
    if (row.name.isEmpty())
        writer.empty();
    else
        writer.text(row.name);
    if (row.amount)
        writer.number(*row.amount);
    else
        writer.empty();
}

class NetWorthParser : public ItemParser {
public:
    using ItemParser::ItemParser;

    std::optional<NetWorthFile> parse()
    {
        NetWorthFile file;
        const auto assets = m_reader.readInteger(&m_why);
        if (!assets)
            return damaged(QStringLiteral("asset count"));
        const auto liabilities = m_reader.readInteger(&m_why);
        if (!liabilities)
            return damaged(QStringLiteral("liability count"));
        file.assetCount = *assets;
        file.liabilityCount = *liabilities;
        // The asset and the liability of a row stand side by side, so the two sheets are filled in
        // turn. Index 0 stays untouched because sheet rows count from 1.
        for (int r = 1; r <= kFileRows; ++r) {
            if (!readRow(file.assets[std::size_t(r)]))
                return damaged(QStringLiteral("asset row %1").arg(r));
            if (!readRow(file.liabilities[std::size_t(r)]))
                return damaged(QStringLiteral("liability row %1").arg(r));
        }
        if (!m_reader.atEnd())
            return damaged(QStringLiteral("items after row %1").arg(kFileRows));
        return file;
    }

private:
    bool readRow(SheetRow& row)
    {
        const auto name = m_reader.readItem(&m_why);
        if (!name)
            return false;
        if (name->kind == Kind::Bare) {
            m_why = QStringLiteral("a number where a name is due");
            return false;
        }
        row.name = name->text;
        const auto amount = m_reader.readItem(&m_why);
        if (!amount)
            return false;
        // No amount is not the same as zero: row.amount stays without a value, and writeRow turns
        // that back into an empty field. A quoted amount made up of blanks counts as empty too.
        if (amount->kind == Kind::Empty || amount->text.trimmed().isEmpty())
            return true;
        const std::optional<Fixed> figure = Fixed::fromDecimalText(amount->text.trimmed());
        // The name picks the limit, so it has to be stored before this point: a sub-total is a sum
        // and has a limit of its own. Both limits are exclusive; a figure equal to its limit is
        // refused.
        const Fixed limit = isSubTotalName(row.name) ? kSubTotalLimit : kAmountLimit;
        if (!figure || figure->abs() >= limit) {
            m_why = QStringLiteral("%1 is not an amount").arg(amount->text.left(40));
            return false;
        }
        row.amount = figure;
        return true;
    }
};

} // namespace

QByteArray netWorthFileBytes(const NetWorthValues& values)
{
    ItemWriter writer;
    writer.integer(values.AssetCount);
    writer.integer(values.LiabilityCount);
    writer.endLine();
    for (int r = 1; r <= kFileRows; ++r) {
        writeRow(writer, values.AssetSheet[std::size_t(r)]);
        writeRow(writer, values.LiabilitySheet[std::size_t(r)]);
        writer.endLine();
    }
    return writer.bytes();
}

bool saveNetWorthFile(const NetWorthValues& values, const QString& path, SaveError* error)
{
    return saveFileKeepingBackup(path, netWorthFileBytes(values), error);
}

std::optional<NetWorthFile> readNetWorth(const QByteArray& bytes, QString* error)
{
    return parseItemBytes<NetWorthParser>(bytes, error);
}

std::optional<NetWorthFile> readNetWorthFile(const QString& path, QString* error)
{
    return parseItemFile<NetWorthParser>(path, error);
}

bool loadNetWorthFile(NetWorthValues& values, const QString& path, const QString& fileName,
                      QString* error)
{
    const std::optional<NetWorthFile> file = readNetWorthFile(path, error);
    if (!file) {
        values.AssetSheet = {};
        values.LiabilitySheet = {};
        values.AssetCount = 0;
        values.LiabilityCount = 0;
        values.NetFileName.clear();
        values.NetFilePath.clear();
        return false;
    }
    values.AssetSheet = file->assets;
    values.LiabilitySheet = file->liabilities;
    // The counts are recomputed by the calculation that follows an open.
    values.AssetCount = int(std::clamp<qint64>(file->assetCount, 0, kSheetUsedRows));
    // Clamped while still 64 bits wide, before the cast to int: with 30 usable rows a written
    // count of 45 becomes 30 and -2 becomes 0. Loops that run up to a count thus stay inside the
    // sheets.
    values.LiabilityCount = int(std::clamp<qint64>(file->liabilityCount, 0, kSheetUsedRows));
    values.NetFileName = fileName;
    values.NetFilePath = path;
    return true;
}

} // namespace tv
