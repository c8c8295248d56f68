/*
 * Turns the command line into either start options or a text with an exit code, then finds and
 * readies the program's directory. Parsing neither opens a window nor ends the process; callers
 * look at exitCode first and use the options only when it is unset. Relative paths are resolved
 * against the current directory, so parsing and resolveHomeDirectory must come before
 * prepareHomeDirectory, which changes it. Copying the samples comes last, because it gives up when
 * the directory does not exist.
 */
#include "domain/state/start_up.h"

#include "domain/common/item_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace tv {

QString programVersion()
{
    // TALLYVANE_VERSION must be a macro that expands to a string literal, since QStringLiteral
    // takes nothing else; without it the build fails.
    return QStringLiteral(TALLYVANE_VERSION);
}

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tallyvane"));
    QCoreApplication::setApplicationVersion(programVersion());
}

ProgramFacts programFacts(const QString& homeDirectory)
{
    // The values follow the field order of ProgramFacts. All four are strings, so a swapped pair
    // would still compile.
    return {QStringLiteral("Tallyvane"), programVersion(), homeDirectory,
            QStringLiteral("GNU General Public License, version 3 or later "
                           "(GPL-3.0-or-later)")};
}

QString versionText(const ProgramFacts& facts)
{
    return facts.name + QLatin1Char(' ') + facts.version + QLatin1Char('\n')
        + QStringLiteral("Data directory: ") + facts.homeDirectory + QLatin1Char('\n')
        + QStringLiteral("Licence: ") + facts.licence + QLatin1Char('\n')
        + QStringLiteral("This program comes with ABSOLUTELY NO WARRANTY; it is free "
                         "software, and you may share and change it under that licence.\n");
}

std::optional<DocumentKind> documentKindOfName(const QString& fileName)
{
    // suffix() is what follows the last period, so "plan.old.kxs" counts as a portfolio here
    // although FileNameRule, which looks from the first period on, refuses that name.
    // "plan.kxs.bak" gives "bak" and so no kind.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("kxs"), Qt::CaseInsensitive) == 0)
        return DocumentKind::Portfolio;
    if (suffix.compare(QLatin1String("kxw"), Qt::CaseInsensitive) == 0)
        return DocumentKind::NetWorth;
    return std::nullopt;
}

namespace {

// The options QGuiApplication and QApplication take out of the command line themselves,
// with or without a value. They are known to the parse but not listed by --help.
void addQtOwnOptions(QCommandLineParser& parser)
{
    // An option that takes a value has to be listed here and not among those without one.
    // Otherwise "offscreen" in "-platform offscreen" would be left over as a positional argument
    // and be refused as a file of neither kind.
    const char* const withValue[] = {"platform",
                                     "platformpluginpath",
                                     "platformtheme",
                                     "plugin",
                                     "qwindowgeometry",
                                     "qwindowicon",
                                     "qwindowtitle",
                                     "session",
                                     "display",
                                     "geometry",
                                     "title",
                                     "icon",
                                     "name",
                                     "visual",
                                     "style",
                                     "stylesheet",
                                     "qmljsdebugger",
                                     "ncols",
                                     "cmap"};
    const char* const withoutValue[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* name : withValue) {
        // The value name is what makes the parser expect a value; the options built without one
        // below are plain switches.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : withoutValue) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Builds a fresh result, so nothing gathered before the mistake reaches the caller: the options
// are at their defaults and exitCode is 1.
CommandLine usageError(const QString& program, const QString& what)
{
    CommandLine result;
    result.exitCode = 1;
    result.outputIsError = true;
    result.output = program + QStringLiteral(": ") + what + QLatin1Char('\n')
        + QStringLiteral("Usage: ") + program + QStringLiteral(" [options] [FILE.KXS | FILE.KXW]\n")
        + QStringLiteral("Try '") + program + QStringLiteral(" --help' for more information.\n");
    return result;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentHome)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform offscreen); so are ours then (-home DIR).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Personal finance: investments, net worth, loans and savings."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption homeOption(
        QStringLiteral("home"),
        QStringLiteral("The program's directory (settings and sample files)."),
        QStringLiteral("DIR"));
    const QCommandLineOption pdfOption(
        QStringLiteral("print-to-pdf"),
        QStringLiteral("Write every print job to a new PDF file in DIR, without a dialog."),
        QStringLiteral("DIR"));
    parser.addOption(homeOption);
    parser.addOption(pdfOption);
    addQtOwnOptions(parser);
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A portfolio (.KXS) to open in the Fund Management Menu, or a net worth "
                       "statement (.KXW) to open in the Net Worth Statement."),
        QStringLiteral("[FILE.KXS | FILE.KXW]"));

    CommandLine result;
    // The parser's own showHelp() and showVersion() end the process; the text is handed back
    // instead, so the caller prints it and returns.
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("tallyvane"))).fileName();
    // parse() reports a mistake through its return value, where process() would end the program.
    // It comes before the help test, so an unknown option next to --help still gives the usage
    // error.
    if (!parser.parse(arguments))
        return usageError(program, parser.errorText());
    // addHelpOption also registers help-all, but the option it returns does not carry that name,
    // so it is asked for separately. Help wins when --version is given too.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        result.exitCode = 0;
        // Before the application object exists the parser does not know the program's name.
        result.output = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.exitCode = 0;
        // The directory is worked out but not created: "--home data --version" started in /srv
        // reports /srv/data whether or not it exists.
        result.output = versionText(
            programFacts(resolveHomeDirectory(parser.value(homeOption), environmentHome)));
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(program,
                          QStringLiteral("one file at a time: unexpected argument '") + files.at(1)
                              + QLatin1Char('\''));
    // Without a file, documentPath stays empty while documentKind still reads Portfolio, so the
    // path is what tells whether a document was named.
    if (files.size() == 1) {
        const std::optional<DocumentKind> kind = documentKindOfName(files.front());
        if (!kind)
            return usageError(program,
                              QLatin1Char('\'') + files.front()
                                  + QStringLiteral("' is neither a portfolio (.KXS) nor "
                                                   "a net worth statement (.KXW)"));
        result.options.documentKind = *kind;
        // Started in /data/work, "../plan.kxs" becomes "/data/plan.kxs". Whether the file exists
        // is not checked here.
        result.options.documentPath
            = QDir::cleanPath(QDir::current().absoluteFilePath(files.front()));
    }
    // Kept as typed, possibly relative or empty; resolveHomeDirectory applies the fallbacks and
    // makes it absolute.
    result.options.homeDirectory = parser.value(homeOption);
    // Taken from where the program was started: start-up then changes the current directory.
    if (const QString pdf = parser.value(pdfOption); !pdf.isEmpty())
        result.options.printToPdfDirectory = QDir::cleanPath(QDir::current().absoluteFilePath(pdf));
    return result;
}

void printCommandLineOutput(const CommandLine& commandLine)
{
    // The converted bytes are held in a local variable because constData() points into them while
    // fputs writes.
    const QByteArray text = commandLine.output.toLocal8Bit();
    std::fputs(text.constData(), commandLine.outputIsError ? stderr : stdout);
}

std::optional<int> answerWithoutDisplay(const QStringList& rawArguments)
{
    nameTheProgram();
    const CommandLine commandLine = parseCommandLine(rawArguments);
    // The options of a good command line are dropped here; the Application constructor parses its
    // arguments again.
    if (!commandLine.exitCode)
        return std::nullopt;
    printCommandLineOutput(commandLine);
    return commandLine.exitCode;
}

QString resolveHomeDirectory(const QString& homeOption, const QString& environmentHome)
{
    // An empty value counts as not given, so "--home=" falls through to the environment value and
    // then to the per-user directory. A relative result depends on the current directory: "data"
    // gives /srv/data from /srv, but /srv/data/data once /srv/data has been made current.
    QString directory = homeOption;
    if (directory.isEmpty())
        directory = environmentHome;
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::cleanPath(QDir::current().absoluteFilePath(directory));
}

void removeLeftoverSaveFiles(const QString& directory)
{
    // QSaveFile names its temporary file after the target with six random letters or digits;
    // a document's backup copy is saved the same way.
    static const QRegularExpression leftover(
        QStringLiteral("^.+\\.(kxs|kxw|tvp)(\\.bak)?\\.[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    const QDir dir(directory);
    // The list is complete before the first removal, so deleting does not disturb the loop.
    // Subdirectories are not entered and symbolic links are passed over. "NET.KXW.bak.Zz09aa"
    // matches the pattern; the backup "NET.KXW.bak" itself does not, as it lacks the six-character
    // tail.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (leftover.match(file.fileName()).hasMatch())
            QFile::remove(file.filePath());
    }
}

void prepareHomeDirectory(const QString& directory)
{
    // mkpath creates missing parent directories as well. The path should be absolute: after
    // setCurrent a relative one would point below the new current directory, and the clean-up
    // would look in the wrong place.
    QDir().mkpath(directory);
    QDir::setCurrent(directory);
    removeLeftoverSaveFiles(directory);
}

void copyMissingSamples(const QString& directory, const QString& samplesFolder,
                        const SampleAdapter& adapt)
{
    const QDir samples(samplesFolder);
    const QDir home(directory);
    // Without the directory no sample could be written, so none is read either.
    if (!home.exists())
        return;
    for (const QFileInfo& sample : samples.entryInfoList(QDir::Files)) {
        const QString target = home.filePath(sample.fileName());
        // A sample is not synced to disk as it is copied: one a power cut left empty is
        // copied again.
        const QFileInfo there(target);
        // A file with content stays as it is, which keeps the user's changes to a sample, and so
        // does a directory of the same name. A regular file of zero bytes goes on to be replaced.
        if (there.exists() && !(there.isFile() && there.size() == 0))
            continue;
        QFile source(sample.filePath());
        if (!source.open(QIODevice::ReadOnly))
            continue;
        // Read before the empty target is removed, so a sample that cannot be opened leaves the
        // directory unchanged. When no adapter was given, these bytes are written as they are.
        const QByteArray bytes = source.readAll();
        if (there.exists() && !QFile::remove(target))
            continue;
        // Written whole and renamed into place, so a full disk leaves no half sample.
        saveFileUnsynced(target, adapt ? adapt(sample.fileName(), bytes) : bytes);
    }
}

void prepareHomeDirectory(const QString& directory, const QString& samplesFolder,
                          const SampleAdapter& adapt)
{
    // The directory has to exist before the copy. Application calls the two steps separately
    // instead, to put off the copying until its menu is shown.
    prepareHomeDirectory(directory);
    copyMissingSamples(directory, samplesFolder, adapt);
}

} // namespace tv
