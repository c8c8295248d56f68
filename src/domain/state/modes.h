#pragma once

namespace tv {

// The modes the main menu hands to the two windows that serve two menu buttons each.
enum class MortgageMode { Mortgage = 1, PersonalLoan = 2 };
enum class SavingsMode { Plan = 1, Comparisons = 2 };

// Which figures the graph window draws: the portfolio, or the calculator that opened it.
// The retirement calculator has two: its year figures, or the value at the start of each year.
enum class GraphSelector {
    Portfolio = 0,
    Savings = 1,
    Retirement = 2,
    RetirementAtYearStart = 3,
    Mortgage = 4,
    CapitalRequired = 5,
    CompoundGrowth = 6,
    Plan401K = 7,
};

} // namespace tv
