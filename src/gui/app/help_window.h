#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace tv {

struct AppState;
class Interaction;

// The two help documents, HTML resources of the program.
enum class HelpDocument { HowToUse, GetRich };

// The resource a document is read from, "qrc:/help/howto.html" for example.
QUrl helpDocumentUrl(HelpDocument document);
// The window caption of a document, its main-menu button's caption without the "&".
QString helpDocumentTitle(HelpDocument document);

// The help window: a read-only browser of one help document, opened maximised and modeless
// by the main menu's HowTo and Getrich buttons, which stays open beside the menu and the
// parts. Links inside the documents move within them; the link "about:tallyvane" and the
// About button open the About box. Nothing outside the program is started.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(AppState& state, Interaction& interaction, HelpDocument document,
               QWidget* parent = nullptr);

    HelpDocument document() const { return m_document; }
    QTextBrowser* browser() const { return m_browser; }

    // Follows a link as a click on it does.
    void followLink(const QUrl& link);
    void showAbout();

private:
    AppState& m_state;
    Interaction& m_interaction;
    HelpDocument m_document;
    QTextBrowser* m_browser;
    QPushButton* m_back;
    QPushButton* m_forward;
    QPushButton* m_contents;
    QPushButton* m_about;
    QPushButton* m_close;
};

} // namespace tv
