#pragma once

#include "domain/print/print_document.h"
#include "domain/state/net_worth_values.h"

#include <QString>

namespace tv {

struct PersonalSettings;

// The one-page printout of the statement after the header prompt: the header, the title, the
// two sheets side by side (names cut to 25 characters, every amount printed, zeros too) for
// as many rows as the longer sheet had at the last calculation, the totals and the net worth.
PrintDocument netWorthPrintout(const NetWorthValues& values, PersonalSettings& settings,
                               const QString& header);

} // namespace tv
