/*
 * Turns the text of a QIF file into one ImportRow for each investment transaction. A single pass
 * over the lines fills a pending row, choosing the field by the line's first letter, and closes
 * the row at "^", at a "!" line or at the end of the text. Values stay text here; reading them as
 * dates, actions or amounts is left to the mapping of the rows.
 */
#include "domain/imports/qif_reader.h"

#include "domain/imports/csv_reader.h"

namespace tv {

namespace {

void setError(QString* error, const QString& why)
{
    if (error)
        *error = why;
}

} // namespace

std::optional<QifFile> readQif(const QByteArray& bytes, QString* error)
{
    std::optional<FileText> text = importText(bytes, error);
    if (!text)
        return std::nullopt;
    QifFile file;
    file.encoding = text->encoding;
    file.firstLines = firstLinesOf(text->text);

    bool investment = false; // inside a "!Type:Invst" section
    // Stays true once an investment section was seen, so such a section without transactions gives
    // an empty list, not a refusal.
    bool anySection = false;
    ImportRow row;
    bool rowStarted = false;
    // The row is cleared even when it is dropped, so fields of a bank transaction cannot leak into
    // the next one. Without a started row, as after two "^" in a row, nothing is added.
    const auto finishRow = [&] {
        if (rowStarted && investment)
            file.rows.push_back(row);
        row = ImportRow{};
        rowStarted = false;
    };
    const QStringList lines = text->text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(u'!')) {
            // Must come before the section changes: the pending row belongs to the section it was
            // read in.
            finishRow();
            // An option line changes no section; any other header ("!Account", another
            // "!Type:") starts lines that are not investment transactions.
            if (!trimmed.startsWith(QStringLiteral("!Option:"), Qt::CaseInsensitive)
                && !trimmed.startsWith(QStringLiteral("!Clear:"), Qt::CaseInsensitive)) {
                investment
                    = trimmed.compare(QStringLiteral("!Type:Invst"), Qt::CaseInsensitive) == 0;
                anySection = anySection || investment;
            }
            continue;
        }
        if (trimmed == u"^") {
            finishRow();
            continue;
        }
        // Taken from the untrimmed line, so an indented line has a blank as its letter and sets no
        // field.
        const QChar letter = line.at(0).toUpper();
        const QString value = line.mid(1).trimmed();
        QString* field = nullptr;
        switch (letter.unicode()) {
        case u'D':
            field = &row.date;
            break;
        case u'N':
            field = &row.action;
            break;
        case u'Y':
            field = &row.fund;
            break;
        case u'I':
            field = &row.price;
            break;
        case u'Q':
            field = &row.shares;
            break;
        case u'O':
            field = &row.commission;
            break;
        case u'T':
        case u'U':
            field = &row.amount;
            break;
        default:
            break;
        }
        if (!rowStarted) {
            row.line = int(i) + 1;
            rowStarted = true;
        }
        if (field && field->isEmpty())
            *field = value; // T and U carry the same amount; the first one given counts
    }
    finishRow();
    if (!anySection) {
        setError(error, QStringLiteral("no investment account (!Type:Invst) in the file"));
        return std::nullopt;
    }
    return file;
}

} // namespace tv
