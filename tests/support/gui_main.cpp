#include "gui/ui/accessibility.h"
#include "gui/ui/captions.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/window_close_guard.h"
#include "gui/ui/window_placement.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <ctime>

int main(int argc, char** argv)
{
    // Windows are driven headless; the environment of ctest sets the same, this covers a
    // test binary started by hand. A test that asks for the offscreen platform with a screen
    // of its own (offscreen:size=1600x1200) keeps it.
    // Test discovery hands ctest's environment list on only up to its first entry, so the
    // tests pin locale and time zone themselves, before Qt reads them.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("TZ", "UTC");
    tzset();
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // What the program remembers between runs (window sizes, recent files) goes to a
    // directory of this run's own, also for the programs the tests start.
    const QTemporaryDir configHome;
    if (!configHome.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The windows under test behave as in the program, which installs these at start.
    tv::installSharedKeyBehaviour();
    tv::installWindowCloseGuard();
    tv::installWindowPlacement();
    tv::installCaptionRule();
    tv::installAccessibility();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
