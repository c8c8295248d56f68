/*
 * Turns a value question, a current price or the line number for a blank line, into the texts,
 * control names and key rule of a one-line prompt. FundCurValInput hands that prompt to its base
 * OneLineInput, which does the asking.
 */
#include "gui/dialogs/fund_cur_val_input.h"

namespace tv {

namespace {

QString promptText(const CurrentPriceQuestion&)
{
    return QStringLiteral("   Current Price per         Share");
}

QString promptText(const BlankLineQuestion& question)
{
    return QStringLiteral("   Insert a blank line       at line number ")
        + QString::number(question.lineNumber) + QStringLiteral(" ?");
}

} // namespace

OneLinePrompt fundCurValPrompt(const ValueQuestion& question)
{
    OneLinePrompt p;
    p.dialogName = QStringLiteral("FundCurValInput");
    p.caption = QStringLiteral("Input ");
    p.labelName = QStringLiteral("Label1");
    // The overload is chosen by the kind of question held, so a new kind needs a promptText of its
    // own.
    p.prompt = std::visit([](const auto& q) { return promptText(q); }, question);
    if (const auto* line = std::get_if<BlankLineQuestion>(&question)) {
        // The line it names is the answer offered: Enter inserts there, a typed number elsewhere.
        p.initialText = QString::number(line->lineNumber);
        p.enterAccepts = true;
    }
    p.boxName = QStringLiteral("CurVal");
    p.acceptName = QStringLiteral("Accept");
    p.acceptCaption = QStringLiteral("&OK");
    p.cancelName = QStringLiteral("NoAccept");
    p.cancelCaption = QStringLiteral("&Cancel");
    p.keys = OneLinePrompt::Keys::Figure;
    return p;
}

FundCurValInput::FundCurValInput(const ValueQuestion& question, Interaction& interaction,
                                 QWidget* parent)
    : OneLineInput(&interaction, fundCurValPrompt(question), parent)
{
}

// No answer comes back as an empty string, so callers cannot tell it from an empty value.
QString FundCurValInput::askValue(Interaction& interaction)
{
    return OneLineInput::ask(interaction).value_or(QString());
}

} // namespace tv
