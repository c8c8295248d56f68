/*
 * Shows one chart in its own window and lets the user switch between its drawings or print it. The
 * session decides everything about the picture: it supplies the chart and which buttons are
 * visible, enabled or focused, while the window only copies that onto its widgets. A click on a
 * drawing button goes to the session first and is then followed by a fresh copy, so the two stay
 * in step. Printing takes the same path, because the colour answer changes the session before the
 * chart is sent.
 */
#include "gui/reports/graphs_all.h"

#include "domain/state/app_state.h"
#include "gui/dialogs/printer_header_input.h"
#include "gui/ui/chart_widget.h"
#include "gui/ui/interaction.h"
#include "gui/ui/print_helpers.h"
#include "gui/ui/return_to.h"
#include "gui/ui/shared_key_behaviour.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tv {

namespace {

const QString kPrinterTitle = QStringLiteral("Printer");

} // namespace

GraphsAll::GraphsAll(AppState& state, Interaction& interaction, QWidget* returnTo, QWidget* parent)
    : GraphsAll(graphSourceFrom(state), interaction, returnTo, parent)
{
}

GraphsAll::GraphsAll(GraphSource source, Interaction& interaction, QWidget* returnTo,
                     QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_session(std::move(source))
    , m_interaction(interaction)
    , m_returnTo(returnTo)
{
    setObjectName(QStringLiteral("GraphsAll"));
    setWindowTitle(QStringLiteral("Graphs"));
    // Close destroys the window, so it must be created with new, and a pointer kept elsewhere has
    // to be a QPointer to notice that it has gone.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // The widgets must exist before showDrawing, which dereferences them, and the session must be
    // loaded before its chart is read.
    m_session.load();
    showDrawing();
}

void GraphsAll::buildControls()
{
    m_graph1 = new ChartWidget(this);
    m_graph1->setObjectName(QStringLiteral("Graph1"));
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));

    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    m_sav2D = button("Sav2D", "Show Graph in &2D");
    m_threeDee = button("ThreeDee", "Show Graph in &3D");
    m_oned = button("Oned", "&Gain/Loss %");
    m_pie2d = button("Pie2d", "&Value of each fund");
    m_ptr = button("Ptr", "&To Printer");
    m_exitBut = button("ExitBut", "&Back");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_sav2D, m_threeDee, m_oned, m_pie2d, m_ptr, m_exitBut})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    // Only the chart has a stretch factor, so it takes the spare height when the window grows.
    layout->addWidget(m_graph1, 1);
    layout->addWidget(m_label1);
    layout->addLayout(buttons);

    connect(m_sav2D, &QPushButton::clicked, this, [this] { pressed(GraphButton::Sav2D); });
    connect(m_threeDee, &QPushButton::clicked, this, [this] { pressed(GraphButton::ThreeDee); });
    connect(m_oned, &QPushButton::clicked, this, [this] { pressed(GraphButton::Oned); });
    connect(m_pie2d, &QPushButton::clicked, this, [this] { pressed(GraphButton::Pie2d); });
    addCommandKey(*m_ptr, QKeySequence::Print);
    connect(m_ptr, &QPushButton::clicked, this, &GraphsAll::print);
    connect(m_exitBut, &QPushButton::clicked, this, &QWidget::close);
}

void GraphsAll::showDrawing()
{
    m_graph1->setChart(m_session.chart());
    const ButtonStates s = m_session.buttons();
    m_sav2D->setVisible(s.sav2dVisible);
    m_sav2D->setEnabled(s.sav2dEnabled);
    m_threeDee->setEnabled(s.threeDeeEnabled);
    m_oned->setVisible(s.onedVisible);
    m_pie2d->setVisible(s.pie2dVisible);
    // Focus comes after the enabled states, since a disabled button cannot take it. With no focus
    // given, it is left where it is.
    if (s.focus) {
        switch (*s.focus) {
        case GraphButton::Sav2D:
            m_sav2D->setFocus();
            break;
        case GraphButton::ThreeDee:
            m_threeDee->setFocus();
            break;
        case GraphButton::Oned:
            m_oned->setFocus();
            break;
        case GraphButton::Pie2d:
            m_pie2d->setFocus();
            break;
        }
    }
}

void GraphsAll::pressed(GraphButton button)
{
    m_session.press(button);
    showDrawing();
}

void GraphsAll::print()
{
    if (m_interaction.message(this, kPrinterTitle, QStringLiteral("Continue with Printout."),
                              MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // Any answer but Yes means no colour. The choice is stored in the session, so it remains on
    // screen even if the header is then cancelled.
    m_session.setPrintInColour(m_interaction.message(this, kPrinterTitle,
                                                     QStringLiteral("Print in Color."),
                                                     MessageButtons::YesNo)
                               == MessageAnswer::Yes);
    m_session.redraw();
    showDrawing();

    const std::optional<QString> header = askPrintHeader(m_interaction, this);
    if (!header)
        return;
    // A chart with no area, say 0 by 300, would give no usable proportions, so its size hint
    // stands in.
    const QSize shape = m_graph1->size().isEmpty() ? m_graph1->sizeHint() : m_graph1->size();
    sendChartToPrinter(m_interaction, this, m_session.chart(), !m_session.printInColour(), shape,
                       *header);
}

void GraphsAll::closeEvent(QCloseEvent* event)
{
    // The pointer reads null if that window was destroyed while the graph was open.
    showAgain(m_returnTo);
    event->accept();
}

} // namespace tv
