#pragma once

#include "gui/ui/printer_backend.h"

class QWidget;

namespace tv {

class Interaction;
struct PrintDocument;

// Hand a finished printout (or a chart) to the printer through the seam. A failure is shown
// in a message titled "Printer" and the window goes on; the result says whether it printed.
bool sendToPrinter(Interaction& interaction, QWidget* parent, const PrintDocument& document);
bool sendPictureToPrinter(Interaction& interaction, QWidget* parent,
                          const PrinterBackend::PaintFunction& paint);

} // namespace tv
