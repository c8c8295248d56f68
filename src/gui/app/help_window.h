#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <map>
#include <memory>

class QPushButton;

namespace tv {

struct AppState;
class Interaction;

// The two help documents, HTML resources of the program.
enum class HelpDocument { HowToUse, GetRich };

// The resource a document is read from, "qrc:/help/howto.html" for example.
QUrl helpDocumentUrl(HelpDocument document);
// The window caption of a document, its main-menu button's caption without the "&".
QString helpDocumentTitle(HelpDocument document);

// The browser of a help window. A document's pictures are sized from their files' headers,
// so it is laid out without decoding a picture; each picture is decoded when it is first
// painted, and kept with the document. A picture wider than the text is shown at the text's
// width, so no width of the window needs a horizontal scroll bar. The text is laid out once at
// the width it is shown at, not at each size a window passes through while it opens.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool laidOutAtWidth() const;
};

// Keeps the browser of a closed help window, with its document read and laid out, until the
// window of the same document opens again: a document is read and laid out once in a run,
// however often its window is opened.
class HelpShelf : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HelpShelf() override;
    void keep(HelpDocument document, std::unique_ptr<HelpBrowser> browser);
    // The browser kept for document, or null.
    std::unique_ptr<HelpBrowser> take(HelpDocument document);
    bool holds(HelpDocument document) const { return m_kept.count(document) > 0; }

private:
    std::map<HelpDocument, std::unique_ptr<HelpBrowser>> m_kept;
};

// The help window: a read-only browser of one help document, opened maximised and modeless
// by the main menu's HowTo and Getrich buttons, which stays open beside the menu and the
// parts. Links inside the documents move within them; the link "about:tallyvane" and the
// About button open the About box. Nothing outside the program is started. The window's title
// is the title of the document it shows, also after a link into the other document.
//
// Given a shelf, the window takes the browser the shelf keeps for its document, shown from its
// top with no history as a new one would be, and gives its browser back to the shelf when it
// goes.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(AppState& state, Interaction& interaction, HelpDocument document,
               QWidget* parent = nullptr, HelpShelf* shelf = nullptr);
    ~HelpWindow() override;

    HelpDocument document() const { return m_document; }
    QTextBrowser* browser() const { return m_browser; }

    // Lays the document out and paints its first screen at size, off the screen, as the window
    // shows it at that size: beside the scroll bar a long document has.
    void paintOffScreen(const QSize& size);

    // Follows a link as a click on it does.
    void followLink(const QUrl& link);
    void showAbout();

private:
    void showTitleOfPage();

    AppState& m_state;
    Interaction& m_interaction;
    HelpDocument m_document;
    QPointer<HelpShelf> m_shelf;
    HelpBrowser* m_browser;
    QPushButton* m_back;
    QPushButton* m_forward;
    QPushButton* m_contents;
    QPushButton* m_about;
    QPushButton* m_close;
};

} // namespace tv
