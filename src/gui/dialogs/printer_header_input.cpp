/*
 * Asks for a header line and carries a printout through to the printer. printWithHeader runs three
 * steps in order, the prompt, the caller's layout function and the printer, and stops with false
 * as soon as one gives nothing.
 */
#include "gui/dialogs/printer_header_input.h"

#include "domain/print/print_document.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/print_helpers.h"

namespace tv {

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
    return p;
}

// The null Interaction is allowed because the prompt takes Text keys, which never beep.
PrinterHeaderInput::PrinterHeaderInput(QWidget* parent)
    : OneLineInput(nullptr, printerHeaderPrompt(), parent)
{
}

std::optional<QString> askPrintHeader(Interaction& interaction, QWidget* parent)
{
    PrinterHeaderInput dialog(parent);
    return dialog.ask(interaction);
}

bool printWithHeader(Interaction& interaction, QWidget* parent, const PrintoutLayout& layOut)
{
    const std::optional<QString> header = askPrintHeader(interaction, parent);
    // Tests for an answer, not for text: an empty line that was accepted still prints.
    if (!header)
        return false;
    std::optional<PrintDocument> document;
    {
        // The block ends the busy cursor before the printer step, so document is declared outside
        // it.
        const BusyCursor busy;
        document = layOut(*header);
    }
    return document && sendToPrinter(interaction, parent, *document);
}

} // namespace tv
