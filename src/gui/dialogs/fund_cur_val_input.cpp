#include "gui/dialogs/fund_cur_val_input.h"

#include "domain/state/app_state.h"

namespace tv {

OneLinePrompt fundCurValPrompt(const DialogValues& values)
{
    OneLinePrompt p;
    p.dialogName = QStringLiteral("FundCurValInput");
    p.caption = QStringLiteral("Input ");
    p.labelName = QStringLiteral("Label1");
    p.prompt = values.DialogMode == DialogMode::AssetsLine
            || values.DialogMode == DialogMode::LiabilitiesLine
        ? QStringLiteral("   Insert a blank line       at line number ")
            + QString::number(values.LineNumber) + QStringLiteral(" ?")
        : QStringLiteral("   Current Price per         Share");
    p.boxName = QStringLiteral("CurVal");
    p.acceptName = QStringLiteral("Accept");
    p.acceptCaption = QStringLiteral("&OK");
    p.cancelName = QStringLiteral("NoAccept");
    p.cancelCaption = QStringLiteral("&Cancel");
    p.keys = OneLinePrompt::Keys::Figure;
    p.result = &DialogValues::ValueInputText;
    return p;
}

FundCurValInput::FundCurValInput(DialogValues& values, Interaction& interaction, QWidget* parent)
    : OneLineInput(values, &interaction, fundCurValPrompt(values), parent)
{
    values.LineNumber = 0;
}

} // namespace tv
