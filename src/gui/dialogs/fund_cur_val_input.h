#pragma once

#include "gui/dialogs/one_line_input.h"

#include <variant>

namespace tv {

// What the one-value dialog is asked to ask: the current price per share of a fund, or whether
// to insert a blank line at a net worth sheet's line number.
struct CurrentPriceQuestion { };
struct BlankLineQuestion {
    int lineNumber = 0;
};
using ValueQuestion = std::variant<CurrentPriceQuestion, BlankLineQuestion>;

// "Input ": the one-value dialog, asking the question it is given.
// The box takes only what NumericKeyFilter passes (others beep); Enter moves the focus to OK.
// Its answer (askValue) is the text typed after OK, and empty after Cancel, Escape or the title
// bar's close. The caller reads the number from the text itself.
class FundCurValInput : public OneLineInput {
    Q_OBJECT
public:
    FundCurValInput(const ValueQuestion& question, Interaction& interaction,
                    QWidget* parent = nullptr);

    // Runs the dialog modally through the seam: the text typed, or empty for Cancel.
    QString askValue(Interaction& interaction);
};

// Its prompt for question.
OneLinePrompt fundCurValPrompt(const ValueQuestion& question);

} // namespace tv
