#pragma once

// The mortgage and loan form's inputs as the form opens, for the loan tests.

#include "domain/common/short_date.h"
#include "domain/loans/mortgage_rules.h"

#include <QDate>
#include <QLocale>

namespace tv::test {

// US English short dates (M/d/yyyy), as the tests' golden printouts write them.
inline const ShortDate& usDates()
{
    static const ShortDate dates{QLocale(QLocale::English, QLocale::UnitedStates)};
    return dates;
}

// The kind's default principal, rate and term, monthly compounding and payments, the Annual
// view, 365 days, no additional payments, and a first payment on 15 March 2027.
inline MortgageFormInputs formDefaults(MortgageMode kind = MortgageMode::Mortgage)
{
    const MortgageCaptions captions = mortgageCaptions(kind);
    MortgageFormInputs in;
    in.kind = kind;
    in.principal = captions.principal;
    in.rate = captions.rate;
    in.termYears = captions.termYears;
    in.firstPaymentDate = QDate(2027, 3, 15);
    return in;
}

} // namespace tv::test
