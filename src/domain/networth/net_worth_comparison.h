#pragma once

#include "domain/common/fixed.h"
#include "domain/networth/net_worth_history.h"
#include "domain/print/print_document.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tv {

struct PersonalSettings;

// One line of two snapshots compared: a row of a sheet (matched by its name as the sheets
// treat names: "Sub Total" in any letter case, every other name as typed), a sub-total, a
// total or the net worth, with its amount on each date; a row found on one date only has no
// amount on the other.
struct ComparedLine {
    enum class Kind { Heading, Row, SubTotal, Total, NetWorth };
    Kind kind = Kind::Row;
    QString name;
    std::optional<Fixed> before;
    std::optional<Fixed> after;

    bool isNew() const { return !before && after; }
    bool isGone() const { return before && !after; }
    // after - before when both dates have the line.
    std::optional<Fixed> change() const;
    // "12.50%", "—" when the earlier amount is 0, "new" or "gone" for a row of one date.
    QString changePercentText() const;
    bool operator==(const ComparedLine&) const = default;
};

// Rows of the later snapshot in its order, each gone row of the earlier one placed after the
// row it followed there; the k-th "Sub Total" of a sheet meets the k-th of the other date, a
// name written twice meets its own repetition.
std::vector<ComparedLine> compareSnapshots(const NetWorthSnapshot& earlier,
                                           const NetWorthSnapshot& later);

// One line of the list of snapshots: the net worth's change since the snapshot before.
struct HistoryListLine {
    QDate date;
    Fixed totalAssets;
    Fixed totalLiabilities;
    Fixed netWorth;
    std::optional<Fixed> change; // none for the first snapshot
};
std::vector<HistoryListLine> historyList(const NetWorthHistory& history);

// The cell texts the window and the printout share.
QString historyAmountText(Fixed amount);                  // "1,234.50"
QString historyChangeText(const std::optional<Fixed>& c); // "+1,234.50", "-5.00", "" for none

// The printout after the header prompt: the list of snapshots, then, when two dates are
// chosen, their comparison; column headings repeat on every new page.
PrintDocument netWorthHistoryPrintout(const NetWorthHistory& history,
                                      const NetWorthSnapshot* earlier,
                                      const NetWorthSnapshot* later, PersonalSettings& settings,
                                      const QString& header, const QString& datePattern);

} // namespace tv
