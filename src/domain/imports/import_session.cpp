/*
 * Takes an import file from its bytes to rows, from rows to records, and from records to a plan
 * that can be previewed and applied. open() picks the reader, settles a first mapping and maps the
 * rows, and setMapping() maps them again. The plan is a separate step: replan() builds m_plan from
 * the mapped records and the user's choices, and previewRows(), confirmRefusal() and apply() work
 * from that plan. So replan() has to run after open() and after a change of mapping, unnamed fund
 * or included duplicates before those three are called.
 */
#include "domain/imports/import_session.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"

namespace tv {

namespace {

const QString kFigureFormat = QStringLiteral("####,,##0.0000");

// A UTF-8 byte order mark is stepped over first, since otherwise its bytes would hide the "!"
// behind them. Empty or blank input runs to the end and gives false, so it goes to the CSV reader.
bool looksLikeQif(const QByteArray& bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size()
           && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return i < bytes.size() && bytes[i] == '!';
}

QString encodingName(FileTextEncoding encoding)
{
    switch (encoding) {
    case FileTextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case FileTextEncoding::Utf8WithMark:
        return QStringLiteral("UTF-8 with byte order mark");
    case FileTextEncoding::Latin1:
        return QStringLiteral("Latin-1");
    }
    return {};
}

} // namespace

std::optional<ImportSession> ImportSession::open(const QByteArray& bytes,
                                                 const ImportLayouts& layouts, QString* error)
{
    ImportSession session;
    if (looksLikeQif(bytes)) {
        std::optional<QifFile> qif = readQif(bytes, error);
        if (!qif)
            return std::nullopt;
        session.m_qif = true;
        session.m_encoding = qif->encoding;
        session.m_firstLines = std::move(qif->firstLines);
        session.m_rows = std::move(qif->rows);
        // Month first wins whenever it fits, even if other orders fit too: with 3/4/2024 alone the
        // date is March 4. One row such as 15/1/2024 rules it out, and the choice falls to
        // preferredDateOrder.
        const QList<DateOrder> fitting = importDateOrdersFitting(session.m_rows);
        session.m_mapping.dateOrder = fitting.contains(DateOrder::MonthDayYear)
            ? DateOrder::MonthDayYear // the form QIF files are written in
            : preferredDateOrder(fitting, session.m_rows);
        session.m_mapping.decimalMark = DecimalMark::Period;
    } else {
        std::optional<CsvTable> csv = readCsv(bytes, error);
        if (!csv)
            return std::nullopt;
        session.m_csv = std::move(*csv);
        session.m_encoding = session.m_csv.encoding;
        session.m_firstLines = session.m_csv.firstLines;
        // The mapping must be settled before the rows are made, because it says which column feeds
        // which field. A remembered mapping takes precedence over the guess.
        session.m_mapping = rememberedMapping(layouts, headerLayoutKey(session.m_csv))
                                .value_or(guessColumnMapping(session.m_csv));
        session.m_rows = csvImportRows(session.m_csv, session.m_mapping);
    }
    session.mapRows();
    return session;
}

QStringList ImportSession::columnNames() const
{
    if (m_qif)
        return {};
    QStringList names;
    // The table can be wider than its header, so the index is checked before the header is read.
    // Header fields "Date", "" and "Shares" over four columns give Date, Column 2, Shares, Column
    // 4.
    for (int c = 0; c < m_csv.columnCount(); ++c) {
        const QString header = c < m_csv.header.size() ? m_csv.header[c] : QString();
        names.append(header.isEmpty() ? QStringLiteral("Column %1").arg(c + 1) : header);
    }
    return names;
}

QString ImportSession::dialectText() const
{
    if (m_qif)
        return QStringLiteral("QIF investment, ") + encodingName(m_encoding);
    QStringList parts;
    parts.append(m_csv.delimiter == u'\t'      ? QStringLiteral("tab")
                     : m_csv.delimiter == u';' ? QStringLiteral("semicolon")
                                               : QStringLiteral("comma"));
    if (m_csv.quoted)
        parts.append(QStringLiteral("quoted"));
    parts.append(m_csv.hasHeader ? QStringLiteral("header") : QStringLiteral("no header"));
    parts.append(encodingName(m_encoding));
    return parts.join(QStringLiteral(", "));
}

QString ImportSession::layoutKey() const
{
    return m_qif ? QString() : headerLayoutKey(m_csv);
}

// Judged on the rows as now mapped, so for a CSV file choosing another date column can change the
// answer.
QList<DateOrder> ImportSession::fittingDateOrders() const
{
    return importDateOrdersFitting(m_rows);
}

void ImportSession::setMapping(const ColumnMapping& mapping)
{
    // CSV rows are made again from the table kept in m_csv. QIF rows do not depend on columns, so
    // there only the date order and decimal mark take effect, in mapRows().
    m_mapping = mapping;
    if (!m_qif)
        m_rows = csvImportRows(m_csv, m_mapping);
    mapRows();
}

// Choices are kept by file line, not by position among the records, so they survive a new mapping.
// They reach the plan at the next replan().
void ImportSession::setDuplicateIncluded(int line, bool included)
{
    if (included)
        m_includedDuplicates.insert(line);
    else
        m_includedDuplicates.remove(line);
}

// Replaces the records and the refused lines together; m_plan still describes the earlier records
// until replan().
void ImportSession::mapRows()
{
    m_mapped = mapImportRows(m_rows, m_mapping.dateOrder, m_mapping.decimalMark);
}

void ImportSession::replan(const PortfolioTables& tables, const ShortDate& dates)
{
    m_plan = planImport(tables, dates, m_mapped, m_unnamedFund, m_includedDuplicates);
}

std::vector<PreviewRow> ImportSession::previewRows(const PortfolioTables& tables,
                                                   const ShortDate& dates,
                                                   const QString& currencySymbol) const
{
    std::vector<PreviewRow> rows;
    rows.reserve(m_plan.records.size());
    const auto money = [&currencySymbol](Fixed value) {
        return currencySymbol + formatNumber(value, kFigureFormat);
    };
    for (const PlannedRecord& p : m_plan.records) {
        using namespace RecordColumn;
        PreviewRow row;
        row.included = p.included;
        row.duplicate = p.duplicate;
        auto& c = row.cells;
        c[PreviewColumn::Include] = p.included ? QStringLiteral("Yes") : QStringLiteral("No");
        c[PreviewColumn::Line] = QString::number(p.record.line);
        // Fund numbers from 1 to FundCount are funds in the tables, and higher ones count into
        // newFunds: with 12 funds, number 14 is newFunds[1]. This holds only for the tables the
        // plan was made with. Number 0 means no fund and leaves the cell empty.
        if (p.fund >= 1 && p.fund <= tables.FundCount)
            c[PreviewColumn::Fund] = tables.FundNames[p.fund].name;
        else if (p.fund > tables.FundCount)
            c[PreviewColumn::Fund]
                = m_plan.newFunds.value(p.fund - tables.FundCount - 1) + QStringLiteral(" (new)");
        c[PreviewColumn::Code] = QString(codeLetter(p.record.code));
        c[PreviewColumn::Date] = dates.toText(p.record.date);
        c[PreviewColumn::Price] = money(p.record.figures[Price]);
        c[PreviewColumn::Shares] = formatNumber(p.record.figures[Shares], kFigureFormat);
        c[PreviewColumn::Commission] = money(p.record.figures[Commission]);
        c[PreviewColumn::CashDividend] = money(p.record.figures[CashDividend]);
        c[PreviewColumn::BookValue] = money(p.record.figures[BookValue]);
        // A row has room for one note, and the duplicate note wins over the missing fund.
        if (p.duplicate)
            c[PreviewColumn::Note] = QStringLiteral("likely duplicate of a record in memory");
        else if (p.fund == 0)
            c[PreviewColumn::Note] = QStringLiteral("no fund: choose one for unnamed lines");
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList ImportSession::refusedTexts() const
{
    QStringList texts;
    // The reason is filled in last, so a "%1" inside its text is not taken for a placeholder.
    for (const RefusedLine& r : m_mapped.refused)
        texts.append(QStringLiteral("Line %1: %2").arg(r.line).arg(r.reason));
    return texts;
}

QString ImportSession::confirmRefusal() const
{
    // The first obstacle found is the one reported, with the plan's own refusal ahead of the rest.
    if (!m_plan.refusal.isEmpty())
        return m_plan.refusal;
    if (m_plan.unnamed > 0)
        return QStringLiteral("%1 line(s) name no fund. Choose the fund for unnamed lines.")
            .arg(m_plan.unnamed);
    // An empty plan and one whose records are all left out both end here, as any_of is false for
    // each.
    const bool any = std::any_of(m_plan.records.cbegin(), m_plan.records.cend(),
                                 [](const PlannedRecord& p) { return p.included; });
    if (!any)
        return QStringLiteral("There are no records to import.");
    return {};
}

bool ImportSession::apply(PortfolioTables& tables) const
{
    // The refusal is checked first, so applyImport is not reached while there is a reason against
    // it.
    return confirmRefusal().isEmpty() && applyImport(tables, m_plan);
}

} // namespace tv
