#pragma once

#include "domain/common/item_file.h"
#include "domain/imports/import_row.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tv {

// A QIF file's investment transactions as read.
struct QifFile {
    FileTextEncoding encoding = FileTextEncoding::Utf8;
    std::vector<ImportRow> rows; // one per transaction, its line the line of its first field
    QStringList firstLines;      // up to kPreviewLines lines of the file as read
};

// Reads the transactions of the "!Type:Invst" sections of a QIF file: each ends at a line "^"
// (the last one may end at the end of the file) and is made of lines of one letter and a
// value: D date, N action, Y security (the fund), I price, Q quantity (shares), O commission,
// T or U amount; other letters (payee, memo, category, transfer) are passed over, and so are
// the transactions of other sections (a bank or card account) and the option lines.
//
// Refused whole (nothing, *error the reason) for an empty or binary file, a line longer than
// kMaxImportLineLength, and a file without an investment section.
std::optional<QifFile> readQif(const QByteArray& bytes, QString* error = nullptr);

} // namespace tv
