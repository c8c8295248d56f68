#pragma once

#include "domain/loans/plan_comparison.h"
#include "domain/print/print_document.h"

#include <QString>

#include <optional>

namespace tv {

struct PersonalSettings;

// What the comparison printout shows of the form: its inputs as the boxes and lists show them.
struct PlanPrintInputs {
    MortgageMode kind = MortgageMode::Mortgage;
    Fixed principal;
    Fixed rate;
    QString termText; // the term box's text: years, or months for a loan
    QString compoundingText;
    QString daysInYear; // "365.25" ... "360"
};

// The printout after the header line: the title, the inputs, then each plan as its name over
// a line of its figures (the grid's texts, so paper and screen agree), the headings again on a
// new page, and the notes on plans that leave a balance.
void printPlanComparisonBody(PrintJob& job, const PlanPrintInputs& inputs, const PlanTable& table,
                             const QString& currencySymbol);

// The whole printout; nothing when the header prompt was cancelled.
std::optional<PrintDocument> planComparisonPrintout(PersonalSettings& settings,
                                                    const std::optional<QString>& header,
                                                    const PlanPrintInputs& inputs,
                                                    const PlanTable& table);

} // namespace tv
