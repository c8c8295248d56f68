#pragma once

namespace tv {

// The modes the main menu hands to the two windows that serve two menu buttons each.
enum class MortgageMode { Mortgage = 1, PersonalLoan = 2 };
enum class SavingsMode { Plan = 1, Comparisons = 2 };

// What the next shared dialog or window is opened for: the kind of file the file dialog lists
// (Cancelled after Cancel), the net worth sheet the one-value dialog asks a line number for, the
// table window's records view. Every value has one meaning, so a check for one use is never true
// in another. Users set it before opening and reset it to None afterwards.
enum class DialogMode {
    None,
    PortfolioFiles,
    NetWorthFiles,
    Cancelled,
    AssetsLine,
    LiabilitiesLine,
    RecordsView,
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
