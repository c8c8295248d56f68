#include "gui/ui/accessibility.h"
#include "gui/ui/captions.h"
#include "gui/ui/chart_widget.h"
#include "support/window_tour.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tv {
namespace {

QString describe(const QWidget& widget, const QString& where)
{
    const QWidget* parent = widget.parentWidget();
    return where + QStringLiteral(": ") + QLatin1String(widget.metaObject()->className()) + u' '
        + widget.objectName() + QStringLiteral(" in ")
        + (parent ? QLatin1String(parent->metaObject()->className()) + u' ' + parent->objectName()
                  : QString());
}

// What a screen reader would miss in window: a focusable control or a result without a name
// that says what it is (none, or only its own value), a result without its figure, a table
// without a title or a column without a heading, a graph without a text alternative.
QStringList accessibilityFaults(QWidget& window, const QString& where)
{
    QStringList faults;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface || iface->state().invisible)
            continue;
        const QString name = iface->text(QAccessible::Name).trimmed();
        const QString value = iface->text(QAccessible::Value).trimmed();
        const QString at = describe(*widget, where);
        const auto* label = qobject_cast<QLabel*>(widget);
        const bool result = label && keepsWrittenText(*label) && !label->text().isEmpty();
        const bool focusable = widget->focusPolicy() != Qt::NoFocus && widget->isEnabled()
            && iface->state().focusable;
        // A table's value is not its contents: only its name is asked for.
        const bool table = iface->tableInterface() != nullptr;
        if ((focusable || result) && (name.isEmpty() || (!table && name == value)))
            faults << at + QStringLiteral(" is read as \"") + name + QStringLiteral("\"");
        if (result) {
            QAccessibleTextInterface* text = iface->textInterface();
            if (value != label->text().trimmed() || !text
                || text->text(0, text->characterCount()) != label->text())
                faults << at + QStringLiteral(" does not give its figure ") + label->text();
        }
        if (QAccessibleTableInterface* cells = iface->tableInterface()) {
            if (name.isEmpty())
                faults << at + QStringLiteral(" is a table without a title");
            // A list has no headings; a grid has one over every column.
            const bool grid = qobject_cast<Grid*>(widget) != nullptr;
            for (int c = 0; grid && c < cells->columnCount() && cells->rowCount() > 0; ++c) {
                QAccessibleInterface* cell = cells->cellAt(0, c);
                const QList<QAccessibleInterface*> headings = cell && cell->tableCellInterface()
                    ? cell->tableCellInterface()->columnHeaderCells()
                    : QList<QAccessibleInterface*>{};
                if (headings.isEmpty() || headings.first()->text(QAccessible::Name).isEmpty())
                    faults << at + QStringLiteral(" has no heading over column %1").arg(c);
                // Qt makes the heading cells anew for each caller and keeps them nowhere: handing
                // them to its cache is the one way to free them.
                for (QAccessibleInterface* heading : headings)
                    QAccessible::deleteAccessibleInterface(
                        QAccessible::registerAccessibleInterface(heading));
            }
        }
        if (qobject_cast<ChartWidget*>(widget)
            && iface->text(QAccessible::Description).trimmed().isEmpty())
            faults << at + QStringLiteral(" is a graph without a description");
    }
    return faults;
}

TEST(Accessibility, EveryWindowFromTheMainMenuNamesItsControlsAndGivesItsFigures)
{
    QAccessible::setActive(true);
    QStringList faults;
    int windows = 0;
    test::WindowTour tour(QStringLiteral(TV_SAMPLES_DIR),
                          [&](QWidget& window, const QString& where) {
                              ++windows;
                              faults << accessibilityFaults(window, where);
                          });
    tour.run();
    EXPECT_GE(windows, 30);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The walk finds what it is meant to find, and the program's readings mend it: a result read
// as its figure alone, a drop-down read as its entry, a table without a title or headings.
TEST(Accessibility, TheWalkCatchesWhatAScreenReaderWouldMiss)
{
    QAccessible::setActive(true);
    installAccessibility();
    test::ScriptedInteraction ui;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* result = new QLabel(QStringLiteral("1,234.56"), &window);
    keepWrittenText(*result);
    auto* caption = new QLabel(QStringLiteral("Payment &frequency:"), &window);
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("Monthly"), QStringLiteral("Weekly")});
    auto* grid = new Grid(ui, &window);
    grid->prepare(3, 2, {}, {});
    for (QWidget* w : std::initializer_list<QWidget*>{result, caption, list, grid})
        layout->addWidget(w);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QStringList faults = accessibilityFaults(window, QStringLiteral("test"));
    const QStringList expected = {
        QStringLiteral("test: QLabel  in QWidget  is read as \"1,234.56\""),
        QStringLiteral("test: QComboBox  in QWidget  is read as \"\""),
        QStringLiteral("test: tv::Grid  in QWidget  is read as \"\""),
        QStringLiteral("test: tv::Grid  in QWidget  is a table without a title"),
        QStringLiteral("test: tv::Grid  in QWidget  has no heading over column 0"),
        QStringLiteral("test: tv::Grid  in QWidget  has no heading over column 1"),
    };
    for (const QString& fault : expected)
        EXPECT_TRUE(faults.contains(fault)) << fault.toStdString() << "\n"
                                            << faults.join(u'\n').toStdString();

    result->setAccessibleName(QStringLiteral("Payment"));
    caption->setBuddy(list);
    grid->setAccessibleName(QStringLiteral("Payments"));
    grid->setCell(0, 0, QStringLiteral("Year"));
    // A column that shows no heading is still named.
    grid->model()->setHeaderData(1, Qt::Horizontal, QStringLiteral("Amount"),
                                 Qt::AccessibleTextRole);
    EXPECT_EQ(accessibilityFaults(window, QStringLiteral("test")), QStringList{});
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(list);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Payment frequency:"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("Monthly"));
}

} // namespace
} // namespace tv
