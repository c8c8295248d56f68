#pragma once

#include "domain/reports/graph_data.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tv {

struct AppState;
class ChartWidget;
class Interaction;

// The one graph window: the portfolio's gain per cent and distribution, or a calculator's
// year figures or comparison bars, flat or in 3D, and their printout under the printout's
// header and today's date. Closing it (its exit
// button or the title bar) shows returnTo again; the window deletes itself when closed.
class GraphsAll : public QWidget {
    Q_OBJECT
public:
    // Draws what the shared state holds for its GraphSelector.
    GraphsAll(AppState& state, Interaction& interaction, QWidget* returnTo,
              QWidget* parent = nullptr);
    // Draws from a source the caller prepared (the mortgage window adds its schedule).
    GraphsAll(GraphSource source, Interaction& interaction, QWidget* returnTo,
              QWidget* parent = nullptr);

    const GraphSession& session() const { return m_session; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showDrawing();
    void pressed(GraphButton button);
    void print();

    GraphSession m_session;
    Interaction& m_interaction;
    QPointer<QWidget> m_returnTo;

    ChartWidget* m_graph1 = nullptr;
    QLabel* m_label1 = nullptr;
    QPushButton* m_sav2D = nullptr;
    QPushButton* m_threeDee = nullptr;
    QPushButton* m_oned = nullptr;
    QPushButton* m_pie2d = nullptr;
    QPushButton* m_ptr = nullptr;
    QPushButton* m_exitBut = nullptr;
};

} // namespace tv
