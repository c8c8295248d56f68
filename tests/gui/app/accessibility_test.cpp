#include "gui/app/help_window.h"
#include "gui/ui/accessibility.h"
#include "gui/ui/captions.h"
#include "gui/ui/chart_widget.h"
#include "support/window_tour.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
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

// The entries a drop-down list offers a screen reader: the children of the list that is its
// first child.
QStringList entriesRead(QAccessibleInterface& list)
{
    QStringList read;
    QAccessibleInterface* entries = list.childCount() > 0 ? list.child(0) : nullptr;
    if (!entries || entries->role() != QAccessible::List)
        return read;
    for (int i = 0; i < entries->childCount(); ++i)
        if (QAccessibleInterface* entry = entries->child(i))
            read << entry->text(QAccessible::Name);
    return read;
}

// The headings a document offers a screen reader, in order: its children that are headings.
QStringList headingsRead(QAccessibleInterface& document)
{
    QStringList read;
    for (int i = 0; i < document.childCount(); ++i) {
        QAccessibleInterface* child = document.child(i);
        if (child && child->role() == QAccessible::Heading)
            read << child->text(QAccessible::Name);
    }
    return read;
}

// The heading blocks of a text, in order.
QStringList headingsShown(const QTextDocument& text)
{
    QStringList shown;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            shown << block.text().simplified();
    return shown;
}

// What a screen reader would miss in window: a focusable control or a result without a name
// that says what it is (none, or only its own value), a result without its figure, a table
// without a title or a column without a heading, a drop-down list without its entries, a
// graph without a text alternative, a help text that is not a document with its headings.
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
        if (const auto* graph = qobject_cast<ChartWidget*>(widget)) {
            const QString description = iface->text(QAccessible::Description);
            if (description.trimmed().isEmpty())
                faults << at + QStringLiteral(" is a graph without a description");
            // What the axes measure, as their titles say it, after the graph's title (which may
            // hold the same words); a pie has no horizontal axis.
            const ChartData& shown = graph->chart();
            const QString title = shown.title.simplified();
            const QString afterTitle
                = description.startsWith(title) ? description.mid(title.size()) : description;
            QStringList axes{shown.axisTitle.simplified()};
            if (shown.kind != ChartKind::Pie3D)
                axes << shown.categoryTitle.simplified();
            for (const QString& axis : axes)
                if (!axis.isEmpty() && !afterTitle.contains(axis))
                    faults << at + QStringLiteral(" does not say its axis ") + axis;
        }
        if (const auto* list = qobject_cast<QComboBox*>(widget)) {
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->itemText(i);
            if (entriesRead(*iface) != shown)
                faults << at + QStringLiteral(" does not offer its entries ")
                        + shown.join(QStringLiteral(", "));
        }
        if (const auto* help = qobject_cast<QTextBrowser*>(widget)) {
            if (iface->role() != QAccessible::Document)
                faults << at + QStringLiteral(" is not read as a document");
            const QStringList shown = headingsShown(*help->document());
            if (shown.isEmpty() || headingsRead(*iface) != shown)
                faults << at + QStringLiteral(" does not offer its headings ")
                        + shown.join(QStringLiteral(", "));
        }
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
// as its figure alone, a drop-down read as its entry, a table without a title or headings, a
// graph that does not say what its axes measure.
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
    auto* graph = new ChartWidget(&window);
    graph->setChart({.title = QStringLiteral("Balance at start of each Year"),
                     .axisTitle = QStringLiteral("Balance $"),
                     .labels = {QStringLiteral("1")},
                     .values = {1000.0},
                     .categoryTitle = QStringLiteral("Year")});
    // Read as the title and the figures alone.
    graph->setAccessibleDescription(QStringLiteral("Balance at start of each Year. 1 1,000.00."));
    for (QWidget* w : std::initializer_list<QWidget*>{result, caption, list, grid, graph})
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
        QStringLiteral("test: tv::ChartWidget  in QWidget  does not say its axis Balance $"),
        QStringLiteral("test: tv::ChartWidget  in QWidget  does not say its axis Year"),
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
    graph->setChart(graph->chart());
    EXPECT_EQ(accessibilityFaults(window, QStringLiteral("test")), QStringList{});
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(list);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Payment frequency:"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("Monthly"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Description),
              QStringLiteral("Balance at start of each Year. Balance $ by Year: 1 1,000.00."));
}

// A drop-down list read as Qt's plain widget reads it, without the entries it offers.
QAccessibleInterface* entriesUnread(const QString&, QObject* object)
{
    auto* list = qobject_cast<QComboBox*>(object);
    if (!list || list->objectName() != QStringLiteral("Unread"))
        return nullptr;
    return new QAccessibleWidget(list, QAccessible::ComboBox, QStringLiteral("Frequency"));
}

// The walk catches a drop-down list whose entries a reader cannot reach and a help text read as
// one block of text; the program's readings of both pass.
TEST(Accessibility, TheWalkCatchesUnreachableEntriesAndHeadings)
{
    QAccessible::setActive(true);
    installAccessibility();
    QAccessible::installFactory(entriesUnread);
    const QString html = QStringLiteral("<h1>Guide</h1><p>Text.</p><h2>Loans <i>and</i> "
                                        "mortgages</h2><p>More.</p><h3>Rates</h3>");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* unread = new QComboBox(&window);
    unread->setObjectName(QStringLiteral("Unread"));
    auto* list = new QComboBox(&window);
    nameControl(*list, QStringLiteral("Frequency"));
    auto* editable = new QComboBox(&window);
    editable->setEditable(true);
    nameControl(*editable, QStringLiteral("Rate"));
    auto* plain = new QTextBrowser(&window);
    plain->setAccessibleName(QStringLiteral("Guide"));
    plain->setHtml(html);
    auto* help = new HelpBrowser(&window);
    help->setAccessibleName(QStringLiteral("Guide"));
    help->setHtml(html);
    for (QComboBox* box : {unread, list, editable}) {
        box->addItems({QStringLiteral("Monthly"), QStringLiteral("Weekly")});
        layout->addWidget(box);
    }
    layout->addWidget(plain);
    layout->addWidget(help);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QStringList faults = accessibilityFaults(window, QStringLiteral("test"));
    QAccessible::removeFactory(entriesUnread);
    EXPECT_EQ(faults.join(u'\n'),
              QStringLiteral("test: QComboBox Unread in QWidget  does not offer its entries "
                             "Monthly, Weekly\n"
                             "test: QTextBrowser  in QWidget  is not read as a document\n"
                             "test: QTextBrowser  in QWidget  does not offer its headings Guide, "
                             "Loans and mortgages, Rates"));
    EXPECT_EQ(headingsRead(*QAccessible::queryAccessibleInterface(help)),
              (QStringList{QStringLiteral("Guide"), QStringLiteral("Loans and mortgages"),
                           QStringLiteral("Rates")}));
    EXPECT_EQ(entriesRead(*QAccessible::queryAccessibleInterface(editable)),
              (QStringList{QStringLiteral("Monthly"), QStringLiteral("Weekly")}));
}

} // namespace
} // namespace tv
