#pragma once

#include "domain/common/short_date.h"
#include "domain/portfolio/portfolio_tables.h"
#include "domain/state/desktop_settings.h"
#include "domain/state/modes.h"
#include "domain/state/mortgage_options.h"
#include "domain/state/net_worth_values.h"
#include "domain/state/personal_settings.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace tv {

// Values the main menu hands to the windows it opens.
struct MenuValues {
    tv::MortgageMode MortgageMode = tv::MortgageMode::Mortgage;
    tv::SavingsMode SavingsMode = tv::SavingsMode::Plan;
    QDate FirstPaymentDate;
};

// The open calculator's values, released by its exit. GraphsAll reads them too.
struct CalculatorValues {
    std::array<Fixed, 9> CalcInputs{}; // index meanings per calculator
    std::vector<std::array<Fixed, 6>> GrowthTable
        = std::vector<std::array<Fixed, 6>>(102); // row y holds year y
    int ResultCount = 0;                          // 0: nothing calculated
    tv::GraphSelector GraphSelector = tv::GraphSelector::Portfolio;
    QString GraphTitle;

    void release() { *this = CalculatorValues{}; }
};

// All process-wide state. One instance is owned by the application and handed to the
// windows that use it; every test builds a fresh one.
struct AppState {
    PersonalSettings settings;
    DesktopSettings desktop; // window sizes, last directories, recent files
    MenuValues menu;
    PortfolioTables portfolio;
    CalculatorValues calc;
    NetWorthValues networth;
    MortgageOptions mortgage;
    ShortDate dates;
    QString homeDirectory;       // the program's own directory (data files, samples)
    QString printToPdfDirectory; // non-empty: print jobs go straight to PDF files here
};

} // namespace tv
