#pragma once

#include "domain/calculators/calculator_result.h"
#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"
#include "domain/loans/amortization.h"
#include "domain/reports/graph_data.h"
#include "domain/state/modes.h"
#include "domain/state/mortgage_options.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace tv {

class ShortDate;

// CalcInputs entries of the form.
inline constexpr int kMortgagePrincipal = 1;
inline constexpr int kMortgageRate = 2;
inline constexpr int kMortgageTerm = 3; // years; a loan's months / 12
// The loan's term box holds months; CalcInputs keeps the term in years beside them.
inline constexpr int kLoanMonths = 4;

inline constexpr int kMortgageGridColumns = 6;
inline constexpr int kMortgageGridRows = 23; // at least, after a calculation
inline constexpr int kMortgageGridRowsAtLoad = 26;
inline constexpr int kMortgageLoanMonthsLimit = 480;

struct MortgageCaptions {
    QString title;
    QString principalLabel;
    QString rateLabel;
    QString termLabel;
    QString totalPaidLabel;
    QString finalPaymentLabel;
    QString gridFirstHeading; // before a calculation
    QStringList termSamples;
    Fixed principal; // defaults
    Fixed rate;
    Fixed termYears;
    DisplayForm principalLoadForm;
    DisplayForm rateLoadForm;
    QString graphTitle;
};
MortgageCaptions mortgageCaptions(MortgageMode kind);

// The drop-down entries, as the boxes show them.
QStringList rateSamples();         // "6 " ... "10 "
QStringList compoundingTexts();    // "      Monthly" ... "       Annual"
QStringList frequencyTexts();      // "      Monthly" ... "   Weekly(Acc)"
int compoundingPeriods(int index); // 12, 6, 3, 2, 1; Monthly for an index outside the list
PaymentFrequency frequencyAt(int index);

// The grid headings: the first column's before a calculation and after one (by view).
QStringList mortgageGridHeadings(MortgageMode kind);
QString firstColumnHeading(ScheduleView view, bool showDates);
// Each column is widened from the grid's default by this many twips.
QList<int> mortgageGridWidenTwips();

// Display forms of the boxes after an edit.
DisplayForm principalForm(); // CurrencySymbol and "####,,###.00" right-aligned in 16
DisplayForm rateForm();      // three decimals right-aligned in 14, then "%"

// Leaving the term box: the typed figure checked against the kind's limit (40 years, 480
// months), the term in years for CalcInputs and the box's new text.
struct TermEntry {
    std::optional<CalculatorMessage> limitMessage;
    Fixed termYears;
    QString boxText;
};
TermEntry termOnLeaving(MortgageMode kind, const QString& text);
// The term box's text for a term in years: years, or months for a loan.
QString termBoxText(MortgageMode kind, Fixed termYears, int width = 16);

CalculatorMessage fortyYearsAtCalculateMessage(); // "": "Wrong entry, 40 Years limit."
// "Help": a principal of zero, which would give a schedule of zeros.
CalculatorMessage missingPrincipalMessage(MortgageMode kind);

// The years of the additional payments dialog: the term rounded to a whole number.
int additionalPaymentYears(Fixed termYears);
// Years 1 to years whose amount is above zero.
int countAdditionalPayments(const MortgageOptions& options, int years);

// Everything the form hands to one calculation.
struct MortgageFormInputs {
    MortgageMode kind = MortgageMode::Mortgage;
    Fixed principal;
    Fixed rate;
    Fixed termYears;
    int compoundingIndex = 0; // in compoundingTexts()
    int frequencyIndex = 0;   // in frequencyTexts()
    int daysInYearChoice = 1;
    MortgageOptions options;
    ScheduleView view = ScheduleView::Annual;
    bool showDates = false;
    QDate firstPaymentDate;
    QString currencySymbol = QStringLiteral("$");
    // "Round interest to the cent each payment (as lenders do)"; off, the figures are the
    // program's own.
    bool lenderRounding = false;
};

// The caption of the lenders' rounding option, and of the final payment it shows.
QString lenderRoundingCaption(); // "Round interest to the cent each payment (as lenders do)"
QString finalPaymentCaption();   // "Final payment"

// The result labels of the form.
struct MortgageLabels {
    QString InDays;
    QString PeriodicR;
    QString NumPmtsYear;
    QString InMonthPI;
    QString EndMortYear;
    QString AllPayments;
    QString TotSavd;
    QString FinalPayment; // with lenders' rounding only: the last payment, which differs
};

struct MortgageFormResult {
    // Status and message, the grid rows as text, the grid's row count, ResultCount and
    // GraphTitle. GrowthTable stays empty: the graph reads the schedule.
    CalculatorResult calc;
    AmortizationResult engine;
    QString firstColumnHeading;
    MortgageLabels labels;
    // The additional payments applied, as the printout lists them; empty when none.
    QString additionalBlock;
    int listedAdditionalPayments = 0;
    // What is unusual in the result, one sentence each: a balance the last payment leaves, an
    // additional payment the schedule could not take. Shown under the result labels and
    // printed after the totals; empty for a plan paid off with every payment applied.
    QStringList notices;
};

MortgageFormResult calculateMortgage(const MortgageFormInputs& inputs, const ShortDate& dates);
// Years to the final payment, or months for a personal loan.
double timeToFinalPayment(MortgageMode kind, const AmortizationResult& result);
// The engine's inputs for the form's: every calculation of the form's figures starts here.
AmortizationInputs amortizationInputs(const MortgageFormInputs& inputs);

// The figures the balance graph is drawn from.
MortgagePointsInput mortgageGraphInput(const MortgageFormResult& result, Fixed principal);

// The Quick Help text of the kind, lines joined by CR LF.
QString mortgageHelpText(MortgageMode kind);

} // namespace tv
