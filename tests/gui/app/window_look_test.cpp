// Every window of the program, reached from the main menu, read as a user reads it.
#include "gui/ui/captions.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/grid.h"
#include "support/window_tour.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

// Three blanks in a row count as a run; one or two between words pass.
const QString kBlankRun = QStringLiteral("   ");

QString describe(const QWidget& widget, const QString& where, const QString& text)
{
    return where + QStringLiteral(": ") + QLatin1String(widget.metaObject()->className()) + u' '
        + widget.objectName() + QStringLiteral(" \"") + text + u'"';
}

// Each word of a heading fits its column, and the lines it wraps into fit the heading row.
void expectHeadingsShownWhole(const Grid& grid, const QString& where)
{
    // Measures with the header's own font and margin, so the result follows whatever style and
    // font the window really uses.
    const QHeaderView* header = grid.horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString shown = grid.model()->headerData(c, Qt::Horizontal).toString();
        const std::string at = describe(grid, where, shown).toStdString();
        EXPECT_FALSE(shown.contains(kBlankRun)) << at;
        // The margin is taken off on both sides: a column 100 wide with a margin of 4 leaves 92
        // for the text.
        const int width = grid.columnWidth(c) - 2 * margin;
        // Wrapping breaks a heading only between words, so a single word wider than the column
        // would be cut however high the row is.
        for (const QString& word : shown.split(QRegularExpression(QStringLiteral("\\s+"))))
            EXPECT_LE(metrics.horizontalAdvance(word), width) << at;
        // The rectangle is about a million pixels high, in effect without limit, so the height
        // that comes back depends only on how many lines the text wraps into at this width.
        const int height
            = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, shown).height();
        EXPECT_LE(height, header->height()) << at;
    }
}

// Checks labels, buttons, group boxes and grid headings in turn. Hidden controls and empty
// captions are passed over, as their size tells nothing about what a user reads.
void expectCaptionsClean(QWidget& window, const QString& where)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Labels that keep their text as written may hold runs of blanks on purpose, and the text
        // of a rich text label contains markup, so neither is measured here.
        if (!label->isVisibleTo(&window) || keepsWrittenText(*label) || label->text().isEmpty()
            || label->textFormat() == Qt::RichText)
            continue;
        const std::string at = describe(*label, where, label->text()).toStdString();
        EXPECT_FALSE(label->text().contains(kBlankRun)) << at;
        // A wrapping label can be cut at the bottom, so its height is checked for the width it
        // has; a label on one line can only be cut at the side, so its width is checked.
        if (label->wordWrap())
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << at;
        else
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << at;
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty())
            continue;
        const std::string at = describe(*button, where, button->text()).toStdString();
        EXPECT_FALSE(button->text().contains(kBlankRun)) << at;
        // The minimum size hint comes from the style and includes the room around the text, so a
        // button narrower than it would cut its caption.
        EXPECT_GE(button->width(), button->minimumSizeHint().width()) << at;
    }
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        if (!frame->isVisibleTo(&window) || frame->title().isEmpty())
            continue;
        const std::string at = describe(*frame, where, frame->title()).toStdString();
        EXPECT_FALSE(frame->title().contains(kBlankRun)) << at;
        EXPECT_GE(frame->width(), frame->minimumSizeHint().width()) << at;
    }
    for (const Grid* grid : window.findChildren<Grid*>())
        if (grid->isVisibleTo(&window))
            expectHeadingsShownWhole(*grid, where);
}

// The callback does the checking while the tour has the window open. The names are collected
// because a tour that missed a window would otherwise pass without having looked at it.
TEST(WindowLook, NoCaptionOrHeadingHasARunOfBlanksOrIsCut)
{
    QStringList visited;
    test::WindowTour tour(QStringLiteral(TV_SAMPLES_DIR),
                          [&](QWidget& window, const QString& where) {
                              visited.append(where);
                              expectCaptionsClean(window, where);
                          });
    tour.run();
    // The tour reached every kind of window: the parts, their dialogs and what they open.
    for (const char* where : {"main menu",
                              "personal settings",
                              "help window HowTo",
                              "About box",
                              "portfolio file dialog",
                              "record entry",
                              "current prices",
                              "current value table",
                              "portfolio graph",
                              "fund chooser",
                              "fund records table",
                              "net worth with the sample",
                              "insert line prompt",
                              "print header prompt",
                              "Canadian graph",
                              "Canadian additional payments",
                              "Canadian days in year",
                              "Canadian first payment date",
                              "investments made during each year",
                              "Plan401K calculated"})
        EXPECT_TRUE(visited.contains(QLatin1String(where))) << where;
}

// The contrast ratio of two colours as the accessibility guidelines define it, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance: the three channels, each from 0 to 1, are made linear and then weighted.
    // The weights add up to 1, so white gives 1 and black gives 0.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Only widgets with a palette of their own are looked at, since a forced background is set that
// way. The danger is a pair of which one colour is forced and the other still comes from the dark
// theme.
void expectForcedColoursRead(QWidget& window, const QString& where)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->testAttribute(Qt::WA_SetPalette) || !widget->isVisibleTo(&window))
            continue;
        const QPalette& p = widget->palette();
        const std::string at = describe(*widget, where, QString()).toStdString();
        // These kinds draw their text on the Base colour. The limit of 4.5 is the guidelines'
        // minimum for text of normal size.
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)
            || qobject_cast<QAbstractScrollArea*>(widget)) {
            EXPECT_GE(contrast(p.color(QPalette::Base), p.color(QPalette::Text)), 4.5) << at;
        }
        // A combo box is checked twice, because a style may draw it as a text box or as a button.
        if (qobject_cast<QComboBox*>(widget)) {
            EXPECT_GE(contrast(p.color(QPalette::Button), p.color(QPalette::ButtonText)), 4.5)
                << at;
        }
        // The Window colour is painted by the widget only when it fills its own background;
        // otherwise what lies behind shows through and this pair means nothing.
        if (widget->autoFillBackground()) {
            EXPECT_GE(contrast(p.color(QPalette::Window), p.color(QPalette::WindowText)), 4.5)
                << at;
        }
    }
}

TEST(WindowLook, ForcedBackgroundsReadUnderADarkTheme)
{
    // Fusion with a dark palette, as a dark desktop theme gives it.
    QStyle* before = QApplication::style();
    // The name is kept instead of the pointer, because setStyle deletes the style it replaces and
    // the pointer would be dangling by the end of the test.
    const QString styleBefore = before ? before->name() : QString();
    const QPalette paletteBefore = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkThemePalette());

    int windows = 0;
    test::WindowTour tour(QStringLiteral(TV_SAMPLES_DIR),
                          [&](QWidget& window, const QString& where) {
                              ++windows;
                              expectForcedColoursRead(window, where);
                          });
    tour.run();
    // The count guards against a tour that opened next to nothing and so passed without checks.
    EXPECT_GT(windows, 20);

    // Style and palette belong to the whole application, and later tests in the same process would
    // inherit the dark ones. The checks above are EXPECTs, which go on after a failure, so this
    // point is still reached.
    QApplication::setPalette(paletteBefore);
    QApplication::setStyle(styleBefore);
}

} // namespace
} // namespace tv
