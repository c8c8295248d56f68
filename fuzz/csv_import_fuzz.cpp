// CSV import: any bytes are refused with a reason or read as a table whose rows, with the
// mapping guessed for them, become records the store rule accepts or lines refused with a
// reason; never both, never neither, and every record keeps the figure bounds.
#include "domain/imports/csv_mapping.h"
#include "domain/imports/import_records.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto table = tv::readCsv(bytes, &error);
    if (!table) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    tv::ColumnMapping mapping = tv::guessColumnMapping(*table);
    // Without a header nothing is mapped; map the first columns in order, so the rows are
    // read anyway.
    if (!table->hasHeader) {
        for (int f = 0; f < tv::kImportFieldCount; ++f)
            mapping.columns[f] = f;
    }
    const std::vector<tv::ImportRow> rows = tv::csvImportRows(*table, mapping);
    const tv::MappedImport mapped = tv::mapImportRows(rows, mapping.dateOrder, mapping.decimalMark);
    if (mapped.records.size() + mapped.refused.size() != rows.size())
        std::abort();
    for (const tv::ImportedRecord& r : mapped.records) {
        if (!tv::recordIsValid(r.code, r.entry) || !tv::recordFiguresInBounds(r.figures))
            std::abort();
    }
    for (const tv::RefusedLine& r : mapped.refused) {
        if (r.reason.isEmpty())
            std::abort();
    }
    (void)tv::headerLayoutKey(*table);
    return 0;
}
