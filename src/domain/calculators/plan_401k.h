#pragma once

#include "domain/calculators/calculator_result.h"
#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"

#include <QString>

#include <array>
#include <vector>

namespace tv {

class PrintJob;

// The inputs of the 401(k) plan calculator, as CalcInputs holds them (indexes 1 to 8).
struct Plan401KInputs {
    Fixed balance;             // current balance of the account
    Fixed salary;              // current annual salary
    Fixed contributionPercent; // the employee's contribution, per cent of the salary
    Fixed companyPercent;      // the company's contribution, per cent of the salary
    Fixed raisePercent;        // yearly salary raise
    Fixed returnPercent;       // yearly return on the account
    Fixed inflationPercent;    // yearly inflation taken off the value
    Fixed years;               // years to retirement
    static constexpr int kYearsIndex = 8;

    static Plan401KInputs fromCalcInputs(const std::array<Fixed, 9>& in)
    {
        return {in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8]};
    }
};

// Columns of the 401(k) GrowthTable rows. Row 0 holds the opening balance in Value.
namespace Plan401KColumn {
inline constexpr int Salary = 0, Year = 1, Contribution = 2, Return = 3, Value = 4;
}

// Year by year until retirement: the combined contribution grows with the salary (it is not
// worked out again from each year's salary), the year's return is YearInterest on last
// year's value plus this year's contribution, and inflation is taken off the value at the
// end of each year. Rows 1..n: salary, year, contribution, return, value; row n + 1: n, the
// balance plus all contributions, the growth (last value minus that) and the last value.
// A balance above 1 takes the first grid row and the years follow it.
CalculatorResult plan401K(const Plan401KInputs& inputs, const QString& currencySymbol);

// The five-column printout after the header line, from the table of the last calculation.
void printPlan401K(PrintJob& job, const Plan401KInputs& inputs,
                   const std::vector<std::array<Fixed, 6>>& table, int resultCount,
                   const QString& currencySymbol);

QString plan401KHelpText();

} // namespace tv
