#pragma once

#include "domain/calculators/calculator_result.h"
#include "domain/calculators/calculator_rules.h"
#include "domain/common/fixed.h"
#include "domain/print/print_document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tv {

class PrintJob;
struct PersonalSettings;

// One calculation of the annual compound growth calculator, as CalcInputs and the name box
// hold it.
struct CompoundInputs {
    Fixed cost;   // index 1: purchase cost
    Fixed value;  // index 2: present or future value
    Fixed term;   // index 3: term in years
    QString name; // optional name of the investment

    static CompoundInputs fromCalcInputs(const std::array<Fixed, 9>& inputs, const QString& name)
    {
        return {inputs[1], inputs[2], inputs[3], name};
    }
};

// What one Calculate gave: a new comparison with its grid row, or the message that refused it.
struct CompoundStep {
    std::optional<CalculatorMessage> message; // set when nothing was added
    int comparison = 0; // the new comparison's number k, 1 to 22; its grid row is k
    ResultGridRow row;
    double rate = 0;      // g, the annual compound rate as a fraction
    double totalGain = 0; // t, the gain over the whole term as a fraction
    Fixed ratePercent;    // g * 100, the height of the comparison's bar
};

// The comparison list of the annual compound growth calculator: up to 22 calculations, each
// the rate g = (V / C)^(1 / n) - 1 that turns the cost C into the value V over n years and
// the total gain t = (V - C) / C, kept with their grid rows and their lines of the printout
// (comparisons 1 to 11 on the first page, 12 to 22 on the second) until the window closes.
class CompoundComparisons {
public:
    static constexpr int kLimit = 22;
    static constexpr int kPerPage = 11;
    static constexpr int kGridRows = 25; // heading included
    static constexpr int kYearsLimit = 60;

    CompoundStep add(const CompoundInputs& inputs, const QString& currencySymbol);
    // What the window shows after a step: every row of the list in a grid of 25 rows, the
    // comparisons for the graph and the printout, and the step's message.
    CalculatorResult resultOf(const CompoundStep& step) const;

    int count() const { return m_count; }
    // The bars of the comparison graph, one a comparison: its name and its rate in per cent.
    const QStringList& barNames() const { return m_barNames; }
    const QList<Fixed>& barRates() const { return m_barRates; }
    const QList<ResultGridRow>& gridRows() const { return m_rows; }
    const QString& firstBlock() const { return m_blocks[0]; }
    const QString& secondBlock() const { return m_blocks[1]; }

    // Everything printed between the header line and the end of the job.
    void printBody(PrintJob& job) const;
    // The whole printout: nothing when there is no header (the header prompt was cancelled).
    std::optional<PrintDocument> printout(PersonalSettings& settings,
                                          const std::optional<QString>& header) const;

private:
    int m_count = 0;
    QList<ResultGridRow> m_rows;
    std::array<QString, 2> m_blocks;
    QStringList m_barNames;
    QList<Fixed> m_barRates;
};

CalculatorMessage compoundYearsLimitMessage();    // "": "Wrong entry, 60 Years limit."
CalculatorMessage compoundMissingFigureMessage(); // "Help": "All three boxes must contain figures"
CalculatorMessage compoundListFullMessage();      // "Help": " Limit of 22 entries"
CalculatorMessage compoundNoPrintDataMessage();   // "Help": "No data to print."
QString compoundGraphTitle();                     // "Annual compound growth comparisons"

QString compoundHelpText(const QString& currencySymbol);

} // namespace tv
