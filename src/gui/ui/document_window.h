#pragma once

#include <QString>

namespace tv {

// A window that holds a document read from a file (the Fund Management Menu, the net worth
// statement). The main menu opens the window and hands it the file named on the command line
// or by the desktop.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;

    // Reads the file at path (absolute) into the window, as its own open command would after
    // the file dialog. A file that does not load gets the window's own message; false then.
    virtual bool openDocument(const QString& path) = 0;
};

} // namespace tv
