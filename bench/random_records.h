#pragma once

#include "domain/portfolio/portfolio_tables.h"

#include <QDate>

#include <random>

namespace tv::bench {

// A full record table for the largest portfolio: every transaction code with figures of a few
// cents to a few thousand, over seven years of dates, in the order a user might type them. The
// funds must be named first; the generator carries on from where the caller's names left it,
// so each benchmark keeps drawing the same portfolio.
inline void addRandomRecords(PortfolioTables& tables, std::mt19937& random)
{
    const TransactionCode codes[] = {TransactionCode::B, TransactionCode::S, TransactionCode::C,
                                     TransactionCode::D, TransactionCode::F, TransactionCode::U};
    for (int r = 1; r <= kMaxRecords; ++r) {
        const TransactionCode code = codes[random() % 6];
        const Fixed price = Fixed::fromRaw(100000 + std::int64_t(random() % 300000));
        const Fixed shares = Fixed::fromRaw(10000 + std::int64_t(random() % 5000000));
        const Fixed amount = Fixed::fromRaw(10000 + std::int64_t(random() % 1000000));
        switch (code) {
        case TransactionCode::B:
        case TransactionCode::S:
            tables.EntryValues = {Fixed{}, price, shares, amount, Fixed{}};
            break;
        case TransactionCode::C:
            tables.EntryValues = {Fixed{}, Fixed{}, Fixed{}, Fixed{}, amount};
            break;
        case TransactionCode::D:
        case TransactionCode::U:
            tables.EntryValues = {Fixed{}, price, shares, Fixed{}, Fixed{}};
            break;
        case TransactionCode::F:
            tables.EntryValues = {Fixed{}, Fixed{}, Fixed{}, amount, Fixed{}};
            break;
        }
        addRecord(tables, 1 + int(random() % kMaxFunds), code,
                  QDate(2019, 1, 1).addDays(qint64(random() % 2555)));
    }
    tables.EntryValues = {};
}

} // namespace tv::bench
