#include "gui/ui/print_helpers.h"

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

bool sendToPrinter(Interaction& interaction, QWidget* parent, const PrintDocument& document)
{
    QString error;
    const bool printed = interaction.printer().printDocument(document, &error);
    return reported(interaction, parent, printed, error);
}

bool sendPictureToPrinter(Interaction& interaction, QWidget* parent,
                          const PrinterBackend::PaintFunction& paint)
{
    QString error;
    const bool printed = interaction.printer().printPicture(paint, &error);
    return reported(interaction, parent, printed, error);
}

} // namespace tv
