#pragma once

#include "domain/common/item_file.h"
#include "domain/state/net_worth_values.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tv {

// Net worth files (extension KXW), lines ending in CR LF:
//   AssetCount, LiabilityCount
//   31 lines, one per row 1 to 31: "asset name", asset amount, "liability name", liability amount
// Names are quoted, amounts plain decimal numbers, an empty value an empty field. A reader
// also takes a number without its leading zero, an empty value written as "" and an amount
// written as a quoted number. A file is refused as a whole when it ends early, holds a name
// written as a number, a count that is not a whole number, an amount that is no number or
// is not below kAmountLimit in size (kSubTotalLimit in a "Sub Total" row, which holds a sum),
// or anything after the last row.

inline constexpr char16_t kNetWorthLoadFailureMessage[]
    = u"File not found or wrong format. Check Filename and/or Directory.";

inline constexpr int kFileRows = 31; // rows 1 to 31 of both sheets

// What a file holds: the counts as written (they need not match the rows) and rows 1 to 31.
struct NetWorthFile {
    qint64 assetCount = 0;
    qint64 liabilityCount = 0;
    NetWorthSheet assets{};
    NetWorthSheet liabilities{};
};

QByteArray netWorthFileBytes(const NetWorthValues& values);
// Writes the file through QSaveFile (a failed save leaves any earlier file intact), keeping
// the version it replaces as "<name>.bak".
bool saveNetWorthFile(const NetWorthValues& values, const QString& path,
                      SaveError* error = nullptr);

std::optional<NetWorthFile> readNetWorth(const QByteArray& bytes, QString* error = nullptr);
// The same for a file; a missing file, a directory, a device or an over-large file fails.
std::optional<NetWorthFile> readNetWorthFile(const QString& path, QString* error = nullptr);

// Opens a statement: on success the sheets and counts are the file's, NetFileName becomes
// fileName and NetFilePath path; on failure both sheets are emptied, the counts are 0 and
// NetFileName and NetFilePath are emptied.
// NetChanged is left as it is; the caller calculates the sheets next.
bool loadNetWorthFile(NetWorthValues& values, const QString& path, const QString& fileName,
                      QString* error = nullptr);

} // namespace tv
