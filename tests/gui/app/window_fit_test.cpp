// Every window of the program, reached from the main menu, on a 1600×1200 screen shown at twice
// the scale (QT_SCALE_FACTOR=2, set by ctest): each fits the screen's 800×600 free area and all
// it holds can be reached, on the window itself or by scrolling.
#include "support/window_tour.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace tv {
namespace {

QString described(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// True when widget lies in what a scroll area of window scrolls: it is reached by scrolling.
bool scrolledInto(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* w = widget.parentWidget(); w && w != &window; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w)
            return true;
    }
    return false;
}

void expectEverythingReachable(QWidget& window, const QString& where)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->isWindow() || scrolledInto(*widget, window))
            continue;
        const QRect shown(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(window.rect().contains(shown))
            << where.toStdString() << ": " << widget->metaObject()->className() << ' '
            << widget->objectName().toStdString() << " at " << described(shown).toStdString()
            << " outside " << described(window.rect()).toStdString();
    }
}

TEST(WindowFit, EveryWindowFitsTheScreenAtTwiceTheScale)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The screen the test runs on: 1600×1200 pixels, 800×600 at twice the scale.
    ASSERT_EQ(screen->geometry().size(), QSize(800, 600));
    ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), 2.0);
    const QRect area = screen->availableGeometry();

    QStringList visited;
    test::WindowTour tour(
        QStringLiteral(TV_SAMPLES_DIR), [&](QWidget& window, const QString& where) {
            visited.append(where);
            EXPECT_TRUE(area.contains(window.frameGeometry()))
                << where.toStdString() << ": " << described(window.frameGeometry()).toStdString();
            expectEverythingReachable(window, where);
        });
    tour.run();
    // The largest windows were among them.
    for (const char* where :
         {"main menu", "help window HowTo", "record entry", "current value table",
          "fund records table", "net worth with the sample", "Canadian calculated",
          "Canadian plans compared", "Canadian additional payments", "Plan401K with its help",
          "Retirement graph"})
        EXPECT_TRUE(visited.contains(QLatin1String(where))) << where;
}

} // namespace
} // namespace tv
