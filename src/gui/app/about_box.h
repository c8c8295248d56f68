#pragma once

#include "domain/state/start_up.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace tv {

class Interaction;

// The About box: the program's name and version, the program's directory in use with a
// button that opens it in the file manager, and the licence. Shown through the seam.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    // Opens a URL outside the program; QDesktopServices::openUrl unless a test says otherwise.
    using UrlOpener = std::function<bool(const QUrl&)>;

    AboutBox(const ProgramFacts& facts, Interaction& interaction, QWidget* parent = nullptr,
             UrlOpener openUrl = {});

private:
    void openDataDirectory();

    ProgramFacts m_facts;
    Interaction& m_interaction;
    UrlOpener m_openUrl;
    QLabel* m_name;
    QLabel* m_directory;
    QLabel* m_licence;
    QPushButton* m_openDirectory;
    QPushButton* m_ok;
};

} // namespace tv
