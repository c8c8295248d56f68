#include "gui/ui/print_helpers.h"

#include "gui/ui/busy_cursor.h"
#include "gui/ui/interaction.h"

#include <functional>

namespace tv {

namespace {

// Writing the pages (a PDF file, or the preview's first pages) takes a while for a long
// printout: the busy cursor shows until the job is handed over. The preview and a message show
// the normal cursor while they wait for the user. A failure is reported under "Printer".
bool handOver(Interaction& interaction, QWidget* parent,
              const std::function<bool(PrinterBackend&, QString*)>& print)
{
    QString error;
    bool printed = false;
    {
        const BusyCursor busy;
        printed = print(interaction.printer(), &error);
    }
    if (!printed)
        interaction.message(parent, QStringLiteral("Printer"),
                            error.isEmpty() ? QStringLiteral("The printout could not be printed.")
                                            : error);
    return printed;
}

} // namespace

bool sendToPrinter(Interaction& interaction, QWidget* parent, const PrintDocument& document)
{
    return handOver(interaction, parent, [&document](PrinterBackend& printer, QString* error) {
        return printer.printDocument(document, error);
    });
}

bool sendPictureToPrinter(Interaction& interaction, QWidget* parent,
                          const PrinterBackend::PaintFunction& paint)
{
    return handOver(interaction, parent, [&paint](PrinterBackend& printer, QString* error) {
        return printer.printPicture(paint, error);
    });
}

} // namespace tv
