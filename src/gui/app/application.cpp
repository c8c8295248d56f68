#include "gui/app/application.h"

#include "domain/portfolio/portfolio_file.h"
#include "domain/state/start_up.h"
#include "gui/app/bakgnd.h"
#include "gui/app/menu_main.h"
#include "gui/app/part_registry.h"
#include "gui/ui/accessibility.h"
#include "gui/ui/captions.h"
#include "gui/ui/qt_interaction.h"
#include "gui/ui/qt_printer_backend.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/window_close_guard.h"
#include "gui/ui/window_placement.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

namespace tv {

Application::Application(const QStringList& arguments)
{
    nameTheProgram();
    // Desktops match the windows to the installed desktop file (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tallyvane.Tallyvane"));
    // No display name: the window system would append it to every caption and message title.

    const CommandLine commandLine = parseCommandLine(arguments);
    if (commandLine.exitCode) {
        printCommandLineOutput(commandLine);
        m_exitCode = commandLine.exitCode;
        return;
    }
    start(resolveHomeDirectory(commandLine.options.homeDirectory,
                               qEnvironmentVariable("TALLYVANE_HOME")),
          commandLine.options);
}

Application::~Application()
{
    // The windows' sizes are remembered in the state, which goes with this object.
    if (m_menu)
        installWindowPlacement()->rememberSizesIn(nullptr);
}

void Application::start(const QString& homeDirectory, const StartOptions& options)
{
    const QString& printToPdfDirectory = options.printToPdfDirectory;
    prepareHomeDirectory(homeDirectory);
    m_state.homeDirectory = homeDirectory;
    m_state.printToPdfDirectory = printToPdfDirectory;
    m_state.desktop = DesktopSettings(DesktopSettings::defaultDirectory());

    installSharedKeyBehaviour();
    installWindowCloseGuard();
    installWindowPlacement()->rememberSizesIn(&m_state.desktop);
    installCaptionRule();
    installAccessibility();
    m_printer = std::make_unique<QtPrinterBackend>(printToPdfDirectory);
    m_interaction = std::make_unique<QtInteraction>(*m_printer);
    m_backdrop = std::make_unique<Backdrop>();
    m_printer->setDialogParent(m_backdrop.get());
    m_menu = std::make_unique<MenuMain>(m_state, *m_interaction, *m_backdrop);
    registerParts(*m_menu, m_state, *m_interaction);

    // The program ends only through the main menu (its exit button, or closing it or the
    // backdrop), never because its last visible window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(m_menu.get(), &MenuMain::exitRequested, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    m_menu->startUp();
    m_menu->show();
    // After the warm-up, the calculators are kept built ahead for their next opening.
    warmUpWhenIdle(*m_menu, [menu = m_menu.get()] { menu->keepSpares(); });

    // The samples are not needed to show the menu: they are copied once it is on the screen.
    // The bundled portfolio sample is written month first; it is copied in the user's own
    // date format so that it sorts and shows correctly.
    QTimer::singleShot(0, m_menu.get(), [this, homeDirectory] {
        const ShortDate sampleDates(QLocale(QLocale::English, QLocale::UnitedStates));
        copyMissingSamples(homeDirectory, QStringLiteral(":/samples"),
                           [&](const QString& fileName, const QByteArray& bytes) {
                               if (!fileName.endsWith(QLatin1String(".KXS"), Qt::CaseInsensitive))
                                   return bytes;
                               return portfolioBytesRedated(bytes, sampleDates, m_state.dates);
                           });
    });
    // A file named on the command line (or by the desktop) opens once the menu is up, in
    // the part that holds its kind.
    if (!options.documentPath.isEmpty()) {
        QTimer::singleShot(0, m_menu.get(), [this, options] {
            m_menu->openDocument(options.documentKind, options.documentPath);
        });
    }
}

} // namespace tv
