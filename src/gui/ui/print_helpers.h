#pragma once

#include "gui/ui/printer_backend.h"

#include <QSize>

class QString;
class QWidget;

namespace tv {

class Interaction;
struct ChartData;
struct PrintDocument;

// Hand a finished printout (or a chart) to the printer through the seam. A failure is shown
// in a message titled "Printer" and the window goes on; the result says whether it printed.
bool sendToPrinter(Interaction& interaction, QWidget* parent, const PrintDocument& document);
bool sendPictureToPrinter(Interaction& interaction, QWidget* parent,
                          const PrinterBackend::PaintFunction& paint);
// A printed chart, as every window prints one: the printout's header at the left and today's
// date (from the seam's clock) at the right of the first line, and the chart under them in the
// shape it has on screen, as wide as the page allows.
bool sendChartToPrinter(Interaction& interaction, QWidget* parent, const ChartData& chart,
                        bool monochrome, const QSize& shape, const QString& header);

} // namespace tv
