/*
 * Checks that window sizes, recent files, last directories and the file dialog choice carry over
 * from one DesktopSettings object to the next one made on the same directory. The fixture tests
 * write through one object and read back through another, or damage Tallyvane.conf before the
 * first read. The settings directory lies inside a temporary one, so the user's own settings are
 * not touched. The last test needs no fixture and changes the process environment instead.
 */
#include "domain/state/desktop_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tv {
namespace {

class DesktopSettingsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }

    // A file of the kind's that exists.
    QString file(const QString& name) const
    {
        // The file has to be on disk, since recentFiles leaves out entries whose file is gone.
        // Opening for writing creates it empty.
        const QString path = QDir(m_tmp.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // A settings directory that does not exist yet, as on a first start.
    QString settingsDirectory() const { return m_tmp.path() + QStringLiteral("/config/Tallyvane"); }

    QTemporaryDir m_tmp;
};

TEST_F(DesktopSettingsTest, WhatIsRememberedIsReadBackByTheNextRun)
{
    const QString portfolio = file(QStringLiteral("Mine.KXS"));
    const QString statement = file(QStringLiteral("Home.kxw"));
    {
        // The inner scope ends this object before the next one reads, as when the program is
        // closed and started again.
        DesktopSettings settings(settingsDirectory());
        settings.rememberWindowSize(QStringLiteral("MortgageCalc"), QSize(900, 700));
        settings.rememberWindowSize(QStringLiteral("FundTable"), QSize(640, 480));
        settings.rememberRecentFile(FileKind::Portfolio, portfolio);
        settings.rememberRecentFile(FileKind::NetWorth, statement);
        settings.rememberLastDirectory(FileKind::Import, QStringLiteral("/srv/broker"));
        settings.setUseDesktopFileDialog(true);
    }
    EXPECT_TRUE(QFile::exists(settingsDirectory() + QStringLiteral("/Tallyvane.conf")));

    const DesktopSettings next(settingsDirectory());
    EXPECT_EQ(next.windowSize(QStringLiteral("MortgageCalc")), QSize(900, 700));
    EXPECT_EQ(next.windowSize(QStringLiteral("FundTable")), QSize(640, 480));
    EXPECT_EQ(next.windowSize(QStringLiteral("SavingsCalc")), std::nullopt);
    EXPECT_EQ(next.recentFiles(FileKind::Portfolio), QStringList{portfolio});
    EXPECT_EQ(next.recentFiles(FileKind::NetWorth), QStringList{statement});
    // A recent file's directory is its kind's last directory.
    EXPECT_EQ(next.lastDirectory(FileKind::Portfolio), m_tmp.path() + u'/');
    // Remembered without a trailing slash, the directory comes back with one.
    EXPECT_EQ(next.lastDirectory(FileKind::Import), QStringLiteral("/srv/broker/"));
    EXPECT_TRUE(next.useDesktopFileDialog());
}

TEST_F(DesktopSettingsTest, RecentFilesAreNewestFirstOnceEachAndMissingOnesDropOutSilently)
{
    DesktopSettings settings(settingsDirectory());
    QStringList opened;
    // Two files more than the limit are opened, so F1 and F2 must fall off the end. Prepending
    // keeps opened in the order expected from recentFiles, newest first.
    for (int i = 1; i <= DesktopSettings::kRecentFilesKept + 2; ++i) {
        opened.prepend(file(QStringLiteral("F%1.KXS").arg(i)));
        settings.rememberRecentFile(FileKind::Portfolio, opened.constFirst());
    }
    EXPECT_EQ(settings.recentFiles(FileKind::Portfolio),
              opened.mid(0, DesktopSettings::kRecentFilesKept));

    // Opened again, a file moves to the front instead of coming twice; a relative path is
    // kept absolute.
    const QString third = opened.at(2);
    const QString current = QDir::currentPath();
    // The bare file name resolves against the current directory. That directory belongs to the
    // whole process, so it is put back right after.
    QDir::setCurrent(m_tmp.path());
    settings.rememberRecentFile(FileKind::Portfolio, QFileInfo(third).fileName());
    QDir::setCurrent(current);
    QStringList expected = opened.mid(0, DesktopSettings::kRecentFilesKept);
    expected.removeAll(third);
    expected.prepend(third);
    EXPECT_EQ(settings.recentFiles(FileKind::Portfolio), expected);

    // The list is now one shorter than the limit: F1 and F2, pushed out earlier, do not come back
    // to fill the gap.
    ASSERT_TRUE(QFile::remove(opened.at(0)));
    expected.removeAll(opened.at(0));
    EXPECT_EQ(settings.recentFiles(FileKind::Portfolio), expected);
    EXPECT_EQ(DesktopSettings(settingsDirectory()).recentFiles(FileKind::Portfolio), expected);
    EXPECT_TRUE(settings.recentFiles(FileKind::NetWorth).isEmpty());
}

TEST_F(DesktopSettingsTest, ADamagedFileRemembersNothingAndIsWrittenAfresh)
{
    ASSERT_TRUE(QDir().mkpath(settingsDirectory()));
    QFile damaged(settingsDirectory() + QStringLiteral("/Tallyvane.conf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The length is given because the data starts with a zero byte, which would otherwise end it
    // at once. The section header is left unclosed and the size is cut short.
    damaged.write(QByteArray("\0\xff[windows\nMortgageCalc=@Size(x", 31));
    damaged.close();

    DesktopSettings settings(settingsDirectory());
    EXPECT_EQ(settings.windowSize(QStringLiteral("MortgageCalc")), std::nullopt);
    settings.rememberWindowSize(QStringLiteral("MortgageCalc"), QSize(800, 600));
    EXPECT_EQ(DesktopSettings(settingsDirectory()).windowSize(QStringLiteral("MortgageCalc")),
              QSize(800, 600));
}

TEST(DesktopSettingsPlace, IsTheProgramsFolderInTheDesktopsConfigurationDirectory)
{
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/somewhere-else");
    // A failed EXPECT does not leave the test, so the variable is restored below either way.
    EXPECT_EQ(DesktopSettings::defaultDirectory(), QStringLiteral("/tmp/somewhere-else/Tallyvane"));
    if (before.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
}

} // namespace
} // namespace tv
