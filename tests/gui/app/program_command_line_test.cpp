// The installed program's command line, run as a process with no display at all: what it
// refuses is refused before the window system is needed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An exit code of -1 means the program never finished, and -2 that it crashed; other values are
// the program's own.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables the child can neither find a display nor inherit a platform choice
    // from the test run.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Declared before the process, so the folder is removed only after the process object is gone.
    QTemporaryDir home;
    environment.insert(QStringLiteral("TALLYVANE_HOME"), home.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TV_PROGRAM), arguments);
    ProgramRun run;
    // Allows 30 seconds. The wait also fails when the program could not be started, so that too is
    // reported here. After a kill, the second wait lets the process end before its object is
    // destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end: " << arguments.join(' ').toStdString();
        return run;
    }
    // The exit code means something only after a normal exit, so a crash gets a value of its own.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(ProgramCommandLine, MistakesGiveTheUsageErrorWithoutADisplay)
{
    const QString usage = QStringLiteral("Usage: tallyvane [options] [FILE.KXS | FILE.KXW]\n"
                                         "Try 'tallyvane --help' for more information.\n");
    // Each mistake has its own first line, followed by the same usage text. In the last case both
    // names have an accepted ending, so only their number is wrong, and the message names the
    // second.
    const struct {
        const char* name;
        QStringList arguments;
        QString firstLine;
    } cases[] = {
        {"unknown option", {"--bogus"}, "tallyvane: Unknown option 'bogus'.\n"},
        {"option without its value", {"--home"}, "tallyvane: Missing value after '--home'.\n"},
        {"neither kind of file",
         {"notes.txt"},
         "tallyvane: 'notes.txt' is neither a portfolio (.KXS) nor a net worth statement "
         "(.KXW)\n"},
        {"two files",
         {"a.KXS", "b.KXW"},
         "tallyvane: one file at a time: unexpected argument 'b.KXW'\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // The whole error output is compared, so an extra warning, such as one about a missing
        // display, would fail the test.
        EXPECT_EQ(run.err, c.firstLine + usage) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
    }
}

TEST(ProgramCommandLine, HelpNamesTheFileArgumentWithoutADisplay)
{
    const ProgramRun run = runProgram({QStringLiteral("--help")});
    // Help that was asked for is a success: it goes to standard output with code 0, while mistakes
    // go to standard error with code 1.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: tallyvane [options] [FILE.KXS | FILE.KXW]\n"))
        << run.out.toStdString();
    // Qt's own options are known to the parse but not listed.
    EXPECT_FALSE(run.out.contains("platform")) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

} // namespace
