// Random input over every window of the program: the real application on its main menu, driven
// by keys (printable ones, Alt with the access keys of the window, Escape, Enter, Tab, Delete,
// arrows), clicks, double clicks and right-clicks on its controls, and windows closed in the
// middle of their work, for a given time. The same seed makes the same choices, so a failure
// can be replayed (what a choice meets also depends on timing: a delayed click, a printout
// written aside; a replay follows the failing run as far as the timing agrees):
//   tv_random_input [--seed N] [--seconds S] [--echo]
// When the time is up it leaves the program as a user would and ends with status 0. A
// sanitizer report, an abort or a crash ends the process; an action that does not return
// within a minute (a hang), and a window that the close guard alone keeps open, end it with
// status 3; each prints the seed and the last actions first, a hang also where the program's
// thread waits. Files are written only into a temporary directory: the program's own
// directory and the PDF files of its printouts; the file dialogs of Qt (export
// and import) are cancelled rather than driven, and the program's own file dialog is driven
// only in its name box, file list and buttons, so that it never leaves its folder.

#include "gui/app/application.h"
#include "gui/ui/window_close_guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TV_HAS_SANITIZER_CALLBACK 1
#endif

namespace {

using Clock = std::chrono::steady_clock;

// What was done last, for the report of a failure. Written by the driver, read by the
// watchdog and by the handlers of a dying process.
class Trail {
public:
    void start(quint64 seed, bool echo)
    {
        m_seed = seed;
        m_echo = echo;
    }
    void add(std::string action)
    {
        if (m_echo)
            std::fprintf(stderr, "%ld %s\n", m_steps + 1, action.c_str());
        const std::lock_guard lock(m_mutex);
        ++m_steps;
        m_actions.push_back(std::move(action));
        if (m_actions.size() > 25)
            m_actions.pop_front();
        m_lastStep.store(Clock::now().time_since_epoch().count());
    }
    void touch() { m_lastStep.store(Clock::now().time_since_epoch().count()); }
    Clock::duration sinceLastStep() const
    {
        return Clock::now().time_since_epoch() - Clock::duration(m_lastStep.load());
    }
    long steps() const { return m_steps; }
    // From a dying process the lock is not taken (the dying thread may hold it); the watchdog
    // takes it.
    void print(const char* why, bool lock = false)
    {
        std::unique_lock guard(m_mutex, std::defer_lock);
        if (lock)
            guard.lock();
        std::fprintf(stderr, "\nrandom input: %s at step %ld; replay with --seed %llu\n", why,
                     m_steps, static_cast<unsigned long long>(m_seed));
        std::fprintf(stderr, "random input: the last actions, oldest first:\n");
        for (const std::string& action : m_actions)
            std::fprintf(stderr, "  %s\n", action.c_str());
        std::fflush(stderr);
    }

private:
    quint64 m_seed = 0;
    bool m_echo = false;
    long m_steps = 0;
    std::mutex m_mutex;
    std::deque<std::string> m_actions;
    std::atomic<Clock::rep> m_lastStep{Clock::now().time_since_epoch().count()};
};

Trail g_trail; // read by the signal handlers of this tool, which can reach nothing else

extern "C" void reportDeath()
{
    g_trail.print("the process is dying");
}

// Sent to the program's thread by the watchdog when it hangs: where it waits is what tells a
// loop that never returns from one that never ends.
extern "C" void printWhereItWaits(int)
{
    static const char heading[] = "random input: the program's thread waits here:\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, heading, sizeof heading - 1);
#ifdef TV_HAS_SANITIZER_CALLBACK
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
#endif
}

extern "C" void onFatalSignal(int signal)
{
    std::signal(signal, SIG_DFL);
    g_trail.print(signal == SIGABRT ? "abort" : "crash");
    std::raise(signal);
}

std::string describe(const QWidget* widget)
{
    if (!widget)
        return "(none)";
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    const QWidget* window = widget->window();
    if (window != widget) {
        const QString windowName = window->objectName().isEmpty()
            ? QString::fromLatin1(window->metaObject()->className())
            : window->objectName();
        name = windowName + QLatin1Char('/') + name;
    }
    return name.toStdString();
}

bool isProgramFileDialog(const QWidget* window)
{
    return window && window->objectName() == QLatin1String("FileDir");
}

// The controls of the program's own file dialog that never change its folder.
bool keepsTheFolder(const QWidget* widget)
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name == QLatin1String("DirsBox") || name == QLatin1String("DriveDropDown"))
            return false;
    }
    return true;
}

class Driver : public QObject {
public:
    Driver(quint32 seed, Clock::time_point end)
        : m_seed(seed)
        , m_random(seed)
        , m_end(end)
    {
    }

    bool timeIsUp() const { return Clock::now() >= m_end; }

    // What the run did: its steps, the starts of the program, the windows it reached and how
    // the program was left.
    void report() const
    {
        QStringList seen(m_windowsSeen.cbegin(), m_windowsSeen.cend());
        seen.sort();
        std::fprintf(stderr,
                     "random input: seed %llu, %ld steps, %ld starts of the program, %lld "
                     "windows: %s\n",
                     static_cast<unsigned long long>(m_seed), g_trail.steps(), m_starts,
                     static_cast<long long>(seen.size()),
                     qPrintable(seen.join(QStringLiteral(", "))));
        const Clock::duration left = m_leavingSince
            ? (m_running ? Clock::now() : m_lastEnd) - *m_leavingSince
            : Clock::duration();
        std::fprintf(stderr, "random input: left the program in %lld ms",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
        if (m_refusals > 0) {
            QStringList refused(m_refusedBy.cbegin(), m_refusedBy.cend());
            refused.sort();
            std::fprintf(stderr, ", after %ld refusals to end by %s", m_refusals,
                         qPrintable(refused.join(QStringLiteral(", "))));
        }
        std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }

    // Runs one start of the program until it ends itself or the time is up.
    void runProgram(const QStringList& arguments)
    {
        ++m_starts;
        g_trail.add("start the program");
        {
            tv::Application application(arguments);
            m_running = true;
            armStep(++m_generation);
            QApplication::exec();
            m_running = false;
            m_lastEnd = Clock::now();
        }
        // The windows going away ask the application to quit once more (a queued call that
        // the real program never sees, as it has ended); the next start must not get it.
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
        g_trail.add("the program ended");
    }

private:
    int below(int n) { return int(m_random.bounded(quint32(n))); }
    bool chance(int percent) { return below(100) < percent; }

    // One chain of steps per start of the program; a step of an earlier start that is still
    // pending does nothing.
    void armStep(long generation)
    {
        QTimer::singleShot(1, this, [this, generation] { step(generation); });
    }

    void step(long generation)
    {
        if (!m_running || generation != m_generation)
            return;
        // The next step is armed first: an action that opens a dialog returns only when the
        // dialog closes, and the steps go on inside it.
        armStep(generation);
        if (timeIsUp()) {
            leave();
            return;
        }
        // The program takes no input while it writes a printout aside: neither does the user.
        if (tv::WindowCloseGuard::waiting() || Clock::now() < m_pauseUntil)
            return;
        act();
    }

    // Once the time is up the user leaves: menus are closed, and every other step the program
    // is asked to end. A window may refuse, as the record entry form does while a half-typed
    // record waits to be saved, or a question may keep it open: the user goes on with the input
    // in what stays open (a dialog is answered with any of its buttons). A window that still
    // keeps its work after a while of this is left so: the run stops there without ending the
    // program. But a window that only the close guard keeps open, with no dialog or menu
    // open, could never be closed: that fails the run.
    void leave()
    {
        const Clock::time_point now = Clock::now();
        if (!m_leavingSince) {
            m_leavingSince = now;
            g_trail.add("time is up: leave the program");
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            g_trail.add("time is up: close " + describe(popup));
            popup->close();
            return;
        }
        m_quitNext = !m_quitNext;
        if (m_quitNext && !QApplication::activeModalWidget()) {
            QCoreApplication::quit();
            QStringList open;
            bool guarded = false;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->windowType() != Qt::Popup) {
                    open << QString::fromStdString(describe(w));
                    guarded = guarded || tv::WindowCloseGuard::mustStayOpen(*w);
                }
            }
            if (open.isEmpty()) {
                g_trail.add("time is up: end the program");
                return;
            }
            ++m_refusals;
            m_refusedBy.unite(QSet<QString>(open.cbegin(), open.cend()));
            g_trail.add("time is up: end the program, refused: " + open.join(u", ").toStdString()
                        + " stay open");
            if (now - *m_leavingSince > std::chrono::seconds(15))
                stopWithoutEnding(open, guarded && !tv::WindowCloseGuard::waiting());
            return;
        }
        if (!tv::WindowCloseGuard::waiting())
            act();
    }

    [[noreturn]] void stopWithoutEnding(const QStringList& open, bool guarded) const
    {
        if (guarded) {
            g_trail.print(("the close guard keeps " + open.join(u", ").toStdString()
                           + " open with no dialog or menu open")
                              .c_str(),
                          true);
            std::_Exit(3);
        }
        report();
        std::fprintf(stderr,
                     "random input: %s keep their work: the run stops without ending the "
                     "program (and without the check for leaks)\n",
                     qPrintable(open.join(QStringLiteral(", "))));
        // Ending the process without ending the program checks no leaks: a check while the
        // program runs reports memory that the font library still holds.
        std::fflush(stderr);
        std::_Exit(0);
    }

    QWidget* targetWindow()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        QList<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !w->isMinimized())
                windows.append(w);
        }
        if (windows.isEmpty())
            return nullptr;
        if (QWidget* active = QApplication::activeWindow(); active && chance(70))
            return active;
        return windows.at(below(int(windows.size())));
    }

    QList<QWidget*> controlsOf(QWidget* window)
    {
        QList<QWidget*> controls;
        const bool fileDialog = isProgramFileDialog(window);
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
                continue;
            if (fileDialog && !keepsTheFolder(w))
                continue;
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                || qobject_cast<QComboBox*>(w) || qobject_cast<QTabBar*>(w)
                || qobject_cast<QTextEdit*>(w)
                || (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget())
                    && w == static_cast<QAbstractItemView*>(w->parentWidget())->viewport());
            if (control)
                controls.append(w);
        }
        return controls;
    }

    // The access keys of the buttons of a window: the letters after their "&".
    QList<QChar> accessKeysOf(QWidget* window)
    {
        QList<QChar> keys;
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            const QString text = button->text();
            const qsizetype amp = text.indexOf(u'&');
            if (amp >= 0 && amp + 1 < text.size() && text[amp + 1].isLetterOrNumber())
                keys.append(text[amp + 1].toLower());
        }
        return keys;
    }

    QWidget* keyTarget(QWidget* window)
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            focus = window->focusWidget();
        if (isProgramFileDialog(window) && !keepsTheFolder(focus))
            focus = window->findChild<QWidget*>(QStringLiteral("TextBox"));
        return focus ? focus : window;
    }

    void act()
    {
        QWidget* window = targetWindow();
        if (!window) {
            g_trail.add("no window shows: wait");
            return;
        }
        m_windowsSeen.insert(window->objectName().isEmpty()
                                 ? QString::fromLatin1(window->metaObject()->className())
                                 : window->objectName());
        if (auto* files = qobject_cast<QFileDialog*>(window)) {
            // Qt's own file dialogs could save anywhere: they are cancelled.
            g_trail.add("cancel " + describe(files));
            files->reject();
            return;
        }
        const int roll = below(100);
        if (roll < 45)
            typeKey(window);
        else if (roll < 60)
            accessKey(window);
        else if (roll < 80)
            click(window, Qt::LeftButton, false);
        else if (roll < 86)
            click(window, Qt::LeftButton, true);
        else if (roll < 93)
            click(window, Qt::RightButton, false);
        else if (roll < 97)
            closeWindow();
        else
            wait();
    }

    void typeKey(QWidget* window)
    {
        QPointer<QWidget> target = keyTarget(window);
        static const Qt::Key specials[] = {
            Qt::Key_Escape, Qt::Key_Return,    Qt::Key_Enter, Qt::Key_Tab,    Qt::Key_Backtab,
            Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,
            Qt::Key_Right,  Qt::Key_Home,      Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown,
            Qt::Key_Space,  Qt::Key_F1,
        };
        // No slash or backslash: a name typed into a file dialog stays in its folder.
        static const QString printable
            = QStringLiteral("0123456789012345678901234567890123456789.,-+ $%\"abcdefxyzABCSTU");
        if (chance(45)) {
            const Qt::Key key = specials[below(int(std::size(specials)))];
            g_trail.add("key " + QKeySequence(key).toString().toStdString() + " to "
                        + describe(target));
            pressKey(target, key, QString(), {});
        } else if (chance(8)) {
            // Command keys: print, save, open.
            static const char letters[] = {'P', 'S', 'O'};
            const char letter = letters[below(int(std::size(letters)))];
            g_trail.add(std::string("key Ctrl+") + letter + " to " + describe(target));
            pressKey(target, Qt::Key(letter), QString(), Qt::ControlModifier);
        } else {
            const QChar c = printable.at(below(int(printable.size())));
            g_trail.add("type '" + QString(c).toStdString() + "' into " + describe(target));
            pressKey(target, Qt::Key(c.toUpper().unicode()), QString(c), {});
        }
    }

    // A key press and its release. The press may open a dialog, and the widget may be gone by
    // the time it returns: the release then goes nowhere.
    static void pressKey(QPointer<QWidget> target, Qt::Key key, const QString& text,
                         Qt::KeyboardModifiers modifiers)
    {
        if (!target)
            return;
        if (text.isEmpty())
            QTest::keyPress(target, key, modifiers);
        else
            QTest::keyPress(target, text.at(0).toLatin1(), modifiers);
        if (!target)
            return;
        if (text.isEmpty())
            QTest::keyRelease(target, key, modifiers);
        else
            QTest::keyRelease(target, text.at(0).toLatin1(), modifiers);
    }

    void accessKey(QWidget* window)
    {
        const QList<QChar> keys = accessKeysOf(window);
        QChar letter = QChar(u'a' + below(26));
        if (!keys.isEmpty() && chance(85))
            letter = keys.at(below(int(keys.size())));
        QPointer<QWidget> target = keyTarget(window);
        g_trail.add("key Alt+" + QString(letter).toStdString() + " in " + describe(window));
        pressKey(target, Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier);
    }

    void click(QWidget* window, Qt::MouseButton button, bool twice)
    {
        const QList<QWidget*> controls = controlsOf(window);
        QPointer<QWidget> target
            = controls.isEmpty() ? window : controls.at(below(int(controls.size())));
        const QPoint at(below(std::max(1, target->width())), below(std::max(1, target->height())));
        g_trail.add(std::string(twice                           ? "double-click"
                                    : button == Qt::RightButton ? "right-click"
                                                                : "click")
                    + " " + describe(target) + " at " + std::to_string(at.x()) + ","
                    + std::to_string(at.y()));
        QTest::mousePress(target, button, {}, at);
        if (target)
            QTest::mouseRelease(target, button, {}, at);
        // The window system gives the second click of a double click, and the context menu
        // of a right click, only to a control still shown: the first click may have hidden
        // its window for another (a button that opens a form), and a click on a hidden window
        // is one no user can make.
        if (twice && target && target->isVisible()) {
            QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(at),
                              QPointF(target->mapToGlobal(at)), button, button, {});
            QApplication::sendEvent(target, &press);
            if (target)
                QTest::mouseRelease(target, button, {}, at);
        }
        if (button == Qt::RightButton && target && target->isVisible()) {
            // A mouse event sent to a widget makes no context menu event; the window system
            // would send one after the right button's press.
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &menu);
        }
    }

    void closeWindow()
    {
        QList<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !qobject_cast<QMenu*>(w))
                windows.append(w);
        }
        if (windows.isEmpty())
            return;
        QPointer<QWidget> window = windows.at(below(int(windows.size())));
        g_trail.add("close " + describe(window));
        window->close();
    }

    void wait()
    {
        const int ms = 20 + below(180);
        g_trail.add("wait " + std::to_string(ms) + " ms");
        // A user who waits runs no event loop: the program's own loop goes on, and the steps
        // resume after the pause. A loop of the tool's own would be one the program never
        // runs: inside a context menu whose item was just chosen it would free the window
        // while the menu, which it owns, still runs.
        m_pauseUntil = Clock::now() + std::chrono::milliseconds(ms);
    }

    quint32 m_seed;
    QRandomGenerator m_random;
    Clock::time_point m_end;
    Clock::time_point m_pauseUntil;
    std::optional<Clock::time_point> m_leavingSince;
    bool m_quitNext = false;
    Clock::time_point m_lastEnd;
    long m_refusals = 0;
    QSet<QString> m_refusedBy;
    bool m_running = false;
    long m_generation = 0;
    long m_starts = 0;
    QSet<QString> m_windowsSeen;
};

// Opens nothing outside the program: links and the data folder stay closed.
class UrlSink : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl&) { }
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Random input over every window."));
    parser.addHelpOption();
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("The seed of the random actions."),
                                        QStringLiteral("N"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           QStringLiteral("How long to run (default 180)."),
                                           QStringLiteral("S"), QStringLiteral("180"));
    const QCommandLineOption echoOption(QStringLiteral("echo"),
                                        QStringLiteral("Print each action as it is done."));
    parser.addOption(seedOption);
    parser.addOption(secondsOption);
    parser.addOption(echoOption);
    parser.process(app);

    const quint32 seed = parser.isSet(seedOption) ? parser.value(seedOption).toUInt()
                                                  : QRandomGenerator::system()->generate();
    const int seconds = std::max(1, parser.value(secondsOption).toInt());
    std::fprintf(stderr, "random input: seed %llu, %d seconds\n",
                 static_cast<unsigned long long>(seed), seconds);
    std::fflush(stderr);
    g_trail.start(seed, parser.isSet(echoOption));
#ifdef TV_HAS_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(reportDeath);
#endif
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, onFatalSignal);

    UrlSink sink;
    const char* const schemes[] = {"file", "http", "https", "mailto"};
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink, "open");

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "random input: no temporary folder\n");
        return 2;
    }
    const QString home = folder.filePath(QStringLiteral("home"));
    const QString pdf = folder.filePath(QStringLiteral("pdf"));
    QDir().mkpath(home);
    QDir().mkpath(pdf);

    // A step that does not come back within a minute is a hang, also under the sanitizers.
    std::signal(SIGUSR1, printWhereItWaits);
    std::atomic<bool> finished{false};
    std::thread watchdog([&finished, program = pthread_self()] {
        while (!finished.load()) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (g_trail.sinceLastStep() > std::chrono::seconds(60)) {
                g_trail.print("hang: no step for 60 seconds", true);
                pthread_kill(program, SIGUSR1);
                std::this_thread::sleep_for(std::chrono::seconds(5));
                std::_Exit(3);
            }
        }
    });

    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    Driver driver(seed, end);
    const QStringList arguments = {QStringLiteral("tallyvane"), QStringLiteral("--home"), home,
                                   QStringLiteral("--print-to-pdf"), pdf};
    while (!driver.timeIsUp()) {
        // The current folder is the program's own; a new start finds it as the last one left it.
        driver.runProgram(arguments);
        g_trail.touch();
    }
    finished.store(true);
    watchdog.join();
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    driver.report();
    return 0;
}

#include "main.moc"
