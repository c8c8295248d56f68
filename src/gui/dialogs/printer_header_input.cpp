#include "gui/dialogs/printer_header_input.h"

#include "domain/state/app_state.h"
#include "gui/ui/interaction.h"

namespace tv {

namespace {

const QString kCancelled = QStringLiteral("1");

} // namespace

OneLinePrompt printerHeaderPrompt()
{
    OneLinePrompt p;
    p.dialogName = QStringLiteral("PrinterHeaderInput");
    p.caption = QStringLiteral("Input");
    p.labelName = QStringLiteral("FName");
    p.prompt = QStringLiteral(" Type in one line header information.");
    p.boxName = QStringLiteral("InFName");
    p.acceptName = QStringLiteral("Acept");
    p.acceptCaption = QStringLiteral("Continue &Printout");
    p.cancelName = QStringLiteral("NAcept");
    p.cancelCaption = QStringLiteral("&Cancel");
    p.keys = OneLinePrompt::Keys::Text;
    p.minimumChars = 60;
    p.result = &DialogValues::InputText;
    p.cancelText = kCancelled;
    return p;
}

PrinterHeaderInput::PrinterHeaderInput(DialogValues& values, QWidget* parent)
    : OneLineInput(values, nullptr, printerHeaderPrompt(), parent)
{
}

std::optional<QString> askPrintHeader(DialogValues& values, Interaction& interaction,
                                      QWidget* parent)
{
    PrinterHeaderInput dialog(values, parent);
    std::optional<QString> header = dialog.ask(interaction);
    if (!header)
        values.InputText = kCancelled; // also when the seam gave no answer at all
    return header;
}

} // namespace tv
