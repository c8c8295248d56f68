// QIF import: any bytes are refused with a reason or read as transactions that become records
// the store rule accepts or lines refused with a reason, in either order of day and month.
#include "domain/imports/import_records.h"
#include "domain/imports/qif_reader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto qif = tv::readQif(bytes, &error);
    if (!qif) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    for (const tv::DateOrder order : {tv::DateOrder::MonthDayYear, tv::DateOrder::DayMonthYear}) {
        const tv::MappedImport mapped
            = tv::mapImportRows(qif->rows, order, tv::DecimalMark::Period);
        if (mapped.records.size() + mapped.refused.size() != qif->rows.size())
            std::abort();
        for (const tv::ImportedRecord& r : mapped.records) {
            if (!r.date.isValid() || !tv::recordIsValid(r.code, r.entry)
                || !tv::recordFiguresInBounds(r.figures))
                std::abort();
        }
    }
    return 0;
}
