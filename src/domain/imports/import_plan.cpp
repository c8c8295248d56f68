/*
 * Works out what an import would do to the portfolio, then carries it out. planImport leaves the
 * tables as they are: it gives records their fund numbers, marks duplicates and checks the totals
 * against the limits. applyImport builds the result in a copy and hands it over once all the
 * included records are stored. The planned numbers of new funds count on from FundCount at
 * planning time, so the funds must not change between the two calls.
 */
#include "domain/imports/import_plan.h"

#include "domain/common/number_format.h"
#include "domain/common/short_date.h"
#include "domain/common/stored_text.h"

#include <QLocale>

namespace tv {

namespace {

QString cleanFundName(const QString& name)
{
    QString clean = withoutDoubleQuotes(name);
    clean.replace(u'\t', u' ');
    // Trimming comes last, so blanks that stood inside the quotes go too. A name made of quotes
    // and blanks alone comes out empty and counts as unnamed.
    return clean.trimmed();
}

bool equalsRecordInMemory(const PortfolioTables& tables, const ShortDate& dates, int fund,
                          const ImportedRecord& record)
{
    // The mapper made these figures before the fund was known, so its number goes into a copy
    // before whole rows are compared.
    RecordFigureRow figures = record.figures;
    figures[RecordColumn::Fund] = Fixed::fromInt(fund);
    const QString code(codeLetter(record.code));
    for (int r = 1; r <= tables.RecordCount; ++r) {
        if (tables.RecordFigures[r] == figures && tables.RecordInfo[r].code == code
            && tables.RecordInfo[r].date.toDate(dates) == record.date)
            return true;
    }
    return false;
}

QString count(int n)
{
    // Counts are written with the comma for thousands, as every figure of the program.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

} // namespace

ImportPlan planImport(const PortfolioTables& tables, const ShortDate& dates,
                      const MappedImport& mapped, const QString& unnamedFund,
                      const QSet<int>& includedDuplicates)
{
    ImportPlan plan;
    plan.fundCount = tables.FundCount;
    plan.recordCount = tables.RecordCount;
    // Gives a name its number, adding it to plan.newFunds when it is met for the first time. With
    // 5 funds in memory the first new name gets 6 and the next 7; a later record with the first
    // name finds it again and also gets 6.
    const auto fundNumber = [&](const QString& name) {
        for (int f = tables.FundCount; f >= 1; --f) {
            if (tables.FundNames[f].name == name)
                return f;
        }
        const qsizetype added = plan.newFunds.indexOf(name);
        if (added >= 0)
            return tables.FundCount + int(added) + 1;
        plan.newFunds.append(name);
        return tables.FundCount + int(plan.newFunds.size());
    };
    const QString unnamed = cleanFundName(unnamedFund);
    for (const ImportedRecord& record : mapped.records) {
        PlannedRecord planned{record, 0, false, true};
        QString name = cleanFundName(record.fund);
        if (name.isEmpty())
            name = unnamed;
        if (name.isEmpty()) {
            // The fund number stays 0, and applyImport skips the record.
            ++plan.unnamed;
            planned.included = false;
        } else {
            planned.fund = fundNumber(name);
            // A new fund has no records in memory to equal, so the search is spared. Records are
            // not compared with one another: two equal lines of one import are both included.
            planned.duplicate = planned.fund <= tables.FundCount
                && equalsRecordInMemory(tables, dates, planned.fund, record);
            planned.included = !planned.duplicate || includedDuplicates.contains(record.line);
        }
        if (planned.included)
            ++plan.recordCount;
        plan.records.push_back(std::move(planned));
    }
    // A new fund whose records are all left out is not made.
    QStringList used;
    for (const PlannedRecord& p : plan.records) {
        if (p.included && p.fund > tables.FundCount) {
            const QString& name = plan.newFunds[p.fund - tables.FundCount - 1];
            if (!used.contains(name))
                used.append(name);
        }
    }
    if (used != plan.newFunds) {
        for (PlannedRecord& p : plan.records) {
            if (p.fund > tables.FundCount)
                p.fund = tables.FundCount
                    + int(used.indexOf(plan.newFunds[p.fund - tables.FundCount - 1])) + 1;
        }
        plan.newFunds = used;
    }
    plan.fundCount = tables.FundCount + int(plan.newFunds.size());

    // The fund limit comes first, so its message is the one given when both are exceeded. A
    // refused plan still carries its records and counts.
    if (plan.fundCount > kMaxFunds)
        plan.refusal = QStringLiteral("This import needs %1 funds. Files are limited to %2 funds.")
                           .arg(count(plan.fundCount), count(kMaxFunds));
    else if (plan.recordCount > kMaxRecords)
        plan.refusal
            = QStringLiteral("This import needs %1 records. Files are limited to %2 records.")
                  .arg(count(plan.recordCount))
                  .arg(kMaxRecords);
    return plan;
}

bool applyImport(PortfolioTables& tables, const ImportPlan& plan)
{
    if (!plan.refusal.isEmpty() || plan.fundCount > kMaxFunds || plan.recordCount > kMaxRecords)
        return false;
    // Work goes on in a copy, so a return halfway leaves the caller's tables untouched.
    PortfolioTables next = tables;
    // Funds must be made in the order of newFunds, or the numbers planImport gave the records
    // would point to other funds.
    for (const QString& name : plan.newFunds) {
        ++next.FundCount;
        next.FundNames[next.FundCount] = {name, fundNumberText(next.FundCount)};
    }
    for (const PlannedRecord& p : plan.records) {
        if (!p.included || p.fund < 1 || p.fund > next.FundCount)
            continue;
        const int row = next.RecordCount + 1;
        // What is stored comes from the entry figures and the final fund number; record.figures
        // serves the duplicate test. RecordCount grows only after the row has been stored.
        if (row > kMaxRecords
            || !storeRecord(next, row, p.fund, p.record.code, p.record.date, p.record.entry))
            return false;
        next.RecordCount = row;
    }
    next.FileChanged = 1;
    tables = std::move(next);
    return true;
}

} // namespace tv
