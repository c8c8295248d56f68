#pragma once

#include "gui/dialogs/one_line_input.h"

namespace tv {

// "Input ": the one-value dialog. With DialogMode AssetsLine or LiabilitiesLine it asks
// whether to insert a blank line at LineNumber; otherwise for the current price per share.
// LineNumber is reset to 0 once the prompt is made; DialogMode is left to the caller.
// The box takes only what NumericKeyFilter passes (others beep); Enter moves the focus to OK.
// OK leaves the typed text in ValueInputText; Cancel, Escape and the title bar's close leave
// it empty. The caller reads the number from the text itself.
class FundCurValInput : public OneLineInput {
    Q_OBJECT
public:
    FundCurValInput(DialogValues& values, Interaction& interaction, QWidget* parent = nullptr);
};

// Its prompt, made from DialogMode and LineNumber as they stand.
OneLinePrompt fundCurValPrompt(const DialogValues& values);

} // namespace tv
