#pragma once

#include "domain/state/app_state.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace tv {

class Backdrop;
struct StartOptions;
class MenuMain;
class QtInteraction;
class QtPrinterBackend;

// The application object: reads the command line, prepares the program's directory, owns the
// shared state, the printer, the interaction seam, the backdrop and the main menu, and starts
// the program on its main menu. A QApplication must exist first.
class Application {
public:
    explicit Application(const QStringList& arguments);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Set when the program must end before its windows open (--help, --version, a bad
    // command line): the code to return from main().
    std::optional<int> exitCode() const { return m_exitCode; }

private:
    void start(const QString& homeDirectory, const StartOptions& options);

    std::optional<int> m_exitCode;
    AppState m_state;
    std::unique_ptr<QtPrinterBackend> m_printer;
    std::unique_ptr<QtInteraction> m_interaction;
    // The menu is a window of the backdrop's; declared after it so that it goes first.
    std::unique_ptr<Backdrop> m_backdrop;
    std::unique_ptr<MenuMain> m_menu;
};

} // namespace tv
