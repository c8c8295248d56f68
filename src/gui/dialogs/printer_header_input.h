#pragma once

#include "gui/dialogs/one_line_input.h"

#include <functional>

namespace tv {

// "Input": the one-line text prompt. Every printout asks it for its header line; record entry
// asks it for the name of a new fund (with its own prompt and button caption). Its answer is
// the line typed, or nothing after Cancel, Escape or the title bar's close (OneLineInput::ask),
// so a line typed as exactly 1 is a line like any other. A double quote can never be entered,
// neither typed nor pasted. Enter in the box moves the focus to the Continue button, so a
// second Enter accepts.
class PrinterHeaderInput : public OneLineInput {
    Q_OBJECT
public:
    explicit PrinterHeaderInput(QWidget* parent = nullptr);
};

// Its prompt with the design-time texts.
OneLinePrompt printerHeaderPrompt();

// The header prompt that opens every printout, shown modally through the seam: the header
// line typed, or nothing when the printout is to be abandoned.
std::optional<QString> askPrintHeader(Interaction& interaction, QWidget* parent);

struct PrintDocument;

// Lays a printout's pages out under the header line typed; nothing when there is nothing to
// print (the window says why once the busy cursor is gone).
using PrintoutLayout = std::function<std::optional<PrintDocument>(const QString& header)>;

// The flow of every printout: the header asked, the pages laid out under the busy cursor and
// the finished printout handed to the printer. True when it reached the printer.
bool printWithHeader(Interaction& interaction, QWidget* parent, const PrintoutLayout& layOut);

} // namespace tv
