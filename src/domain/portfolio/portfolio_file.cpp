/*
 * Turns a portfolio into a stream of items and back. The order is fixed: record count, fund count,
 * a header pair, name and number of each fund, then figures, code and date of each record, so
 * portfolioFileBytes() and parse() must change together. Reading fills tables of its own and
 * returns them only when every item was accepted, so loadPortfolioFile() never takes over half a
 * file. Redating is a read followed by a write in another date format.
 */
#include "domain/portfolio/portfolio_file.h"

#include "domain/common/item_file.h"
#include "domain/common/short_date.h"

#include <utility>

namespace tv {

namespace {

// A file written where dates go day first shows it by a first field above 12 (month first, by a
// second field above 12): then every slash date of the file is read in that order, also those
// that would read either way. Without such evidence they are read in the user's own order when
// compared.
void readDatesInTheirOwnOrder(PortfolioTables& tables)
{
    QList<QString> texts;
    for (int r = 1; r <= tables.RecordCount; ++r)
        texts.append(tables.RecordInfo[r].date.text);
    // With 25/12/1999 in one record, day first is shown, and 03/04/1999 in another becomes 3
    // April.
    const std::optional<DateOrder> order = slashOrderShown(texts);
    if (!order)
        return;
    for (int r = 1; r <= tables.RecordCount; ++r) {
        RecordDate& date = tables.RecordInfo[r].date;
        // A text that gives no date in this order gets a null QDate; the text itself stays as
        // read.
        date.date = writtenDate(date.text, *order).value_or(QDate());
    }
}

// Reads one portfolio from the item stream; every failure names the item that was wrong.
class PortfolioParser : public ItemParser {
public:
    using ItemParser::ItemParser;

    std::optional<PortfolioTables> parse()
    {
        PortfolioTables tables;
        const auto records = m_reader.readInteger(&m_why);
        if (!records)
            return damaged(QStringLiteral("record count"));
        const auto funds = m_reader.readInteger(&m_why);
        if (!funds)
            return damaged(QStringLiteral("fund count"));
        // Both counts are checked before they are cast to int and used as row numbers in the loops
        // below. Zero is accepted.
        if (*records < 0 || *records > kMaxRecords)
            return damaged(QStringLiteral("record count %1 out of range").arg(*records));
        if (*funds < 0 || *funds > kMaxFunds)
            return damaged(QStringLiteral("fund count %1 out of range").arg(*funds));
        // The "All Records" row is fixed by the program; whatever the file says is not kept.
        if (!m_reader.readText(&m_why) || !m_reader.readText(&m_why))
            return damaged(QStringLiteral("header"));
        tables.FundCount = int(*funds);
        tables.RecordCount = int(*records);

        for (int f = 1; f <= tables.FundCount; ++f) {
            auto name = m_reader.readText(&m_why);
            if (!name)
                return damaged(QStringLiteral("name of fund %1").arg(f));
            auto number = m_reader.readText(&m_why);
            if (!number)
                return damaged(QStringLiteral("number of fund %1").arg(f));
            tables.FundNames[f] = {std::move(*name), std::move(*number)};
        }

        for (int r = 1; r <= tables.RecordCount; ++r) {
            auto& figures = tables.RecordFigures[r];
            for (int c = 0; c < int(figures.size()); ++c) {
                const auto figure = m_reader.readFixed(&m_why);
                if (!figure)
                    return damaged(QStringLiteral("figure %1 of record %2").arg(c).arg(r));
                figures[c] = *figure;
            }
            // Figures past these bounds could not be totalled or shown without overflowing.
            if (!recordFiguresInBounds(figures))
                return damaged(QStringLiteral("record %1 holds a figure too large").arg(r));
            // The fund is stored as a fixed-point figure and must be a whole number from 1 to
            // FundCount: with 3 funds, 1 and 3 pass while 0, 2.5 and 4 are refused. Raw values are
            // compared, so nothing is rounded.
            const qint64 fund = figures[RecordColumn::Fund].raw();
            if (fund % Fixed::Scale != 0 || fund < Fixed::Scale
                || fund > qint64(tables.FundCount) * Fixed::Scale)
                return damaged(QStringLiteral("record %1 names no fund of the file").arg(r));
            const auto codeText = m_reader.readText(&m_why);
            const auto code = codeText ? parseCode(*codeText) : std::nullopt;
            if (!code)
                return damaged(QStringLiteral("code of record %1").arg(r));
            auto date = m_reader.readText(&m_why);
            if (!date)
                return damaged(QStringLiteral("date of record %1").arg(r));
            // Keeps the letter of the parsed code rather than the text that was read.
            tables.RecordInfo[r] = {QString(codeLetter(*code)), RecordDate::fromText(*date)};
        }

        // Items left over mean the counts do not describe the file; without this check, records
        // beyond the count would be dropped unnoticed.
        if (!m_reader.atEnd())
            return damaged(QStringLiteral("items after the last record"));
        // Needs all records in place, since a date late in the file can settle the order for the
        // earlier ones.
        readDatesInTheirOwnOrder(tables);
        return tables;
    }
};

} // namespace

QByteArray portfolioFileBytes(const PortfolioTables& tables, const ShortDate& dates)
{
    ItemWriter writer;
    writer.integer(tables.RecordCount);
    writer.integer(tables.FundCount);
    // These two items keep the place of the header pair, which parse() reads and drops.
    writer.text(tables.FundNames[kAllRecordsRow].name);
    writer.text(tables.FundNames[kAllRecordsRow].number);
    writer.endLine();
    for (int f = 1; f <= tables.FundCount; ++f) {
        writer.text(tables.FundNames[f].name);
        writer.text(tables.FundNames[f].number);
        writer.endLine();
    }
    for (int r = 1; r <= tables.RecordCount; ++r) {
        for (const Fixed figure : tables.RecordFigures[r])
            writer.number(figure);
        writer.text(tables.RecordInfo[r].code);
        writer.text(tables.RecordInfo[r].date.toText(dates));
        writer.endLine();
    }
    return writer.bytes();
}

bool savePortfolioFile(const PortfolioTables& tables, const QString& path, const ShortDate& dates,
                       SaveError* error)
{
    return saveFileKeepingBackup(path, portfolioFileBytes(tables, dates), error);
}

std::optional<PortfolioTables> readPortfolio(const QByteArray& bytes, QString* error)
{
    return parseItemBytes<PortfolioParser>(bytes, error);
}

std::optional<PortfolioTables> readPortfolioFile(const QString& path, QString* error)
{
    return parseItemFile<PortfolioParser>(path, error);
}

bool loadPortfolioFile(PortfolioTables& tables, const QString& path, const QString& fileName,
                       QString* error)
{
    auto loaded = readPortfolioFile(path, error);
    if (!loaded) {
        // A failed load empties the tables, so the portfolio held before is gone; the entry form's
        // figures are carried over.
        const EntryFigures entry = tables.EntryValues;
        tables.clear();
        tables.EntryValues = entry;
        return false;
    }
    // Moved member by member, not assigned as a whole, so that EntryValues keep their contents.
    // The totals still belong to the previous portfolio and are therefore cleared below.
    tables.FundNames = std::move(loaded->FundNames);
    tables.RecordFigures = std::move(loaded->RecordFigures);
    tables.RecordInfo = std::move(loaded->RecordInfo);
    tables.FundCount = loaded->FundCount;
    tables.RecordCount = loaded->RecordCount;
    tables.PortfolioFileName = fileName;
    tables.FileChanged = 0;
    tables.clearFundTotals();
    return true;
}

// All or nothing: bytes that cannot be read, or a single date that gives no result in the from
// format, return the input unchanged, so the result never mixes converted and unconverted dates.
QByteArray portfolioBytesRedated(const QByteArray& bytes, const ShortDate& from,
                                 const ShortDate& to)
{
    std::optional<PortfolioTables> tables = readPortfolio(bytes);
    if (!tables)
        return bytes;
    for (int row = 1; row <= tables->RecordCount; ++row) {
        RecordDate& date = tables->RecordInfo[row].date;
        const std::optional<QDate> converted = date.toDate(from);
        if (!converted)
            return bytes;
        // Rebuilt from the date alone, so that portfolioFileBytes() can write it in the format of
        // to.
        date = RecordDate::fromDate(*converted);
    }
    return portfolioFileBytes(*tables, to);
}

} // namespace tv
