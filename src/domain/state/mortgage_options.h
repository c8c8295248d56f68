#pragma once

#include "domain/common/fixed.h"

#include <array>

namespace tv {

// One row of the AdditionalPayments table: an extra principal payment made at the start of
// a year. An amount of zero means none.
struct AdditionalPayment {
    Fixed year;
    Fixed amount;
    bool operator==(const AdditionalPayment&) const = default;
};

// The mortgage option values the payment option dialogs set and the amortization engine
// reads. The first payment date is MenuValues::FirstPaymentDate, set when the program starts.
struct MortgageOptions {
    static constexpr int kMaxYears = 45;
    static constexpr int kDefaultDaysInYear = 1; // "365"

    int DaysInYearChoice = kDefaultDaysInYear; // index of the days-in-year table
    // Rows 0 to 45; row y holds year y (row 0 unused).
    std::array<AdditionalPayment, kMaxYears + 1> AdditionalPayments{};
    int AdditionalPaymentCount = 0; // years with an amount, as counted by the dialog

    void clearAdditionalPayments()
    {
        AdditionalPayments = {};
        AdditionalPaymentCount = 0;
    }
};

} // namespace tv
