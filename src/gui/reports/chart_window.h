#pragma once

#include "domain/reports/graph_data.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace tv {

struct PersonalSettings;
class ChartWidget;
class Interaction;

// A window that shows one chart the caller prepared (a trend, plans side by side) and prints
// it under the printout's header and today's date. Closing it (its Back button or the title
// bar) shows returnTo again; the window deletes itself when closed.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    ChartWindow(const ChartData& chart, const QString& title, Interaction& interaction,
                QWidget* returnTo, QWidget* parent = nullptr);

    ChartWidget& chart() const { return *m_chart; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void print();

    Interaction& m_interaction;
    QPointer<QWidget> m_returnTo;
    ChartWidget* m_chart;
    QPushButton* m_printer;
    QPushButton* m_back;
};

} // namespace tv
