#include <QLocale>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <ctime>

int main(int argc, char** argv)
{
    // Test discovery hands ctest's environment list on only up to its first entry, so the
    // tests pin locale and time zone themselves, before Qt reads them.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("TZ", "UTC");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
