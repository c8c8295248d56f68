/*
 * Starts the application in a temporary home directory and checks the windows it puts up, how it
 * ends, and what happens to a file named on the command line. Windows are found by object name
 * among the top-level widgets of the process. Starting changes the current directory, so the base
 * fixture saves it first and restores it afterwards. The tests that open a file also run a timer
 * that answers message boxes, which would otherwise wait for a user.
 */
#include "gui/app/application.h"

#include "domain/state/personal_settings.h"

#include <QMessageBox>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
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
    // Leaves the home directory before m_home, destroyed after this call, removes it.
    void TearDown() override { QDir::setCurrent(m_previousDirectory); }

    QStringList arguments() const
    {
        return {QStringLiteral("tallyvane"), QStringLiteral("--home"), m_home.path()};
    }

    // Hidden windows are found too, so callers check visibility separately. Null means that no
    // such window exists, which the test of failed loads relies on.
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
    // Written before the application is constructed, because the name in it has to be on the menu
    // as soon as start-up is over.
    QFile settings(settingsFilePath(m_home.path()));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("\"$\",0,\"Ann Lee\"\r\n");
    // Closing writes out the buffered text; otherwise the application could find an empty file.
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
    // Without a display name Qt returns the application name, so the new name shows through. Had a
    // display name been set, that one would come back instead.
    QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Renamed");
    // The name belongs to the whole process, so it is put back for the tests that follow.
    QCoreApplication::setApplicationName(name);
}

TEST_F(ApplicationTest, TheMenuOpensCentredOverTheBackdrop)
{
    Application application(arguments());
    QWidget* backdrop = topLevel(QStringLiteral("bakgnd"));
    QWidget* menu = topLevel(QStringLiteral("MenuMain"));
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(menu, nullptr);
    // Delivers the pending window events first, so that the state and geometry read below are up
    // to date.
    QCoreApplication::processEvents();
    // The backdrop is maximised: it covers the screen's free area.
    ASSERT_TRUE(backdrop->isMaximized());
    // The frame geometry counts the title bar and borders, so it is the whole window that has to
    // be centred.
    const QPoint offset
        = menu->frameGeometry().center() - backdrop->screen()->availableGeometry().center();
    // Sizes are whole pixels, so halving them can leave the centres one pixel apart.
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

    // The click waits for the event loop to run. Made directly, it would come before exec, when
    // there is no loop to end.
    QTimer::singleShot(0, exitButten, &QPushButton::click);
    // If the button does not end the loop, this timer does so after ten seconds with code 1, and
    // the test fails instead of hanging.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
}

// The program started with a file: the part of that file's kind is open with the file loaded.
class StartWithFile : public ApplicationTest {
protected:
    // Uses EXPECT_TRUE because a fatal assertion can only stand in a function that returns void.
    // The file is closed on return, so its bytes are written before the path is used.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Lets the start-up finish, answering (and recording) every message box it shows.
    void settle()
    {
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            // The timer goes on firing inside the event loop of a modal box, so the box can be
            // closed from here while the code that opened it waits.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_shown << box->windowTitle() + QStringLiteral(": ") + box->text();
                box->accept();
            }
        });
        answerer.start(20);
        // Events are handled for 300 ms, time for about fifteen ticks of the timer. The timer is
        // local, so boxes shown after this call are not answered.
        QTest::qWait(300);
    }

    QTemporaryDir m_files;
    QStringList m_shown;
};

TEST_F(StartWithFile, APortfolioOpensInTheFundManagementMenu)
{
    // Two funds; the extension in lower case opens as well.
    const QString path
        = writeFile(QStringLiteral("Mine.kxs"),
                    "1,2,\"All Records\",\"31\"\r\n\"Birch Fund\",\" 1\"\r\n\"Oak Fund\",\" 2\"\r\n"
                    "2,10,5,0,0,50,\"B\",\"03/01/2024\"\r\n");
    Application application(arguments() << path);
    ASSERT_FALSE(application.exitCode());
    settle();
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join('\n').toStdString();
    QWidget* fundMenu = topLevel(QStringLiteral("FundMenu"));
    ASSERT_NE(fundMenu, nullptr);
    EXPECT_TRUE(fundMenu->isVisible());
    EXPECT_FALSE(topLevel(QStringLiteral("MenuMain"))->isVisible());
    // The file has two fund lines and one transaction line, which give the two counts.
    EXPECT_EQ(fundMenu->findChild<QLabel*>(QStringLiteral("InfoBox"))->text(),
              "Mine.kxs    Funds = 2    Records = 1");
    fundMenu->close();
}

TEST_F(StartWithFile, AStatementOpensInTheNetWorthStatement)
{
    QByteArray bytes = "1,1\r\n\"House\",250000,\"Mortgage\",100000.5\r\n";
    // Rows 2 to 31 are empty but present, so the file holds 31 rows after its first line.
    for (int row = 2; row <= 31; ++row)
        bytes += ",,,\r\n";
    const QString path = writeFile(QStringLiteral("HOME.KXW"), bytes);
    Application application(arguments() << path);
    settle();
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join('\n').toStdString();
    QWidget* statement = topLevel(QStringLiteral("NetWorthCalc"));
    ASSERT_NE(statement, nullptr);
    EXPECT_TRUE(statement->isVisible());
    // 250000 less 100000.5 is 149999.5, shown with a thousands separator and two decimals.
    EXPECT_EQ(statement->findChild<QLabel*>(QStringLiteral("Net"))->text(), "$149,999.50");
    statement->close();
}

TEST_F(StartWithFile, AFileThatDoesNotLoadGetsItsKindsMessageAndLeavesTheMenu)
{
    const struct {
        const char* name;
        QString path;
        // The title and text as settle joins them. The two messages differ in their titles and in
        // the final full stop, so each shows which kind of file was reported.
        QString message;
    } cases[] = {
        {"damaged portfolio", writeFile(QStringLiteral("Bad.KXS"), "3,1,\"All Records\"\r\n"),
         QStringLiteral("Load File: File not found or wrong format. Check Filename and/or "
                        "Directory")},
        {"missing statement", m_files.filePath(QStringLiteral("Gone.KXW")),
         QStringLiteral("Loading Error: File not found or wrong format. Check Filename and/or "
                        "Directory.")},
    };
    for (const auto& c : cases) {
        // settle only appends, so the message of the case before would otherwise still be in the
        // list.
        m_shown.clear();
        Application application(arguments() << c.path);
        settle();
        // Comparing the whole list also rules out a second message box for the same failure.
        EXPECT_EQ(m_shown, QStringList{c.message}) << c.name;
        QWidget* menu = topLevel(QStringLiteral("MenuMain"));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible()) << c.name;
        EXPECT_TRUE(menu->isEnabled()) << c.name;
        // The window must not exist at all; a hidden one would fail here too.
        EXPECT_EQ(topLevel(QStringLiteral("FundMenu")), nullptr) << c.name;
        EXPECT_EQ(topLevel(QStringLiteral("NetWorthCalc")), nullptr) << c.name;
    }
}

} // namespace
} // namespace tv
