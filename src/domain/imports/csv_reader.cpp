/*
 * Turns the bytes of an import file into a table of text fields, or refuses the file with a
 * reason. The bytes are decoded and their line lengths checked first; then a trial split of the
 * opening rows picks the delimiter, a full split with it fills the table, and the first two rows
 * decide whether there is a header. The same splitter serves the trial and the full pass, so both
 * treat quotes alike. Fields below the header keep their blanks.
 */
#include "domain/imports/csv_reader.h"

#include "domain/common/date_forms.h"
#include "domain/imports/import_amount.h"

#include <algorithm>
#include <map>

namespace tv {

namespace {

constexpr QChar kQuote = u'"';
// Rows looked at to find the delimiter.
constexpr int kSniffRows = 20;

void setError(QString* error, const QString& why)
{
    if (error)
        *error = why;
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Splits text into rows of fields. Stops after maxRows rows (0: no limit). False, and
// *openLine the line the field starts on, when a quoted field is never closed.
bool splitRows(const QString& text, QChar delimiter, int maxRows, std::vector<CsvRow>& rows,
               bool& quoted, int* openLine)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    // Called with i on a line end. "\r\n" is passed as one, so the line number grows by one for
    // either style.
    const auto endLine = [&] {
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        ++i;
        ++line;
    };
    // The limit counts the rows kept, so blank lines at the top of a file do not use up the trial
    // split's sample.
    while (i < n && (maxRows == 0 || int(rows.size()) < maxRows)) {
        if (isLineEnd(text[i])) {
            endLine();
            continue;
        }
        CsvRow row{line, {}};
        for (;;) {
            QString field;
            qsizetype start = i;
            // Only start moves over the blanks, to see whether a quote follows. Without one, i is
            // still at the field's beginning and the blanks stay in the text. A tab that is the
            // delimiter must not be skipped, or empty fields would vanish.
            while (start < n
                   && (text[start] == u' ' || (text[start] == u'\t' && delimiter != u'\t')))
                ++start;
            if (start < n && text[start] == kQuote) {
                quoted = true;
                const int fieldLine = line;
                i = start + 1;
                for (;;) {
                    const qsizetype close = text.indexOf(kQuote, i);
                    if (close < 0) {
                        *openLine = fieldLine;
                        return false;
                    }
                    // Counting here keeps the line numbers of later rows right after a field that
                    // spans lines. In "\r\n" the "\r" is passed over and the "\n" counts.
                    for (qsizetype k = i; k < close; ++k) {
                        // A line break inside quotes belongs to the field; lines are counted.
                        if (text[k] == u'\n'
                            || (text[k] == u'\r' && (k + 1 >= n || text[k + 1] != u'\n')))
                            ++line;
                    }
                    field += QStringView(text).mid(i, close - i);
                    i = close + 1;
                    // For "a""b" the first pass adds a and one quote, the second adds b and finds
                    // no further quote, which gives a"b.
                    if (i < n && text[i] == kQuote) {
                        field += kQuote; // a doubled quote stands for one
                        ++i;
                        continue;
                    }
                    break;
                }
                // Whatever follows the closing quote up to the delimiter stays with the field.
                while (i < n && text[i] != delimiter && !isLineEnd(text[i]))
                    field += text[i++];
            } else {
                while (i < n && text[i] != delimiter && !isLineEnd(text[i]))
                    field += text[i++];
            }
            row.fields.append(field);
            if (i < n && text[i] == delimiter) {
                ++i;
                if (i >= n)
                    row.fields.append(QString()); // "a,b," ends in an empty field
                else
                    continue;
            }
            break;
        }
        if (i < n)
            endLine();
        // A line of delimiters alone, such as ",,", counts as blank too. It is dropped after its
        // line end has been passed, so the numbering still includes it.
        const bool blank = std::all_of(row.fields.cbegin(), row.fields.cend(),
                                       [](const QString& f) { return f.trimmed().isEmpty(); });
        if (!blank)
            rows.push_back(std::move(row));
    }
    return true;
}

// The field count most rows have, and how many have it.
std::pair<int, int> commonFieldCount(const std::vector<CsvRow>& rows)
{
    std::map<int, int> counts;
    for (const CsvRow& row : rows)
        ++counts[int(row.fields.size())];
    std::pair<int, int> best{0, 0};
    for (const auto& [fields, rowsWithIt] : counts) {
        // The map runs from few fields to many, and a tie goes to the larger count: five rows of
        // one field and five of three give {3, 5}. No rows give {0, 0}.
        if (rowsWithIt > best.second || (rowsWithIt == best.second && fields > best.first))
            best = {fields, rowsWithIt};
    }
    return best;
}

// Tab and semicolon come first: a comma is often the decimal mark of a file separated by
// semicolons, while a semicolon or a tab inside a file separated by commas is rare.
QChar detectDelimiter(const QString& text)
{
    for (const QChar candidate : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        std::vector<CsvRow> rows;
        bool quoted = false;
        int openLine = 0;
        // The result is ignored on purpose: when a quote is left open, the rows finished before it
        // still count as evidence. The local quoted flag keeps a trial with the wrong delimiter
        // from marking the table.
        splitRows(text, candidate, kSniffRows, rows, quoted, &openLine);
        if (rows.empty())
            continue;
        // Of 20 rows, 16 must agree (16 x 5 = 80 = 20 x 4); 15 give 75 and the candidate fails. Of
        // two rows, both must.
        const auto [fields, rowsWithIt] = commonFieldCount(rows);
        // Four rows in five alike: a trailer or a title line does not decide the dialect.
        if (fields >= 2 && rowsWithIt * 5 >= int(rows.size()) * 4)
            return candidate;
    }
    // Also the answer when commas are present but split the rows too unevenly to pass the test
    // above.
    return u',';
}

bool readsAsValue(const QString& field)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return false;
    // Neither the decimal mark nor the date order is known yet, so a text counts when it reads
    // under any of them.
    if (importAmount(t, DecimalMark::Period) || importAmount(t, DecimalMark::Comma))
        return true;
    return std::any_of(std::begin(kDateOrders), std::end(kDateOrders),
                       [&t](DateOrder order) { return dateInOrder(t, order).has_value(); });
}

} // namespace

int CsvTable::columnCount() const
{
    // The header has been taken out of the rows, so it is measured separately; rows may differ in
    // length.
    qsizetype widest = header.size();
    for (const CsvRow& row : rows)
        widest = std::max(widest, row.fields.size());
    return int(widest);
}

std::optional<FileText> importText(const QByteArray& bytes, QString* error)
{
    std::optional<FileText> text = decodeFileText(bytes, error);
    if (!text)
        return std::nullopt;
    if (text->text.trimmed().isEmpty()) {
        setError(error, QStringLiteral("the file is empty"));
        return std::nullopt;
    }
    const QString& t = text->text;
    int line = 1;
    qsizetype lineStart = 0;
    // The loop runs one step past the last character so that a final line without a line end is
    // measured too; the size test comes first to keep t[i] in range. A line of exactly 65536
    // passes, one more is refused. Quotes play no part here: a field spanning lines is measured
    // line by line.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i == t.size() || isLineEnd(t[i])) {
            if (i - lineStart > kMaxImportLineLength) {
                setError(error,
                         QStringLiteral("line %1 is longer than %2 characters")
                             .arg(line)
                             .arg(kMaxImportLineLength));
                return std::nullopt;
            }
            if (i < t.size() && t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
                ++i;
            lineStart = i + 1;
            ++line;
        }
    }
    return text;
}

QStringList firstLinesOf(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size() && lines.size() < kPreviewLines) {
        qsizetype end = start;
        while (end < text.size() && !isLineEnd(text[end]))
            ++end;
        lines.append(text.mid(start, end - start));
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size()
            && text[end + 1] == u'\n')
            ++end;
        // Empty lines are kept, but a line end closing the text adds none: "a\n" gives one line
        // and "a\n\nb" three.
        start = end + 1;
    }
    return lines;
}

std::optional<CsvTable> readCsv(const QByteArray& bytes, QString* error)
{
    std::optional<FileText> text = importText(bytes, error);
    if (!text)
        return std::nullopt;
    CsvTable table;
    table.encoding = text->encoding;
    table.delimiter = detectDelimiter(text->text);
    int openLine = 0;
    if (!splitRows(text->text, table.delimiter, 0, table.rows, table.quoted, &openLine)) {
        setError(error, QStringLiteral("line %1: a quoted field is not closed").arg(openLine));
        return std::nullopt;
    }
    table.firstLines = firstLinesOf(text->text);
    // The rows can be empty even though the text is not, as for a file holding only ",,".
    if (!table.rows.empty()) {
        const QStringList& first = table.rows.front().fields;
        const bool firstHasValue = std::any_of(first.cbegin(), first.cend(), readsAsValue);
        const bool secondHasValue = table.rows.size() < 2
            || std::any_of(table.rows[1].fields.cbegin(), table.rows[1].fields.cend(),
                           readsAsValue);
        // The second row is asked as well so that a title line above the real header is not taken
        // for one: if neither row holds a value, there is no header and both stay as rows. A lone
        // row without values becomes the header and leaves no rows.
        if (!firstHasValue && secondHasValue) {
            table.hasHeader = true;
            for (const QString& field : first)
                table.header.append(field.trimmed());
            // first refers into this row, so the header must be copied before the erase. The rows
            // left keep their line numbers in the file.
            table.rows.erase(table.rows.begin());
        }
    }
    return table;
}

} // namespace tv
