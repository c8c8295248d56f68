#include "gui/ui/print_helpers.h"

#include "gui/ui/busy_cursor.h"
#include "gui/ui/interaction.h"

namespace tv {

namespace {
bool reported(Interaction& interaction, QWidget* parent, bool printed, const QString& error)
{
    if (!printed)
        interaction.message(parent, QStringLiteral("Printer"),
                            error.isEmpty() ? QStringLiteral("The printout could not be printed.")
                                            : error);
    return printed;
}
} // namespace

// Writing the pages (a PDF file, or the preview's first pages) takes a while for a long
// printout: the busy cursor shows until the job is handed over. The preview and a message show
// the normal cursor while they wait for the user.
bool sendToPrinter(Interaction& interaction, QWidget* parent, const PrintDocument& document)
{
    QString error;
    bool printed = false;
    {
        const BusyCursor busy;
        printed = interaction.printer().printDocument(document, &error);
    }
    return reported(interaction, parent, printed, error);
}

bool sendPictureToPrinter(Interaction& interaction, QWidget* parent,
                          const PrinterBackend::PaintFunction& paint)
{
    QString error;
    bool printed = false;
    {
        const BusyCursor busy;
        printed = interaction.printer().printPicture(paint, &error);
    }
    return reported(interaction, parent, printed, error);
}

} // namespace tv
