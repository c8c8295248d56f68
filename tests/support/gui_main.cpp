#include "ui/shared_key_behaviour.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Windows are driven headless; the environment of ctest sets the same, this covers a
    // test binary started by hand.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    // The windows under test behave as in the program, which installs this at start.
    tv::installSharedKeyBehaviour();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
