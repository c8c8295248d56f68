#pragma once

namespace tv {

// The modes the main menu hands to the two windows that serve two menu buttons each.
enum class MortgageMode { Mortgage = 1, PersonalLoan = 2 };
enum class SavingsMode { Plan = 1, Comparisons = 2 };

// What the next shared dialog or window is opened for. One value serves several dialogs, so
// the numbers overlap: the file dialog reads 1 and 2 as the kind of file and leaves 6 after
// Cancel, the one-value dialog reads 1 and 2 as the net worth sheet asking for a line number,
// the table window reads 2 as its records view. Users set it before opening and reset it to
// None afterwards.
enum class DialogMode {
    None = 0,
    PortfolioFiles = 1,
    NetWorthFiles = 2,
    Cancelled = 6,
    AssetsLine = 1,
    LiabilitiesLine = 2,
    RecordsView = 2,
};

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
