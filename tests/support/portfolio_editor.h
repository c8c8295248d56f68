#pragma once

// A seeded random editor of a portfolio near the 30-fund and 1,000-record limits: every kind
// of edit the record entry form, the sort and the import make, through the record entry
// session, onto the portfolio's undo stack. The undo tests and the undo benchmark share it.

#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_file.h"
#include "domain/portfolio/portfolio_sort.h"
#include "domain/portfolio/record_entry_session.h"
#include "gui/portfolio/portfolio_history.h"

#include <QHash>
#include <QLocale>

#include <memory>
#include <random>
#include <vector>

namespace tv::test {

using EC = EntryControl;

// Everything an edit may change, rows past the counts and the dates' form (a date or the text
// a file held) included.
inline std::size_t stateHash(const PortfolioTables& t)
{
    std::size_t seed = qHashMulti(0, t.FundCount, t.RecordCount);
    for (const FundNameRow& fund : t.FundNames)
        seed = qHashMulti(seed, fund.name, fund.number);
    for (int r = 0; r < kRecordRows; ++r) {
        for (const Fixed figure : t.RecordFigures[r])
            seed = qHashMulti(seed, figure.raw());
        const RecordInfoRow& info = t.RecordInfo[r];
        seed = qHashMulti(seed, info.code, info.date.date.toJulianDay(), info.date.text);
    }
    for (const auto& row : t.FundTotals) {
        for (const Fixed figure : row)
            seed = qHashMulti(seed, figure.raw());
    }
    return seed;
}

class PortfolioEditor {
public:
    // startFunds funds, the last of them without records, and 990 records.
    explicit PortfolioEditor(unsigned seed, int startFunds = 28)
        : dates(QLocale(QLocale::English, QLocale::UnitedStates))
        , rng(seed)
    {
        // A full portfolio as a file holds it (dates as texts), so that sorts turn some of
        // them into dates.
        PortfolioTables start;
        for (int f = 1; f <= startFunds; ++f)
            start.FundNames[f]
                = {QStringLiteral("Fund %1").arg(f, 2, 10, QChar(u'0')), fundNumberText(f)};
        start.FundCount = startFunds;
        while (start.RecordCount < 990) {
            const int fund = pick(1, startFunds - 1); // the last fund starts empty
            start.EntryValues
                = {Fixed(), figure(), shares(), Fixed::fromRaw(pick(0, 99999)), Fixed()};
            addRecord(start, fund, pick(0, 1) ? TransactionCode::B : TransactionCode::S, date());
        }
        start.EntryValues = {};
        tables = *readPortfolio(portfolioFileBytes(start, dates));
        session = std::make_unique<RecordEntrySession>(tables, dates, symbol,
                                                       QStringLiteral("1/2/2026"));
        QObject::connect(&history, &PortfolioHistory::restored,
                         [this](EntryPosition at) { session->showPosition(at); });
    }

    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(rng); }
    Fixed figure() { return Fixed::fromRaw(pick(1, 5'000'000) * 100); }
    Fixed shares() { return Fixed::fromRaw(pick(1, 10'000) * 1000); }
    QDate date() { return QDate(2000, 1, 1).addDays(pick(0, 9000)); }

    void take(EntryReply reply)
    {
        messages += int(reply.messages.size());
        if (reply.edit)
            push(reply.edit);
    }
    void push(const std::shared_ptr<const PortfolioEdit>& edit)
    {
        const int at = history.stack().index();
        history.push(edit); // an edit that changed nothing is not kept
        if (history.stack().index() != at)
            pushed.push_back(stateHash(tables));
    }
    void put(EC cell, const QString& text)
    {
        take(session->edited(cell, text));
        take(session->left(cell));
    }
    // The cells a code uses, with figures its rule accepts.
    void typeFigures(TransactionCode code)
    {
        const EntryCellsUsed used = cellsUsedBy(code);
        const EC cells[] = {EC::None, EC::Price, EC::Shares, EC::Commission, EC::CashDividend};
        for (int i = EntryIndex::First; i <= EntryIndex::Last; ++i) {
            if (used[i])
                put(cells[i], (i == EntryIndex::Shares ? shares() : figure()).toPlainText());
        }
    }
    void typeRecord()
    {
        const TransactionCode code = TransactionCode(pick(0, 5));
        put(EC::Type, QString(codeLetter(code)));
        put(EC::Date, dates.toText(date()));
        typeFigures(code);
        take(session->addOrSave());
    }
    int recordOf(int fund)
    {
        std::vector<int> rows;
        for (int r = 1; r <= tables.RecordCount; ++r) {
            if (tables.fundOfRecord(r) == fund)
                rows.push_back(r);
        }
        return rows.empty() ? 0 : rows[pick(0, int(rows.size()) - 1)];
    }
    // Shows a random record of a random fund; its row, or 0 when that fund has none.
    int showAnyRecord()
    {
        const int fund = anyFund();
        const int row = recordOf(fund);
        if (row != 0)
            take(session->showPosition({fund, row}));
        return row;
    }
    int anyFund() { return tables.FundCount == 0 ? 0 : pick(1, tables.FundCount); }

    // One edit of a random kind (a new fund with its first record is two); the state after
    // each is in `pushed`. False when the kind had nothing to work on.
    bool edit()
    {
        pushed.clear();
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2: { // add a record
            const int fund = anyFund();
            take(session->showPosition({fund, 0}));
            take(session->addOrSave());
            if (session->isEntering())
                typeRecord();
            break;
        }
        case 3:
        case 4: { // correct a record's date and a figure
            const int row = showAnyRecord();
            if (row == 0)
                return false;
            take(session->correct());
            put(EC::Date, dates.toText(date()));
            const std::optional<TransactionCode> code = parseCode(tables.RecordInfo[row].code);
            if (code && cellsUsedBy(*code)[EntryIndex::Shares])
                put(EC::Shares, shares().toPlainText());
            take(session->addOrSave());
            break;
        }
        case 5:
        case 6: // delete a record
            if (showAnyRecord() == 0)
                return false;
            take(session->deleteShown());
            break;
        case 7: // a new fund, with a first record or left empty
            take(session->showPosition({anyFund(), 0}));
            take(session->addNewFund(QStringLiteral("New %1").arg(pick(0, 999))));
            if (session->isEntering()) {
                if (pick(0, 1))
                    typeRecord();
                else
                    take(session->addOrSave()); // nothing typed: refused, the fund stays empty
            }
            break;
        case 8: { // delete an empty fund
            const int fund = tables.firstFundWithoutRecords();
            if (fund == 0)
                return false;
            take(session->showPosition({fund, 0}));
            take(session->deleteShown());
            break;
        }
        default: { // the Fund Management Menu's sort
            const PortfolioTables old = tables;
            sortPortfolio(tables, dates);
            push(
                std::make_shared<const PortfolioEdit>(QStringLiteral("sort records"), old, tables));
            take(session->showPosition({anyFund(), 0}));
            break;
        }
        }
        return !pushed.empty();
    }

    QByteArray bytes() const { return portfolioFileBytes(tables, dates); }

    ShortDate dates;
    std::mt19937 rng;
    PortfolioTables tables;
    QString symbol = QStringLiteral("$");
    std::unique_ptr<RecordEntrySession> session;
    PortfolioHistory history{tables};
    int messages = 0;
    std::vector<std::size_t> pushed;
};

} // namespace tv::test
