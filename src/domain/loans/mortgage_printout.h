#pragma once

#include "domain/loans/mortgage_rules.h"
#include "domain/print/print_document.h"

#include <QString>

#include <optional>

namespace tv {

class PrintJob;
struct PersonalSettings;

// What the mortgage printout shows of the form besides the calculation: the inputs as the
// boxes and lists show them.
struct MortgagePrintInputs {
    MortgageMode kind = MortgageMode::Mortgage;
    Fixed principal;
    Fixed rate;
    QString termText;        // the term box's text
    QString compoundingText; // the list texts
    QString frequencyText;
    ScheduleView view = ScheduleView::Annual;
    bool showDates = false;
    bool lenderRounding = false; // the final payment is printed under the totals
};

// The printout after the header line: the title, the inputs, the summary figures, the
// schedule with its own paging (headings again on every new page) and the totals, then the
// additional payments applied.
void printMortgageBody(PrintJob& job, const MortgagePrintInputs& inputs,
                       const MortgageFormResult& result, const QString& currencySymbol,
                       const ShortDate& dates);

// The whole printout; nothing when there is no header (the header prompt was cancelled).
std::optional<PrintDocument> mortgagePrintout(PersonalSettings& settings,
                                              const std::optional<QString>& header,
                                              const MortgagePrintInputs& inputs,
                                              const MortgageFormResult& result,
                                              const ShortDate& dates);

} // namespace tv
