#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace tv {

// The two kinds of document the program opens from a file: a portfolio (".KXS") and a net
// worth statement (".KXW").
enum class DocumentKind { Portfolio, NetWorth };

// The kind a file name's last extension names, in any letter case ("Plan.kxs", "NET.KXW");
// nothing for any other name. Files handed over by the desktop are matched the same way.
std::optional<DocumentKind> documentKindOfName(const QString& fileName);

// What the command line asks for.
struct StartOptions {
    QString homeDirectory;       // --home DIR; empty when not given
    QString printToPdfDirectory; // --print-to-pdf DIR made absolute; empty: print preview
    QString documentPath;        // FILE.KXS or FILE.KXW made absolute; empty when not given
    DocumentKind documentKind = DocumentKind::Portfolio; // what documentPath holds
};

// The outcome of reading the command line: either options to start with, or an exit code and
// the text to print first (help and version on standard output, errors on standard error).
struct CommandLine {
    StartOptions options;
    std::optional<int> exitCode;
    QString output;
    bool outputIsError = false;
};

// The program's version, "0.1.0".
QString programVersion();

// Gives the application its name and version. The per-user data directory is named after
// the application, so this comes before resolveHomeDirectory(), also for --version.
void nameTheProgram();

// What the About box and --version tell: the name, the version, the program's directory in
// use and the licence.
struct ProgramFacts {
    QString name;
    QString version;
    QString homeDirectory;
    QString licence;
};
ProgramFacts programFacts(const QString& homeDirectory);

// The facts as the lines --version prints, each ending in a line feed.
QString versionText(const ProgramFacts& facts);

// arguments[0] is the program's own name. Qt's own options (-platform NAME, -style NAME, ...)
// are known and left alone, so the same parse serves before and after Qt has taken them.
// environmentHome is the TALLYVANE_HOME value, which --version reports through the
// program's directory. A mistake ends with the usage error on standard error and status 1.
CommandLine parseCommandLine(const QStringList& arguments,
                             const QString& environmentHome
                             = qEnvironmentVariable("TALLYVANE_HOME"));

// Prints a command line's output to standard output or, for errors, standard error.
void printCommandLineOutput(const CommandLine& commandLine);

// Answers --help, --version and every mistake on the command line before the window system
// is opened, so they need no display; gives the exit code then, nothing when the program
// is to start.
std::optional<int> answerWithoutDisplay(const QStringList& rawArguments);

// The program's directory: --home, else the TALLYVANE_HOME environment value, else the
// per-user data directory (QStandardPaths::AppDataLocation). Always absolute.
QString resolveHomeDirectory(const QString& homeOption, const QString& environmentHome);

// Turns a sample file's bundled bytes into the bytes written to the program's directory.
using SampleAdapter = std::function<QByteArray(const QString& fileName, const QByteArray& bytes)>;

// Removes what saves interrupted by a kill left behind in directory: the temporary files a
// save writes beside its target ("DtaSampl.KXS.a1B2c3": a file name of the program's own
// kinds, or its ".bak" copy, a period and six letters or digits). Nothing else is touched.
void removeLeftoverSaveFiles(const QString& directory);

// Creates the directory, makes it current and removes leftover temporary files. Every
// failure is ignored: the program goes on in whatever directory it has.
void prepareHomeDirectory(const QString& directory);

// Copies into directory every file of samplesFolder that is not there yet (or is there empty),
// passing each through adapt when one is given. The copies are not synced to disk: a sample
// lost by a power cut is copied again at the next start. Failures are ignored.
void copyMissingSamples(const QString& directory,
                        const QString& samplesFolder = QStringLiteral(":/samples"),
                        const SampleAdapter& adapt = {});

// Both of the above, one after the other.
void prepareHomeDirectory(const QString& directory, const QString& samplesFolder,
                          const SampleAdapter& adapt = {});

} // namespace tv
