#include "gui/ui/print_helpers.h"

#include "domain/reports/graph_data.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/chart_widget.h"
#include "gui/ui/interaction.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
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

// The chart keeps the shape it has on screen, as wide as the page allows, at the page's top.
QRectF chartOnPage(const QRectF& page, const QSize& shape)
{
    const double aspect = shape.isEmpty() ? 1.0 : double(shape.height()) / double(shape.width());
    const double w = std::min(page.width(), page.height() / aspect);
    return {page.left() + (page.width() - w) / 2, page.top(), w, w * aspect};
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

bool sendChartToPrinter(Interaction& interaction, QWidget* parent, const ChartData& chart,
                        bool monochrome, const QSize& shape, const QString& header)
{
    const QString date = QLocale().toString(interaction.today(), QLocale::LongFormat);
    return sendPictureToPrinter(interaction, parent, [=](QPainter& painter, const QRectF& page) {
        const QFontMetricsF fm(painter.font(), painter.device());
        const QRectF firstLine(page.left(), page.top(), page.width(), fm.height());
        painter.drawText(firstLine, Qt::AlignLeft | Qt::AlignVCenter, header);
        painter.drawText(firstLine, Qt::AlignRight | Qt::AlignVCenter, date);
        paintChart(painter, chartOnPage(page.adjusted(0, fm.height() * 2, 0, 0), shape), chart,
                   monochrome);
    });
}

} // namespace tv
