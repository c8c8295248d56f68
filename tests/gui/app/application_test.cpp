#include "gui/app/application.h"

#include "domain/state/personal_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace tv {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_previousDirectory = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(m_previousDirectory); }

    QStringList arguments() const
    {
        return {QStringLiteral("tallyvane"), QStringLiteral("--home"), m_home.path()};
    }

    static QWidget* topLevel(const QString& name)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name)
                return widget;
        }
        return nullptr;
    }

    QTemporaryDir m_home;
    QString m_previousDirectory;
};

TEST_F(ApplicationTest, StartsOnTheMenuInItsOwnDirectory)
{
    QFile settings(settingsFilePath(m_home.path()));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("\"$\",0,\"Ann Lee\"\r\n");
    settings.close();

    Application application(arguments());
    ASSERT_FALSE(application.exitCode());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(m_home.path()).canonicalPath());
    QWidget* backdrop = topLevel(QStringLiteral("bakgnd"));
    QWidget* menu = topLevel(QStringLiteral("MenuMain"));
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("MyName"))->text(), "Ann Lee");

    // The window system shows a caption exactly as the window gives it only while the
    // application has no display name of its own, which it would append to every title.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Renamed");
    QCoreApplication::setApplicationName(name);
}

TEST_F(ApplicationTest, TheMenuOpensCentredOverTheBackdrop)
{
    Application application(arguments());
    QWidget* backdrop = topLevel(QStringLiteral("bakgnd"));
    QWidget* menu = topLevel(QStringLiteral("MenuMain"));
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(menu, nullptr);
    QCoreApplication::processEvents();
    // The backdrop is maximised: it covers the screen's free area.
    ASSERT_TRUE(backdrop->isMaximized());
    const QPoint offset
        = menu->frameGeometry().center() - backdrop->screen()->availableGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
}

TEST_F(ApplicationTest, ExitButtenEndsTheProgram)
{
    Application application(arguments());
    QWidget* menu = topLevel(QStringLiteral("MenuMain"));
    ASSERT_NE(menu, nullptr);
    auto* exitButten = menu->findChild<QPushButton*>(QStringLiteral("ExitButten"));
    ASSERT_NE(exitButten, nullptr);

    QTimer::singleShot(0, exitButten, &QPushButton::click);
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
} // namespace tv
