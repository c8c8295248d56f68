#pragma once

#include "domain/imports/csv_mapping.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tv {

// The file in the program's directory that remembers the column mapping chosen for each
// header layout, so that the next file of the same broker opens with it.
inline constexpr char16_t kImportLayoutsFileName[] = u"ImportLayouts.tvi";
// How many layouts it keeps; the one used longest ago goes first.
inline constexpr int kMaxImportLayouts = 100;

// The program's item-file format, lines ending in CR LF:
//   "Tallyvane import layouts", 1                          (what the file is, its version)
//   one line per layout, the one used last first:
//   "layout key", date, fund, action, price, shares, commission, amount, date order, mark
// The key is headerLayoutKey's; each field's column counts from 1, 0 for none; the date order
// is 1 year-month-day, 2 month/day/year, 3 day.month.year; the mark 1 period, 2 comma.
using ImportLayouts = std::vector<std::pair<QString, ColumnMapping>>;

QByteArray importLayoutsBytes(const ImportLayouts& layouts);
// The layouts a file holds; nothing (and *error the reason) when it is damaged, which is read
// all or nothing: a column above 1,000, an order or mark out of range, a second line for a key.
std::optional<ImportLayouts> readImportLayouts(const QByteArray& bytes, QString* error = nullptr);

// The mapping remembered for a key.
std::optional<ColumnMapping> rememberedMapping(const ImportLayouts& layouts, const QString& key);
// Puts the key's mapping first, dropping its earlier entry and any beyond kMaxImportLayouts.
void rememberMapping(ImportLayouts& layouts, const QString& key, const ColumnMapping& mapping);

// The file in a directory: a missing or damaged file remembers nothing.
ImportLayouts loadImportLayouts(const QString& directory);
bool saveImportLayouts(const QString& directory, const ImportLayouts& layouts,
                       QString* error = nullptr);

} // namespace tv
