#pragma once

#include "domain/imports/import_records.h"
#include "domain/portfolio/portfolio_tables.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace tv {

class ShortDate;

// An imported record as it would join the portfolio.
struct PlannedRecord {
    ImportedRecord record;
    int fund = 0;           // its fund's number once the import is done; 0 when it has none
    bool duplicate = false; // equal to a record in memory (fund, date, code and figures)
    bool included = true;   // joins the portfolio: every record but duplicates not asked for
};

// What a confirmed import would do to the portfolio in memory.
struct ImportPlan {
    std::vector<PlannedRecord> records;
    QStringList newFunds; // the funds it adds, in the order they are made
    int fundCount = 0;    // FundCount afterwards
    int recordCount = 0;  // RecordCount afterwards
    int unnamed = 0;      // records left without a fund: no fund named and none chosen
    // Set when the import cannot be done as a whole: the message that says why and how many
    // funds or records it would need. Nothing of such an import is stored.
    QString refusal;
};

// Plans the import of the mapped records into the portfolio. A record's fund is the fund of
// that name in memory (the last of equal names, as the fund list chooses), or a new fund made
// for it; a record that names none goes to unnamedFund (an existing or a new name). Double
// quotes are dropped from fund names, which the program's files cannot hold. Records equal to
// one in memory are left out unless their line is in includedDuplicates.
ImportPlan planImport(const PortfolioTables& tables, const ShortDate& dates,
                      const MappedImport& mapped, const QString& unnamedFund,
                      const QSet<int>& includedDuplicates = {});

// Makes the planned funds and appends the included records as record entry stores them
// (dates as dates, book values by the store rule), then sets FileChanged. All or nothing:
// false, and the portfolio unchanged, when the plan is refused.
bool applyImport(PortfolioTables& tables, const ImportPlan& plan);

} // namespace tv
