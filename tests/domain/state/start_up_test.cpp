/*
 * Checks how a command line becomes either options or an exit code with text to print, how the
 * data directory is chosen, and how that directory is made ready at start. The parsing tests feed
 * argument lists in and compare the fields that come back. The preparation tests work on real
 * files under a temporary directory, with the samples taken mainly from the test resources.
 * Preparing a directory changes the current directory of the whole process, so their fixture puts
 * the old one back after each test.
 */
#include "domain/state/start_up.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tv {
namespace {

// Puts the program's name in front, as in the list main receives. The parser must skip that entry:
// args({}) still holds one word, yet it parses without the error a stray word gets.
QStringList args(std::initializer_list<const char*> list)
{
    QStringList result{QStringLiteral("tallyvane")};
    for (const char* a : list)
        result << QString::fromUtf8(a);
    return result;
}

TEST(CommandLine, DirectoriesFromTheOptions)
{
    // No exit code means that start-up goes on. The directories stay empty here because the
    // fallback is chosen later, by resolveHomeDirectory.
    const CommandLine none = parseCommandLine(args({}));
    EXPECT_FALSE(none.exitCode.has_value());
    EXPECT_TRUE(none.options.homeDirectory.isEmpty());
    EXPECT_TRUE(none.options.printToPdfDirectory.isEmpty());

    // A value may be the next argument or follow an equals sign; one option is given in each form.
    const CommandLine both
        = parseCommandLine(args({"--home", "/tmp/h", "--print-to-pdf=/tmp/pdf"}));
    EXPECT_FALSE(both.exitCode.has_value());
    EXPECT_EQ(both.options.homeDirectory, "/tmp/h");
    EXPECT_EQ(both.options.printToPdfDirectory, "/tmp/pdf");

    // The program's directory becomes the current one at start-up, so a relative directory
    // is taken from where the program was started.
    const CommandLine relative = parseCommandLine(args({"--print-to-pdf", "out/pdf"}));
    EXPECT_EQ(relative.options.printToPdfDirectory, QDir::current().absoluteFilePath("out/pdf"));
}

TEST(CommandLine, HelpAndVersionEndWithTheirText)
{
    const CommandLine help = parseCommandLine(args({"--help"}));
    // A fatal assertion, because the next line dereferences the optional, which is undefined when
    // it holds nothing.
    ASSERT_TRUE(help.exitCode.has_value());
    EXPECT_EQ(*help.exitCode, 0);
    EXPECT_FALSE(help.outputIsError);
    EXPECT_TRUE(help.output.startsWith("Usage: tallyvane [options]")) << help.output.toStdString();
    EXPECT_TRUE(help.output.contains("--home <DIR>")) << help.output.toStdString();
    EXPECT_TRUE(help.output.contains("--print-to-pdf <DIR>")) << help.output.toStdString();

    const CommandLine version = parseCommandLine(args({"--version"}));
    ASSERT_TRUE(version.exitCode.has_value());
    EXPECT_EQ(*version.exitCode, 0);
    EXPECT_FALSE(version.outputIsError);
    EXPECT_TRUE(version.output.startsWith("Tallyvane " + programVersion() + "\n"))
        << version.output.toStdString();
}

TEST(CommandLine, VersionNamesTheDirectoryTheProgramWouldUse)
{
    // Comes before the table, whose last row already asks for the per-user directory; the path
    // must end in the program's name, as the last check of this test requires.
    nameTheProgram();
    // The same order as at start: --home, then TALLYVANE_HOME, then the per-user directory.
    const struct {
        const char* name;
        QStringList arguments;
        QString environmentHome;
        // The directory expected in the text. The first row gives both an option and an
        // environment value, so /tmp/opt shows that the option wins; the second has no option and
        // gets /tmp/env.
        QString directory;
    } cases[] = {
        {"option", args({"--version", "--home", "/tmp/opt"}), "/tmp/env", "/tmp/opt"},
        {"environment", args({"--version"}), "/tmp/env", "/tmp/env"},
        {"per-user", args({"--version"}), "", resolveHomeDirectory(QString(), QString())},
    };
    for (const auto& c : cases) {
        const CommandLine version = parseCommandLine(c.arguments, c.environmentHome);
        // The whole text is compared, so a change to its wording or line breaks has to be made
        // here too.
        EXPECT_EQ(version.output,
                  "Tallyvane " + programVersion() + "\nData directory: " + c.directory
                      + "\nLicence: GNU General Public License, version 3 or later "
                        "(GPL-3.0-or-later)\n"
                        "This program comes with ABSOLUTELY NO WARRANTY; it is free software, "
                        "and you may share and change it under that licence.\n")
            << c.name;
    }
    EXPECT_TRUE(resolveHomeDirectory(QString(), QString()).endsWith("/Tallyvane"));
}

TEST(CommandLine, MistakesEndWithTheUsageError)
{
    // In turn: an unknown option, an option without its value, a file of an unknown kind, two
    // files where each alone would be accepted, and a name without an extension.
    for (const QStringList& line : {args({"--colour"}), args({"--home"}), args({"stray.txt"}),
                                    args({"one.KXS", "two.KXS"}), args({"noextension"})}) {
        const CommandLine result = parseCommandLine(line);
        ASSERT_TRUE(result.exitCode.has_value()) << line.join(' ').toStdString();
        EXPECT_EQ(*result.exitCode, 1);
        EXPECT_TRUE(result.outputIsError);
        EXPECT_TRUE(result.output.startsWith("tallyvane: ")) << result.output.toStdString();
        // The newline in front of the usage line makes sure that it starts on a line of its own,
        // after the message about the mistake.
        EXPECT_TRUE(result.output.contains("\nUsage: tallyvane [options] [FILE.KXS | FILE.KXW]\n"))
            << result.output.toStdString();
    }
}

TEST(CommandLine, AFileOfEitherKindInAnyLetterCase)
{
    // The directory in dir.v2/home.kxw has a dot as well, which must not be taken for the start of
    // the extension.
    const struct {
        const char* argument;
        DocumentKind kind;
    } cases[] = {
        {"DtaSampl.KXS", DocumentKind::Portfolio},   {"/data/mine.kxs", DocumentKind::Portfolio},
        {"Old.Kxs", DocumentKind::Portfolio},        {"NetSampl.KXW", DocumentKind::NetWorth},
        {"dir.v2/home.kxw", DocumentKind::NetWorth},
    };
    for (const auto& c : cases) {
        const CommandLine result = parseCommandLine(args({"--home", "/tmp/h", c.argument}));
        ASSERT_FALSE(result.exitCode.has_value()) << c.argument;
        EXPECT_EQ(result.options.documentKind, c.kind) << c.argument;
        // Start-up changes the current directory, so the path is made absolute first.
        EXPECT_EQ(result.options.documentPath,
                  QDir::cleanPath(QDir::current().absoluteFilePath(c.argument)))
            << c.argument;
    }
    // Only the last extension counts, so archive.kxs.bak is a bak file; a bare kxs has no dot and
    // therefore no extension.
    EXPECT_EQ(documentKindOfName("archive.kxs.bak"), std::nullopt);
    EXPECT_EQ(documentKindOfName("kxs"), std::nullopt);
}

TEST(CommandLine, EverythingIsAnsweredBeforeTheWindowSystemOpens)
{
    // A number is the exit code of a finished run, while std::nullopt means that start-up must go
    // on. If offscreen below were not taken as the value of -platform, it would be a stray word
    // and give 1, as letter.odt does.
    EXPECT_EQ(answerWithoutDisplay(args({"--version"})), 0);
    // Qt's own options are known, with their values, and left for Qt.
    EXPECT_EQ(answerWithoutDisplay(args({"-platform", "offscreen", "--home", "/tmp/h"})),
              std::nullopt);
    EXPECT_EQ(answerWithoutDisplay(args({"--style=Fusion", "-reverse", "Plan.KXS"})), std::nullopt);
    EXPECT_EQ(answerWithoutDisplay(args({"--home", "/tmp/h"})), std::nullopt);
    EXPECT_EQ(answerWithoutDisplay(args({"--colour"})), 1);
    EXPECT_EQ(answerWithoutDisplay(args({"letter.odt"})), 1);
}

TEST(HomeDirectory, OptionThenEnvironmentThenPerUserDirectory)
{
    EXPECT_EQ(resolveHomeDirectory("/tmp/opt", "/tmp/env"), "/tmp/opt");
    // The trailing slash is dropped, so /tmp/env/ and /tmp/env name the directory in the same way.
    EXPECT_EQ(resolveHomeDirectory("", "/tmp/env/"), "/tmp/env");
    // The per-user directory differs between users and platforms, so only its properties are
    // checked, not its path.
    const QString fallback = resolveHomeDirectory("", "");
    EXPECT_FALSE(fallback.isEmpty());
    EXPECT_TRUE(QFileInfo(fallback).isAbsolute()) << fallback.toStdString();
}

TEST(HomeDirectory, RelativeDirectoryIsMadeAbsolute)
{
    // The result depends on the current directory at the time of the call, so it has to be worked
    // out before prepareHomeDirectory changes that directory.
    EXPECT_EQ(resolveHomeDirectory("data/t", ""), QDir::current().absoluteFilePath("data/t"));
}

class PrepareHome : public ::testing::Test {
protected:
    // Runs before m_temp is destroyed, so the process is no longer inside the directory when it is
    // deleted, and later tests resolve relative paths as before.
    void TearDown() override { QDir::setCurrent(m_previous); }

    // The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
    // array.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_temp;
    // Set while the fixture is constructed, before a test body can change the directory.
    QString m_previous = QDir::currentPath();
};

TEST_F(PrepareHome, CreatesTheDirectoryMakesItCurrentAndCopiesTheSamples)
{
    // None of the three levels exists yet, so the missing parents have to be created too.
    const QString home = m_temp.filePath("a/b/Tallyvane");
    prepareHomeDirectory(home, QStringLiteral(":/test-samples"));

    // The temporary directory may be reached through a symbolic link, while the system reports the
    // current one with links resolved; the canonical path makes the two comparable.
    EXPECT_EQ(QDir::currentPath(), QDir(home).canonicalPath());
    EXPECT_EQ(contents(home + "/Sample.KXS"), "Sample portfolio of the tests.\r\n");
    EXPECT_EQ(contents(home + "/Other.KXW"), "Second sample.\r\n");
    // Copies out of the resources are the user's own files, which the program may rewrite.
    EXPECT_TRUE(QFileInfo(home + "/Sample.KXS").isWritable());
}

TEST_F(PrepareHome, KeepsFilesAlreadyThere)
{
    const QString home = m_temp.path();
    {
        // The inner block closes the file, and so writes out its text, before the directory is
        // prepared.
        QFile own(home + "/Sample.KXS");
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the user's own portfolio");
    }
    prepareHomeDirectory(home, QStringLiteral(":/test-samples"));
    EXPECT_EQ(contents(home + "/Sample.KXS"), "the user's own portfolio");
    // Each sample is decided on its own: the file already there is kept and the missing one is
    // still copied.
    EXPECT_EQ(contents(home + "/Other.KXW"), "Second sample.\r\n");
}

// The samples are not synced to disk as they are copied; one a power cut left empty is copied
// again at the next start.
TEST_F(PrepareHome, ASampleLeftEmptyIsCopiedAgain)
{
    const QString home = m_temp.path();
    {
        QFile lost(home + "/Sample.KXS");
        // Opening for writing creates the file with no bytes in it, which is the state being
        // tested.
        ASSERT_TRUE(lost.open(QIODevice::WriteOnly));
    }
    prepareHomeDirectory(home, QStringLiteral(":/test-samples"));
    EXPECT_EQ(contents(home + "/Sample.KXS"), "Sample portfolio of the tests.\r\n");
    EXPECT_EQ(contents(home + "/Other.KXW"), "Second sample.\r\n");
}

TEST_F(PrepareHome, EmptyOrMissingSampleFolderCopiesNothing)
{
    const QString home = m_temp.filePath("home");
    QDir().mkpath(m_temp.filePath("empty"));
    prepareHomeDirectory(home, m_temp.filePath("empty"));
    // The second call finds the directory already made and current; it has to cope with that and
    // with a folder that does not exist.
    prepareHomeDirectory(home, QStringLiteral(":/no-such-folder"));
    EXPECT_EQ(QDir::currentPath(), QDir(home).canonicalPath());
    EXPECT_TRUE(QDir(home).entryList(QDir::Files).isEmpty());
}

TEST_F(PrepareHome, RemovesOnlyTheTemporaryFilesOfInterruptedSaves)
{
    const QString home = m_temp.path();
    // A leftover has the name of a data file, possibly with .bak after it, and then a dot and six
    // letters or digits.
    const QStringList leftovers = {"Portfolio.KXS.a1B2c3", "NetSampl.kxw.ZZ9900",
                                   "Personal.tvp.Qx7Lm2", "Portfolio.KXS.bak.FPgGzj"};
    // Each of these misses part of that pattern: notes.txt is no data file, a1B2 has four
    // characters instead of six, .old follows the suffix, and the others have no suffix at all.
    const QStringList kept = {"Portfolio.KXS", "notes.txt.a1B2c3", "Portfolio.KXS.a1B2",
                              "Portfolio.KXS.a1B2c3.old", "Portfolio.KXS.bak"};
    for (const QString& name : leftovers + kept) {
        QFile file(home + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\r\n");
    }
    prepareHomeDirectory(home, m_temp.filePath("no-samples"));
    QStringList left = QDir(home).entryList(QDir::Files);
    // Both lists are sorted the same way, so that only the names decide the comparison.
    left.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST_F(PrepareHome, UnusableDirectoryIsIgnored)
{
    // A file stands where the directory should be: nothing can be created or copied, and the
    // program goes on in the directory it was in.
    const QString blocked = m_temp.filePath("file");
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString before = QDir::currentPath();
    prepareHomeDirectory(blocked, QStringLiteral(":/test-samples"));
    EXPECT_EQ(QDir::currentPath(), before);
    // The file in the way must be neither deleted nor replaced by a directory.
    EXPECT_TRUE(QFileInfo(blocked).isFile());
}

} // namespace
} // namespace tv
