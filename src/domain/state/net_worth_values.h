#pragma once

#include "domain/common/fixed.h"

#include <QString>

#include <array>
#include <optional>

namespace tv {

inline constexpr int kSheetRows = 32;     // rows 0 to 31 of a sheet
inline constexpr int kSheetUsedRows = 30; // rows 1 to 30 hold the statement

// One row of a net worth sheet: a category name and an amount; an empty name is an unused
// row, an amount without a value an empty cell.
struct SheetRow {
    QString name;
    std::optional<Fixed> amount;
    bool operator==(const SheetRow&) const = default;
};

using NetWorthSheet = std::array<SheetRow, kSheetRows>;

// The net worth statement in memory while the statement window is open.
struct NetWorthValues {
    NetWorthSheet AssetSheet{};
    NetWorthSheet LiabilitySheet{};
    int AssetCount = 0; // rows in use after the last calculation (0 to 30)
    int LiabilityCount = 0;
    Fixed TotalAssets; // results of the last calculation
    Fixed TotalLiabilities;
    Fixed NetWorthTotal;
    int NetChanged = 0;  // 1 after a change or Calculate, until a save, an open or leaving
    QString NetFileName; // file name of the statement; empty for a new one
    QString NetFilePath; // where NetFileName lies, for the files kept beside it

    void clear() { *this = NetWorthValues{}; }
    bool operator==(const NetWorthValues&) const = default;
};

} // namespace tv
