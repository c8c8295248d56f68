#pragma once

#include "domain/imports/csv_mapping.h"
#include "domain/imports/import_layouts.h"
#include "domain/imports/import_plan.h"
#include "domain/imports/qif_reader.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace tv {

class ShortDate;

// The columns of the preview of the records an import makes.
namespace PreviewColumn {
inline constexpr int Include = 0, Line = 1, Fund = 2, Code = 3, Date = 4, Price = 5, Shares = 6,
                     Commission = 7, CashDividend = 8, BookValue = 9, Note = 10;
inline constexpr int Count = 11;
} // namespace PreviewColumn

// One line of the preview: the cell texts, and whether the record goes in.
struct PreviewRow {
    std::array<QString, PreviewColumn::Count> cells;
    bool included = true;
    bool duplicate = false;
};

// The import of one file, from its bytes to the plan a confirmation applies: the file as
// read, the mapping the user may change, the records it gives, the lines refused, and what
// the import would do to the portfolio in memory. The import window shows it; nothing in it
// touches the portfolio until apply().
class ImportSession {
public:
    // Reads a QIF file when its first line that is not blank is a "!" header line, otherwise a
    // CSV file, whose mapping is the one remembered for its header layout or else the one
    // guessed for it. Nothing (and *error the reason) when the file is refused.
    static std::optional<ImportSession> open(const QByteArray& bytes, const ImportLayouts& layouts,
                                             QString* error = nullptr);

    bool isQif() const { return m_qif; }
    FileTextEncoding encoding() const { return m_encoding; }
    // The first lines of the file as read.
    const QStringList& firstLines() const { return m_firstLines; }
    // CSV: the header's fields, or "Column 1", "Column 2" ... without a header. QIF: none.
    QStringList columnNames() const;
    // The CSV dialect in words: "comma, quoted, header, UTF-8"; QIF: "QIF investment, UTF-8".
    QString dialectText() const;

    // QIF files map their fields themselves: only the date order and the decimal mark count.
    const ColumnMapping& mapping() const { return m_mapping; }
    // The key the mapping is remembered under; empty for QIF.
    QString layoutKey() const;
    // The date orders in which every line's date reads; the user chooses among them.
    QList<DateOrder> fittingDateOrders() const;

    // Changing what the user chooses maps the lines again; plan() follows at the next
    // replan().
    void setMapping(const ColumnMapping& mapping);
    void setUnnamedFund(const QString& name) { m_unnamedFund = name; }
    const QString& unnamedFund() const { return m_unnamedFund; }
    // A likely duplicate the user includes (or leaves out again), by its line.
    void setDuplicateIncluded(int line, bool included);

    // Plans the import into the portfolio in memory as it now stands.
    void replan(const PortfolioTables& tables, const ShortDate& dates);

    int rowCount() const { return int(m_rows.size()); }
    const MappedImport& mapped() const { return m_mapped; }
    const ImportPlan& plan() const { return m_plan; }
    // The preview of the planned records, in the order of the file.
    std::vector<PreviewRow> previewRows(const PortfolioTables& tables, const ShortDate& dates,
                                        const QString& currencySymbol) const;
    // The refused lines: the line number and the reason, in the order of the file.
    QStringList refusedTexts() const;

    // Why a confirmation cannot be done now (the limits, records without a fund, nothing to
    // import), empty when it can.
    QString confirmRefusal() const;
    // Applies the plan (see applyImport); false, and nothing changed, when refused.
    bool apply(PortfolioTables& tables) const;

private:
    ImportSession() = default;
    void mapRows();

    bool m_qif = false;
    FileTextEncoding m_encoding = FileTextEncoding::Utf8;
    QStringList m_firstLines;
    CsvTable m_csv;
    std::vector<ImportRow> m_rows;
    ColumnMapping m_mapping;
    QString m_unnamedFund;
    QSet<int> m_includedDuplicates;
    MappedImport m_mapped;
    ImportPlan m_plan;
};

} // namespace tv
