/*
 * Turns a split CSV table into import rows by way of a mapping from figures to columns. The guess
 * is made in stages that build on each other: the header's words settle the columns, the texts in
 * the amount columns then show the decimal mark, and the rows read through those columns show the
 * date order. Reading rows uses the columns alone and leaves dates and amounts as text.
 */
#include "domain/imports/csv_mapping.h"

#include "domain/common/stored_text.h"
#include "domain/imports/import_records.h"

#include <QHash>

namespace tv {

namespace {

// The header words that name each field, lower case.
const QHash<QString, ImportField>& headerWords()
{
    // Built at the first call and shared from then on. The lookup lowers the header's text first,
    // so an entry with a capital would never match, and whole texts are compared: "price (usd)"
    // finds nothing. A word entered under two fields would end up with the later one.
    static const QHash<QString, ImportField> words = [] {
        QHash<QString, ImportField> w;
        const auto add = [&w](ImportField field, std::initializer_list<const char*> texts) {
            for (const char* t : texts)
                w.insert(QString::fromLatin1(t), field);
        };
        add(ImportField::Date, {"date", "trade date", "transaction date", "settlement date"});
        add(ImportField::Fund,
            {"fund", "security", "symbol", "name", "description", "investment", "fund name"});
        add(ImportField::Action, {"action", "type", "transaction", "transaction type", "activity"});
        add(ImportField::Price, {"price", "unit price", "share price", "price per share"});
        add(ImportField::Shares, {"shares", "quantity", "units", "qty", "number of shares"});
        add(ImportField::Commission, {"commission", "fees", "fee", "commission and fees"});
        add(ImportField::Amount, {"amount", "total", "value", "net amount"});
        return w;
    }();
    return words;
}

} // namespace

QString importFieldName(ImportField field)
{
    switch (field) {
    case ImportField::Date:
        return QStringLiteral("Date");
    case ImportField::Fund:
        return QStringLiteral("Fund");
    case ImportField::Action:
        return QStringLiteral("Action");
    case ImportField::Price:
        return QStringLiteral("Price");
    case ImportField::Shares:
        return QStringLiteral("Shares");
    case ImportField::Commission:
        return QStringLiteral("Commission");
    case ImportField::Amount:
        return QStringLiteral("Amount");
    }
    return {};
}

ColumnMapping guessColumnMapping(const CsvTable& table)
{
    ColumnMapping mapping;
    for (qsizetype c = 0; c < table.header.size(); ++c) {
        const QString word = withoutDoubleQuotes(table.header[c].toLower());
        const auto it = headerWords().constFind(word.trimmed());
        // The leftmost match keeps the field: in "Date,Settlement Date,Price" the date stays at
        // column 0, column 1 goes unused and the price is column 2.
        if (it != headerWords().cend() && mapping.column(*it) == kNoColumn)
            mapping.column(*it) = int(c);
    }
    // The decimal mark by the figures of the amount columns; a file separated by semicolons
    // comes mostly from where the comma is the decimal mark.
    QList<QString> figures;
    for (const CsvRow& row : table.rows) {
        for (const ImportField field : {ImportField::Price, ImportField::Shares,
                                        ImportField::Commission, ImportField::Amount}) {
            const int c = mapping.column(field);
            if (c != kNoColumn && c < row.fields.size())
                figures.append(row.fields[c].trimmed());
        }
    }
    mapping.decimalMark = decimalMarkOf(
        figures, table.delimiter == u';' ? DecimalMark::Comma : DecimalMark::Period);
    // This has to follow the column search, since the dates are fetched through the mapping
    // itself. The date order still holds its default here, which does no harm because
    // csvImportRows does not look at it.
    if (mapping.column(ImportField::Date) != kNoColumn) {
        const std::vector<ImportRow> rows = csvImportRows(table, mapping);
        mapping.dateOrder = preferredDateOrder(importDateOrdersFitting(rows), rows);
    }
    return mapping;
}

std::vector<ImportRow> csvImportRows(const CsvTable& table, const ColumnMapping& mapping)
{
    std::vector<ImportRow> rows;
    rows.reserve(table.rows.size());
    for (const CsvRow& csv : table.rows) {
        const auto field = [&](ImportField f) {
            const int c = mapping.column(f);
            // The table's rows keep their blanks, so they are trimmed here. With the price at
            // column 4, a row of three fields gives an empty price.
            return c >= 0 && c < csv.fields.size() ? csv.fields[c].trimmed() : QString();
        };
        rows.push_back({csv.line, field(ImportField::Date), field(ImportField::Fund),
                        field(ImportField::Action), field(ImportField::Price),
                        field(ImportField::Shares), field(ImportField::Commission),
                        field(ImportField::Amount)});
    }
    return rows;
}

QString headerLayoutKey(const CsvTable& table)
{
    if (!table.hasHeader)
        return u'*' + QString::number(table.columnCount());
    QStringList fields;
    for (const QString& f : table.header) {
        // A tab inside a field becomes a blank so that tabs in the key stand only between fields.
        // Case is kept, so "Date" and "DATE" give different keys.
        QString clean = withoutDoubleQuotes(f);
        clean.replace(u'\t', u' ');
        fields.append(clean);
    }
    return fields.join(u'\t');
}

} // namespace tv
