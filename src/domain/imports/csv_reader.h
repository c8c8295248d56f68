#pragma once

#include "domain/common/item_file.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tv {

// The longest line an imported file may hold. A broker's line is a few hundred characters; a
// longer one is no list of transactions, and refusing it keeps the preview and the memory
// small whatever the file.
inline constexpr qsizetype kMaxImportLineLength = 65536;
// How many lines of the file the preview shows as read.
inline constexpr int kPreviewLines = 10;

struct CsvRow {
    int line = 0; // the line of the file the row starts on, from 1
    QStringList fields;
};

// A comma-separated file as read: its dialect, its header and its rows of fields.
struct CsvTable {
    QChar delimiter;     // ',', ';' or '\t'
    bool quoted = false; // some field is enclosed in double quotes
    FileTextEncoding encoding = FileTextEncoding::Utf8;
    bool hasHeader = false;
    QStringList header;       // the header's fields, trimmed; empty without a header
    std::vector<CsvRow> rows; // the rows below the header; blank lines are left out
    QStringList firstLines;   // up to kPreviewLines lines of the file as read
    int columnCount() const;  // the widest of the header and the rows
};

// Reads a CSV file's bytes. The delimiter is the first of tab, semicolon and comma that splits
// the first lines into the same number (two or more) of fields, outside double quotes (a field
// in double quotes may hold the delimiter, line breaks and doubled quotes); with none of them,
// the file is one column. The first row is a header when none of its fields reads as a date
// or an amount while the next row holds one that does (or there is no next row). The bytes
// are UTF-8, with or without a byte order mark, or else Latin-1.
//
// Refused whole (nothing, and *error the reason) for an empty file, binary bytes, a line
// longer than kMaxImportLineLength and a quoted field that is never closed: no row of such a
// file can be trusted.
std::optional<CsvTable> readCsv(const QByteArray& bytes, QString* error = nullptr);

// The text of a file to import, decoded as decodeFileText does; refused for an empty file
// (only blanks and line ends) and a line longer than kMaxImportLineLength. Shared by the CSV
// and QIF readers.
std::optional<FileText> importText(const QByteArray& bytes, QString* error);
// The first kPreviewLines lines of a text.
QStringList firstLinesOf(const QString& text);

} // namespace tv
