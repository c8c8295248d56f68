/*
 * Shows a prepared chart in a top-level window with a print and a back button. Back and the title
 * bar both lead to closeEvent(), which brings the calling window back before the close is
 * accepted.
 */
#include "gui/reports/chart_window.h"

#include "gui/dialogs/printer_header_input.h"
#include "gui/ui/chart_widget.h"
#include "gui/ui/interaction.h"
#include "gui/ui/print_helpers.h"
#include "gui/ui/return_to.h"
#include "gui/ui/window_button.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

ChartWindow::ChartWindow(const ChartData& chart, const QString& title, Interaction& interaction,
                         QWidget* returnTo, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_interaction(interaction)
    , m_returnTo(returnTo)
    , m_chart(new ChartWidget(this))
    , m_printer(makeButton(QStringLiteral("ChartPrinter"), QStringLiteral("To &Printer"), this))
    , m_back(makeButton(QStringLiteral("ChartBack"), QStringLiteral("&Back"), this))
{
    setObjectName(QStringLiteral("ChartWindow"));
    setWindowTitle(title);
    // Qt deletes the window after it closes, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    m_chart->setObjectName(QStringLiteral("Chart"));
    m_chart->setChart(chart);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_printer);
    buttons->addWidget(m_back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addLayout(buttons);

    connect(m_printer, &QPushButton::clicked, this, &ChartWindow::print);
    connect(m_back, &QPushButton::clicked, this, &QWidget::close);
    m_back->setFocus();
}

void ChartWindow::print()
{
    // No value stops the printing; an empty header is still a value and prints.
    const std::optional<QString> header = askPrintHeader(m_interaction, this);
    if (!header)
        return;
    // A size with no width or no height counts as empty, so 0 by 480 falls back to the size hint,
    // while 640 by 480 is used as it is.
    const QSize shape = m_chart->size().isEmpty() ? m_chart->sizeHint() : m_chart->size();
    sendChartToPrinter(m_interaction, this, m_chart->chart(), false, shape, *header);
}

void ChartWindow::closeEvent(QCloseEvent* event)
{
    showAgain(m_returnTo);
    event->accept();
}

} // namespace tv
