// What a user waits for: every window the main menu opens, the help guide, the 40-year weekly
// schedule's Calculate in the All view and its printout to a PDF file, driven through the real
// windows on the offscreen platform. Each run sends the input event (a click) and stops the
// clock when the event loop is idle again with the window painted: the loop went to wait for
// input after the last event it handled, and nothing came for a while after that. Every action
// runs at least 20 times, in one process ("again"); the first open of the guide and of every
// window is also run as the first action of that many fresh processes ("first"). Printed as a
// table of median and longest run in milliseconds, with the load average before and after.
//
// The program warms up as it does when it starts (tv::warmUpWhenIdle): once the menu has painted
// it prepares the guide, then builds the spare calculators it keeps for their next opening, each
// painted once off the screen; the runs start once it is idle again. How long
// that took after the menu painted is a row of its own.
//
//   tv_bench_actions [--runs N] [--only TEXT] [--no-fresh] [--no-warm-up]
//
// --only runs the actions whose name holds TEXT; --no-fresh leaves out the fresh processes;
// --no-warm-up starts the program without its warm-up and without spares.
#include "domain/loans/amortization.h"
#include "domain/portfolio/portfolio_file.h"
#include "domain/state/app_state.h"
#include "domain/state/start_up.h"
#include "gui/app/bakgnd.h"
#include "gui/app/help_window.h"
#include "gui/app/menu_main.h"
#include "gui/app/part_registry.h"
#include "gui/ui/captions.h"
#include "gui/ui/grid.h"
#include "gui/ui/qt_printer_backend.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/window_close_guard.h"
#include "gui/ui/window_placement.h"
#include "support/scripted_seam.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Milliseconds = double;

// The idle moment: the time the event loop last went to wait after handling an event, once
// nothing has come for kQuietMs after it. Work the program leaves to its timers (a document
// laid out a part at a time, every 10 ms) is still work; a timer that fires much later (a
// cursor's blink) is the loop being idle.
constexpr int kQuietMs = 40;
constexpr int kGiveUpMs = 20000;

// When an action's window showed, when the loop was idle again, and the longest time the loop
// worked without looking for input in between (what a click meanwhile would have waited).
struct Timing {
    Milliseconds shown = 0;
    Milliseconds idle = 0;
    Milliseconds longest = 0;
};

class IdleWatch : public QObject {
public:
    IdleWatch()
    {
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    if (!m_active)
                        return;
                    m_lastBlock = m_clock.nsecsElapsed();
                    m_longest = std::max(m_longest, m_lastBlock - m_workStart);
                    m_active = false;
                    if (m_target && !m_shown && painted.contains(m_target))
                        m_shown = m_lastBlock;
                });
        m_clock.start();
    }

    // Runs the event loop until done() holds and the loop is idle. Times in milliseconds since
    // start (taken from now() before the input): shown is when target (if any) had painted;
    // nothing on giving up.
    std::optional<Timing> waitUntilIdle(qint64 start, const std::function<bool()>& done,
                                        const std::function<QWidget*()>& target = {})
    {
        QEventLoop loop;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        m_probe = &probe;
        m_shown = 0;
        if (!m_active) {
            m_active = true;
            m_workStart = m_clock.nsecsElapsed();
        }
        std::optional<Timing> result;
        if (target)
            m_target = target();
        connect(&probe, &QTimer::timeout, &loop, [&] {
            if (target)
                m_target = target();
            if (m_active || !done())
                return;
            if (m_clock.nsecsElapsed() - m_lastBlock < qint64(kQuietMs) * 1000000)
                return;
            const auto ms = [start](qint64 at) { return double(at - start) / 1e6; };
            result = Timing{ms(m_shown ? m_shown : m_lastBlock), ms(m_lastBlock),
                            double(std::max(m_longest, m_lastBlock - m_workStart)) / 1e6};
            loop.quit();
        });
        QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
        probe.start();
        loop.exec();
        m_probe = nullptr;
        m_target = nullptr;
        return result;
    }

    qint64 now() const { return m_clock.nsecsElapsed(); }

    // The start of an action, before its input event: the longest stretch of work is counted
    // from here, also while the action runs an event loop of its own.
    qint64 begin()
    {
        m_longest = 0;
        m_active = true;
        m_workStart = m_clock.nsecsElapsed();
        return m_workStart;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The probe's own ticks are not work.
        if (watched != m_probe && !m_active) {
            m_active = true;
            m_workStart = m_clock.nsecsElapsed();
        }
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted.insert(static_cast<QWidget*>(watched)->window());
        return false;
    }

public:
    QSet<QWidget*> painted;

private:
    QElapsedTimer m_clock;
    qint64 m_lastBlock = 0;
    qint64 m_workStart = 0;
    qint64 m_longest = 0;
    qint64 m_shown = 0;
    bool m_active = true;
    QObject* m_probe = nullptr;
    QWidget* m_target = nullptr;
};

// The seam of the tools: a header typed for every printout, the real printer backend writing
// PDF files, and whether the busy cursor showed when a job was handed to it.
class BenchSeam : public tv::test::ScriptedSeam {
public:
    explicit BenchSeam(const QString& pdfDirectory)
        : m_pdf(pdfDirectory)
        , m_printer(pdfDirectory)
    {
        unscripted = [](const QString& what) {
            std::fprintf(stderr, "unexpected: %s\n", qPrintable(what));
        };
    }

    tv::PrinterBackend& printer() override { return m_handOver; }

    bool busyAtHandOver = false;
    int jobs = 0;

private:
    class HandOver : public tv::PrinterBackend {
    public:
        explicit HandOver(BenchSeam& seam)
            : m_seam(seam)
        {
        }
        bool printDocument(const tv::PrintDocument& document, QString* error) override
        {
            note();
            return m_seam.m_printer.printDocument(document, error);
        }
        bool printPicture(const PaintFunction& paint, QString* error) override
        {
            note();
            return m_seam.m_printer.printPicture(paint, error);
        }

    private:
        void note()
        {
            const QCursor* cursor = QApplication::overrideCursor();
            m_seam.busyAtHandOver = cursor && cursor->shape() == Qt::WaitCursor;
            ++m_seam.jobs;
        }
        BenchSeam& m_seam;
    };

    QString m_pdf;
    tv::QtPrinterBackend m_printer;
    HandOver m_handOver{*this};
};

// Whether the program warms up once its menu shows (--no-warm-up: not).
bool warmsUp = true;

// The program as it starts: its window rules, a fresh home directory, the menu on the screen
// and its warm-up.
class Program {
public:
    Program()
    {
        static const bool installed = [] {
            tv::installSharedKeyBehaviour();
            tv::installWindowCloseGuard();
            tv::installWindowPlacement();
            tv::installCaptionRule();
            return true;
        }();
        (void)installed;
        state.homeDirectory = m_home.path();
        tv::prepareHomeDirectory(m_home.path());
        tv::registerParts(menu, state, ui);
        menu.startUp();
        menu.show();
        if (warmsUp)
            tv::warmUpWhenIdle(menu, [this] { menu.keepSpares(); });
        started = idle.waitUntilIdle(
            idle.begin(), [this] { return idle.painted.contains(&menu); },
            [this]() -> QWidget* { return &menu; });
    }

    // From the start until the menu had painted (shown) and until the loop was idle again
    // after the warm-up (idle).
    std::optional<Timing> started;

    QString pdfDirectory() const { return m_pdf.path(); }

    // Clicks the button named name in window; the time until the loop is idle with
    // shownWindow() painted since the click (and done(), when given).
    std::optional<Timing> timeClick(QWidget& window, const char* name,
                                    const std::function<QWidget*()>& shownWindow,
                                    const std::function<bool()>& done = {})
    {
        auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (!button) {
            std::fprintf(stderr, "no button %s\n", name);
            return std::nullopt;
        }
        const QPoint at
            = qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2) : QPoint();
        idle.painted.clear();
        const qint64 start = idle.begin();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        return idle.waitUntilIdle(
            start,
            [&] {
                QWidget* shown = shownWindow();
                return shown && idle.painted.contains(shown) && (!done || done());
            },
            shownWindow);
    }

    // Waits until the loop is idle. A window closed here, outside the event loop, is deleted
    // here too, as the loop deletes it after a click on its exit button.
    void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idle.waitUntilIdle(idle.begin(), [] { return true; });
    }

    void closePart()
    {
        QPointer<QWidget> part = menu.openPart();
        if (part)
            part->close();
        settle();
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_pdf;

public:
    IdleWatch idle;
    tv::AppState state;
    BenchSeam ui{m_pdf.path()};
    tv::Backdrop backdrop;
    tv::MenuMain menu{state, ui, backdrop};
};

struct Figures {
    std::vector<Timing> runs;
    QString note;
};

Milliseconds median(std::vector<Milliseconds> runs)
{
    std::sort(runs.begin(), runs.end());
    const std::size_t n = runs.size();
    return n % 2 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2;
}

// The main-menu buttons that open a window, with what that window is called in the table.
struct MenuWindow {
    const char* button;
    const char* name;
};
const MenuWindow kMenuWindows[] = {
    {"Manager", "open Investment Manager"},
    {"NetWorth", "open Net Worth"},
    {"Canadian", "open Mortgages"},
    {"LoanPmt", "open Payment on a Loan"},
    {"Savings", "open Planning your Savings"},
    {"SavingComp", "open Savings Comparisons"},
    {"Compound", "open Find Annual Compound Growth"},
    {"Retirement", "open Planning your Retirement"},
    {"HowMuch", "open Amount of Capital Required"},
    {"Plan401K", "open Planning your 401(k)"},
    {"PTrFnt", "open Personalize Settings"},
    {"HowTo", "open How to Use the Program"},
    {"Getrich", "open How to Get Rich and Stay Rich"},
};

tv::HelpDocument helpDocumentOf(const char* button)
{
    return qstrcmp(button, "HowTo") == 0 ? tv::HelpDocument::HowToUse : tv::HelpDocument::GetRich;
}

bool opensHelp(const char* button)
{
    return qstrcmp(button, "HowTo") == 0 || qstrcmp(button, "Getrich") == 0;
}

// Opens the window of a menu button, timed; the window is left open.
std::optional<Timing> openFromMenu(Program& program, const char* button)
{
    if (opensHelp(button)) {
        const tv::HelpDocument document = helpDocumentOf(button);
        return program.timeClick(program.menu, button, [&program, document]() -> QWidget* {
            return program.menu.helpWindow(document);
        });
    }
    if (qstrcmp(button, "PTrFnt") == 0) {
        // A modal dialog: the seam hands it over; it is shown and timed until painted, then
        // cancelled. The time runs from the click to that paint.
        std::optional<Timing> shownAt;
        const qint64 start = program.idle.begin();
        program.ui.dialogScripts.push_back([&](QDialog& dialog) {
            dialog.show();
            shownAt = program.idle.waitUntilIdle(
                start, [&] { return program.idle.painted.contains(&dialog); },
                [&dialog]() -> QWidget* { return &dialog; });
            dialog.reject();
        });
        program.idle.painted.clear();
        QTest::mouseClick(program.menu.findChild<QPushButton*>(QStringLiteral("PTrFnt")),
                          Qt::LeftButton);
        program.settle();
        return shownAt;
    }
    return program.timeClick(program.menu, button, [&program] { return program.menu.openPart(); });
}

void closeWhatOpened(Program& program, const char* button)
{
    if (opensHelp(button)) {
        if (tv::HelpWindow* help = program.menu.helpWindow(helpDocumentOf(button)))
            help->close();
        program.settle();
        if (program.menu.helpWindow(helpDocumentOf(button)))
            std::fprintf(stderr, "help window still there\n");
    } else if (qstrcmp(button, "PTrFnt") != 0) {
        program.closePart();
    }
}

// The mortgage form on 40 years of weekly payments at 360 days a year (2,080 rows), the All
// view: typed and chosen as a user does.
QWidget* openFortyYearsWeekly(Program& program)
{
    program.timeClick(program.menu, "Canadian", [&program] { return program.menu.openPart(); });
    QWidget* form = program.menu.openPart();
    if (!form)
        return nullptr;
    program.state.mortgage.DaysInYearChoice = 6;
    auto* term = form->findChild<QComboBox*>(QStringLiteral("InTerm"));
    term->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(term, QStringLiteral("40"));
    QTest::keyClick(term, Qt::Key_Tab);
    form->findChild<QComboBox*>(QStringLiteral("FreqPmt"))
        ->setCurrentIndex(int(tv::PaymentFrequency::OneWeek));
    program.timeClick(*form, "Option1", [form] { return form; });
    program.settle();
    return form;
}

bool pdfComplete(const QString& directory, int expected)
{
    const QFileInfoList files
        = QDir(directory).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    if (files.size() < expected)
        return false;
    QFile last(files.back().filePath());
    if (!last.open(QIODevice::ReadOnly) || last.size() < 16)
        return false;
    last.seek(last.size() - 16);
    return last.readAll().contains("%%EOF");
}

class Bench {
public:
    Bench(int runs, QString only)
        : m_runs(runs)
        , m_only(std::move(only))
    {
    }

    bool wanted(const QString& name) const { return m_only.isEmpty() || name.contains(m_only); }

    void add(const QString& name, Figures figures) { m_rows.push_back({name, std::move(figures)}); }

    // Every window the menu opens, again and again in one process.
    void windowsAgain()
    {
        Figures starts;
        for (const MenuWindow& window : kMenuWindows) {
            const QString name = QString::fromLatin1(window.name) + QStringLiteral(" (again)");
            if (!wanted(name))
                continue;
            Program program;
            if (program.started)
                starts.runs.push_back(*program.started);
            Figures figures;
            for (int run = 0; run < m_runs; ++run) {
                if (const auto ms = openFromMenu(program, window.button))
                    figures.runs.push_back(*ms);
                closeWhatOpened(program, window.button);
            }
            add(name, std::move(figures));
        }
        if (!starts.runs.empty()) {
            starts.note
                = warmsUp ? QStringLiteral("with the warm-up") : QStringLiteral("no warm-up");
            add(QStringLiteral("start: menu painted (shown), warm-up done (idle)"),
                std::move(starts));
        }
    }

    void calculateAndPrint()
    {
        const QString calculate = QStringLiteral("Calculate, 40 years weekly, All view");
        const QString print = QStringLiteral("print the 40-year weekly schedule (All view)");
        if (!wanted(calculate) && !wanted(print))
            return;
        Program program;
        QWidget* form = openFortyYearsWeekly(program);
        if (!form)
            return;
        Figures calculated;
        for (int run = 0; run < m_runs; ++run) {
            // From a changed figure, as after typing: the grid starts empty every time.
            form->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
            program.settle();
            if (const auto ms = program.timeClick(*form, "MCalc", [form] { return form; }))
                calculated.runs.push_back(*ms);
        }
        const auto* grid = form->findChild<tv::Grid*>(QStringLiteral("MGrid"));
        calculated.note = QStringLiteral("grid of %1 rows").arg(grid ? grid->rowCount() - 1 : 0);
        if (wanted(calculate))
            add(calculate, std::move(calculated));
        if (!wanted(print))
            return;
        Figures printed;
        int busy = 0;
        for (int run = 0; run < m_runs; ++run) {
            program.ui.dialogScripts.push_back([](QDialog& dialog) {
                auto* header = dialog.findChild<QLineEdit*>(QStringLiteral("InFName"));
                header->setText(QStringLiteral("Forty years, weekly"));
                dialog.findChild<QPushButton*>(QStringLiteral("Acept"))->click();
            });
            const int expected = run + 1;
            const QString directory = program.pdfDirectory();
            if (const auto ms = program.timeClick(
                    *form, "MPrinter", [form] { return form; },
                    [&] { return pdfComplete(directory, expected); }))
                printed.runs.push_back(*ms);
            busy += program.ui.busyAtHandOver ? 1 : 0;
        }
        printed.note = QStringLiteral("busy cursor at hand-over %1 of %2").arg(busy).arg(m_runs);
        add(print, std::move(printed));
    }

    // The first open of a window, as the first action of a fresh process each time.
    void windowsFirst(const QString& program)
    {
        for (const MenuWindow& window : kMenuWindows) {
            const QString name = QString::fromLatin1(window.name) + QStringLiteral(" (first)");
            if (!wanted(name))
                continue;
            Figures figures;
            for (int run = 0; run < m_runs; ++run) {
                QProcess child;
                QStringList childArguments{QStringLiteral("--first"),
                                           QString::fromLatin1(window.button)};
                if (!warmsUp)
                    childArguments << QStringLiteral("--no-warm-up");
                child.start(program, childArguments);
                if (!child.waitForFinished(60000))
                    continue;
                const QStringList got
                    = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
                if (got.size() == 3)
                    figures.runs.push_back(
                        {got[0].toDouble(), got[1].toDouble(), got[2].trimmed().toDouble()});
            }
            add(name, std::move(figures));
        }
    }

    // Median and longest of each figure, in milliseconds.
    void print() const
    {
        std::printf("| action | runs | shown median | shown max | idle median | idle max "
                    "| longest stretch max | |\n|---|---|---|---|---|---|---|---|\n");
        for (const auto& [name, figures] : m_rows) {
            if (figures.runs.empty()) {
                std::printf("| %s | 0 | | | | | | %s |\n", qPrintable(name),
                            qPrintable(figures.note));
                continue;
            }
            std::vector<Milliseconds> shown, idle, longest;
            for (const Timing& run : figures.runs) {
                shown.push_back(run.shown);
                idle.push_back(run.idle);
                longest.push_back(run.longest);
            }
            const auto most = [](const std::vector<Milliseconds>& v) {
                return *std::max_element(v.begin(), v.end());
            };
            std::printf("| %s | %zu | %.1f | %.1f | %.1f | %.1f | %.1f | %s |\n", qPrintable(name),
                        figures.runs.size(), median(shown), most(shown), median(idle), most(idle),
                        most(longest), qPrintable(figures.note));
        }
    }

private:
    int m_runs;
    QString m_only;
    std::vector<std::pair<QString, Figures>> m_rows;
};

// The copy of the sample files the program makes once its menu is up, into a fresh directory
// each run, as on a first start.
Figures sampleCopies(int runs)
{
    Figures figures;
    const tv::ShortDate monthFirst(QLocale(QLocale::English, QLocale::UnitedStates));
    const tv::ShortDate users(QLocale::system());
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir home;
        QElapsedTimer clock;
        clock.start();
        tv::copyMissingSamples(
            home.path(), QStringLiteral(TV_SAMPLES_DIR),
            [&](const QString& fileName, const QByteArray& bytes) {
                if (!fileName.endsWith(QLatin1String(".KXS"), Qt::CaseInsensitive))
                    return bytes;
                return tv::portfolioBytesRedated(bytes, monthFirst, users);
            });
        const Milliseconds ms = double(clock.nsecsElapsed()) / 1e6;
        figures.runs.push_back({ms, ms, ms});
        if (QDir(home.path()).entryList(QDir::Files).size() != 2)
            figures.note = QStringLiteral("samples missing");
    }
    return figures;
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

// Resident memory, in MiB.
double residentMiB()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform, also when a configuration of its own is given (a larger screen:
    // QT_QPA_PLATFORM=offscreen:configfile=screens.json).
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    // A child: the first open of one window in this fresh process, its time on stdout.
    if (arguments.size() >= 2 && arguments[0] == QLatin1String("--first")) {
        warmsUp = !arguments.contains(QLatin1String("--no-warm-up"));
        const QByteArray button = arguments[1].toLatin1();
        Program program;
        const std::optional<Timing> ms = openFromMenu(program, button.constData());
        if (!ms)
            return 1;
        std::printf("%.3f %.3f %.3f\n", ms->shown, ms->idle, ms->longest);
        return 0;
    }

    int runs = 20;
    QString only;
    bool fresh = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size())
            runs = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--only") && i + 1 < arguments.size())
            only = arguments[++i];
        else if (arguments[i] == QLatin1String("--no-fresh"))
            fresh = false;
        else if (arguments[i] == QLatin1String("--no-warm-up"))
            warmsUp = false;
        else {
            std::fprintf(stderr,
                         "usage: tv_bench_actions [--runs N] [--only TEXT] [--no-fresh] "
                         "[--no-warm-up]\n");
            return 2;
        }
    }

    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("screen %dx%d; load average before: %s\n\n", screen.width(), screen.height(),
                qPrintable(loadAverage()));
    Bench bench(runs, only);
    if (fresh)
        bench.windowsFirst(QCoreApplication::applicationFilePath());
    bench.windowsAgain();
    bench.calculateAndPrint();
    const QString samples = QStringLiteral("copy the sample files at a first start");
    if (bench.wanted(samples))
        bench.add(samples, sampleCopies(runs));

    // What the guide keeps in memory: opened and closed again and again.
    if (bench.wanted(QStringLiteral("memory"))) {
        Program program;
        const double before = residentMiB();
        openFromMenu(program, "HowTo");
        closeWhatOpened(program, "HowTo");
        const double once = residentMiB();
        for (int run = 1; run < runs; ++run) {
            openFromMenu(program, "HowTo");
            closeWhatOpened(program, "HowTo");
        }
        std::printf("guide memory: +%.1f MiB after one open, +%.1f MiB after %d opens\n\n",
                    once - before, residentMiB() - before, runs);
    }
    bench.print();
    std::printf("\nload average after: %s\n", qPrintable(loadAverage()));
    return 0;
}
