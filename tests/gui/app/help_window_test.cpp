#include "gui/app/help_window.h"

#include "domain/state/app_state.h"
#include "gui/app/about_box.h"
#include "gui/app/bakgnd.h"
#include "gui/app/menu_main.h"
#include "support/scripted_interaction.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace tv {
namespace {

// The anchors a document defines, the links it holds and the pictures it shows.
struct DocumentWalk {
    QSet<QString> anchors;
    QList<QString> links;
    QList<QString> images;
    QString text;
};

DocumentWalk walk(const QTextDocument& document)
{
    DocumentWalk result;
    result.text = document.toPlainText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                result.anchors.insert(name);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                result.links.append(format.anchorHref());
            if (format.isImageFormat())
                result.images.append(format.toImageFormat().name());
        }
    }
    return result;
}

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_state.homeDirectory = m_home.path();
        m_menu.startUp();
        m_menu.show();
    }

    QPushButton* menuButton(const char* name)
    {
        auto* found = m_menu.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTemporaryDir m_home;
    AppState m_state;
    test::ScriptedInteraction m_ui;
    Backdrop m_backdrop;
    MenuMain m_menu{m_state, m_ui, m_backdrop};
};

TEST_F(HelpWindowTest, MenuButtonsOpenTheirDocumentsBesideTheMenu)
{
    const struct {
        const char* button;
        HelpDocument document;
        const char* title;
        const char* url;
    } cases[] = {
        {"HowTo", HelpDocument::HowToUse, "How to Use the Program", "qrc:/help/howto.html"},
        {"Getrich", HelpDocument::GetRich, "How to Get Rich and Stay Rich",
         "qrc:/help/getrich.html"},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(menuButton(c.button), Qt::LeftButton);
        QPointer<HelpWindow> window = m_menu.helpWindow(c.document);
        ASSERT_FALSE(window.isNull()) << c.button;
        EXPECT_TRUE(window->isVisible()) << c.button;
        EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized)) << c.button;
        EXPECT_FALSE(window->isModal()) << c.button;
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(window->browser()->source().toString(), c.url);
        EXPECT_TRUE(window->browser()->isReadOnly());
        // The document's own heading is its title: it was read, not left empty.
        EXPECT_TRUE(window->browser()->toPlainText().startsWith(c.title))
            << window->browser()->toPlainText().left(80).toStdString();
        EXPECT_TRUE(m_menu.isVisible()) << c.button;
        EXPECT_EQ(m_menu.openPart(), nullptr);

        // A second click brings the same window forward.
        QTest::mouseClick(menuButton(c.button), Qt::LeftButton);
        EXPECT_EQ(m_menu.helpWindow(c.document), window.data());
    }
    EXPECT_NE(m_menu.helpWindow(HelpDocument::HowToUse), m_menu.helpWindow(HelpDocument::GetRich));

    QPointer<HelpWindow> howTo = m_menu.helpWindow(HelpDocument::HowToUse);
    QTest::mouseClick(howTo->findChild<QPushButton*>(QStringLiteral("HelpClose")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return howTo.isNull(); }));
    EXPECT_EQ(m_menu.helpWindow(HelpDocument::HowToUse), nullptr);
    EXPECT_TRUE(m_menu.isVisible());
}

TEST_F(HelpWindowTest, EveryLinkOfBothDocumentsResolves)
{
    std::map<QString, DocumentWalk> walks;
    for (HelpDocument document : {HelpDocument::HowToUse, HelpDocument::GetRich}) {
        HelpWindow window(m_state, m_ui, document);
        walks[helpDocumentUrl(document).toString()] = walk(*window.browser()->document());
    }
    for (const auto& [url, found] : walks) {
        // A contents list with links between the sections, and every section reachable.
        EXPECT_GE(found.links.size(), 5) << url.toStdString();
        QSet<QString> linkedAnchors;
        for (const QString& link : found.links) {
            if (link == QLatin1String("about:tallyvane"))
                continue;
            const QUrl target = QUrl(url).resolved(QUrl(link));
            const QString document = target.adjusted(QUrl::RemoveFragment).toString();
            ASSERT_TRUE(walks.count(document))
                << url.toStdString() << ": link to another place: " << link.toStdString();
            if (target.hasFragment()) {
                EXPECT_TRUE(walks.at(document).anchors.contains(target.fragment()))
                    << url.toStdString() << ": no anchor for " << link.toStdString();
                if (document == url)
                    linkedAnchors.insert(target.fragment());
            }
        }
        for (const QString& anchor : found.anchors)
            EXPECT_TRUE(linkedAnchors.contains(anchor) || anchor == QLatin1String("top"))
                << url.toStdString() << ": section " << anchor.toStdString()
                << " is missing from the contents";
        for (const QString& image : found.images)
            EXPECT_TRUE(QFile::exists(QUrl(url).resolved(QUrl(image)).path().prepend(':')))
                << url.toStdString() << ": no picture " << image.toStdString();
    }
    // Each document leads to the other, and both to the About box.
    EXPECT_TRUE(walks.at("qrc:/help/howto.html").links.contains("about:tallyvane"));
    EXPECT_TRUE(walks.at("qrc:/help/getrich.html").links.contains("about:tallyvane"));
}

TEST_F(HelpWindowTest, LinksMoveInsideTheProgramOnly)
{
    HelpWindow window(m_state, m_ui, HelpDocument::HowToUse);
    const DocumentWalk found = walk(*window.browser()->document());
    QString sectionLink;
    for (const QString& link : found.links)
        if (link.startsWith('#')) {
            sectionLink = link;
            break;
        }
    ASSERT_FALSE(sectionLink.isEmpty());
    auto* back = window.findChild<QPushButton*>(QStringLiteral("HelpBack"));
    EXPECT_FALSE(back->isEnabled());

    window.followLink(QUrl(sectionLink));
    EXPECT_EQ(window.browser()->source().toString(), "qrc:/help/howto.html" + sectionLink);
    EXPECT_TRUE(back->isEnabled());

    // Nothing outside the program is opened from a help document.
    window.followLink(QUrl(QStringLiteral("https://example.org/")));
    window.followLink(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(window.browser()->source().toString(), "qrc:/help/howto.html" + sectionLink);

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(window.browser()->source().toString(), "qrc:/help/howto.html");

    EXPECT_EQ(m_ui.dialogsShown, 0);
    const auto closeAboutBox = [](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("AboutBox"));
        d.reject();
    };
    m_ui.dialogScripts = {closeAboutBox, closeAboutBox};
    window.followLink(QUrl(QStringLiteral("about:tallyvane")));
    EXPECT_EQ(m_ui.dialogsShown, 1);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("HelpAbout")), Qt::LeftButton);
    EXPECT_EQ(m_ui.dialogsShown, 2);
}

TEST_F(HelpWindowTest, TitleFollowsTheDocumentShown)
{
    QTest::mouseClick(menuButton("Getrich"), Qt::LeftButton);
    HelpWindow* window = m_menu.helpWindow(HelpDocument::GetRich);
    ASSERT_NE(window, nullptr);
    const QString primer = QStringLiteral("How to Get Rich and Stay Rich");
    const QString guide = QStringLiteral("How to Use the Program");
    EXPECT_EQ(window->windowTitle(), primer);

    window->followLink(QUrl(QStringLiteral("howto.html#savings")));
    EXPECT_EQ(window->browser()->source().toString(), "qrc:/help/howto.html#savings");
    EXPECT_EQ(window->windowTitle(), guide);
    window->followLink(QUrl(QStringLiteral("#mortgage")));
    EXPECT_EQ(window->windowTitle(), guide);

    auto* back = window->findChild<QPushButton*>(QStringLiteral("HelpBack"));
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(window->browser()->source().toString(), "qrc:/help/getrich.html");
    EXPECT_EQ(window->windowTitle(), primer);
}

// A document is read once in a run: a window opened again shows the same laid-out document,
// from its top and with no history, as a new window would.
TEST_F(HelpWindowTest, AWindowOpenedAgainShowsItsDocumentFromTheTop)
{
    struct Case {
        const char* button;
        HelpDocument document;
        const char* link;
        const char* top;
        const char* title;
    } const cases[] = {
        {"HowTo", HelpDocument::HowToUse, "#mortgage", "qrc:/help/howto.html",
         "How to Use the Program"},
        // Left in the other document: its own is read again.
        {"Getrich", HelpDocument::GetRich, "howto.html#savings", "qrc:/help/getrich.html",
         "How to Get Rich and Stay Rich"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QTest::mouseClick(menuButton(c.button), Qt::LeftButton);
        QPointer<HelpWindow> first = m_menu.helpWindow(c.document);
        ASSERT_FALSE(first.isNull());
        const QTextDocument* read = first->browser()->document();
        first->followLink(QUrl(QString::fromLatin1(c.link)));
        first->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));

        QTest::mouseClick(menuButton(c.button), Qt::LeftButton);
        HelpWindow* again = m_menu.helpWindow(c.document);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isVisible());
        EXPECT_EQ(again->browser()->parentWidget(), again);
        EXPECT_EQ(again->browser()->source().toString(), c.top);
        EXPECT_EQ(again->windowTitle(), c.title);
        EXPECT_TRUE(again->browser()->toPlainText().startsWith(c.title));
        EXPECT_EQ(again->browser()->verticalScrollBar()->value(), 0);
        EXPECT_FALSE(again->findChild<QPushButton*>(QStringLiteral("HelpBack"))->isEnabled());
        EXPECT_FALSE(again->findChild<QPushButton*>(QStringLiteral("HelpForward"))->isEnabled());
        if (c.document == HelpDocument::HowToUse) {
            EXPECT_EQ(again->browser()->document(), read);
        }
        again->close();
    }
}

// The headings a screen reader finds in a help text, as (name, reading) pairs in order.
std::vector<std::pair<QString, QAccessibleInterface*>> headingsOf(QAccessibleInterface& document)
{
    std::vector<std::pair<QString, QAccessibleInterface*>> found;
    for (int i = 0; i < document.childCount(); ++i)
        if (QAccessibleInterface* child = document.child(i);
            child && child->role() == QAccessible::Heading)
            found.emplace_back(child->text(QAccessible::Name), child);
    return found;
}

// How many headings (<h1> to <h6>) a help document's source holds.
qsizetype headingTags(const QString& resource)
{
    QFile file(resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
    return QString::fromUtf8(file.readAll()).count(QRegularExpression(QStringLiteral("<h[1-6]")));
}

// A screen reader reads the guide as a document, lists its headings and moves to one: the text
// scrolls there and the caret is at the heading's start.
TEST_F(HelpWindowTest, AScreenReaderMovesThroughTheGuideByItsHeadings)
{
    QAccessible::setActive(true);
    QTest::mouseClick(menuButton("HowTo"), Qt::LeftButton);
    HelpWindow* window = m_menu.helpWindow(HelpDocument::HowToUse);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTextBrowser* browser = window->browser();
    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(browser);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->role(), QAccessible::Document);
    EXPECT_EQ(document->text(QAccessible::Name), QStringLiteral("How to Use the Program"));
    QAccessibleTextInterface* text = document->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), browser->toPlainText());

    auto headings = headingsOf(*document);
    ASSERT_EQ(qsizetype(headings.size()), headingTags(QStringLiteral(":/help/howto.html")));
    EXPECT_EQ(headings.front().first, QStringLiteral("How to Use the Program"));
    const auto files = std::find_if(headings.begin(), headings.end(), [](const auto& heading) {
        return heading.first == QStringLiteral("10. Your files and where they live");
    });
    ASSERT_NE(files, headings.end());
    QAccessibleInterface* heading = files->second;
    EXPECT_EQ(heading->parent(), document);
    EXPECT_EQ(document->child(document->indexOfChild(heading)), heading);
    EXPECT_TRUE(heading->state().offscreen);
    ASSERT_NE(heading->actionInterface(), nullptr);
    heading->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(heading->state().offscreen);
    const QRect view(browser->viewport()->mapToGlobal(QPoint(0, 0)), browser->viewport()->size());
    EXPECT_TRUE(view.contains(heading->rect().topLeft()));
    const int caret = text->cursorPosition();
    EXPECT_EQ(text->text(caret, caret + int(files->first.size())), files->first);

    // Another document brings its own headings.
    window->followLink(QUrl(QStringLiteral("getrich.html")));
    headings = headingsOf(*document);
    EXPECT_EQ(qsizetype(headings.size()), headingTags(QStringLiteral(":/help/getrich.html")));
    ASSERT_FALSE(headings.empty());
    EXPECT_EQ(headings.front().first, QStringLiteral("How to Get Rich and Stay Rich"));
}

// The guide read and laid out while the menu waits: its first window shows it laid out
// already, as a window opened again does, from its top and with no history.
TEST_F(HelpWindowTest, APreparedGuideOpensLaidOutAsANewWindowWould)
{
    m_menu.prepareHelp(HelpDocument::HowToUse);
    EXPECT_EQ(m_menu.helpWindow(HelpDocument::HowToUse), nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<HelpWindow*>(window), nullptr);

    QTest::mouseClick(menuButton("HowTo"), Qt::LeftButton);
    HelpWindow* window = m_menu.helpWindow(HelpDocument::HowToUse);
    ASSERT_NE(window, nullptr);
    QTextBrowser* browser = window->browser();
    EXPECT_GT(browser->document()->documentLayout()->documentSize().height(), 0);
    EXPECT_EQ(browser->parentWidget(), window);
    EXPECT_EQ(browser->source().toString(), "qrc:/help/howto.html");
    EXPECT_EQ(window->windowTitle(), "How to Use the Program");
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_EQ(browser->textCursor().position(), 0);
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("HelpBack"))->isEnabled());
    const QTextDocument* shown = browser->document();

    // Once it is open, preparing it again leaves the open window as it is.
    window->followLink(QUrl(QStringLiteral("#mortgage")));
    m_menu.prepareHelp(HelpDocument::HowToUse);
    EXPECT_EQ(m_menu.helpWindow(HelpDocument::HowToUse), window);
    EXPECT_EQ(window->browser()->document(), shown);
    EXPECT_EQ(window->browser()->source().toString(), "qrc:/help/howto.html#mortgage");
    window->close();
}

// A picture of a document as it is laid out: its own size and the box it takes in the text.
struct PictureLaidOut {
    QString name;
    QSize own;
    QRectF box;
};

std::vector<PictureLaidOut> picturesLaidOut(const QTextBrowser& browser)
{
    std::vector<PictureLaidOut> found;
    const QTextDocument& document = *browser.document();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Asking for a block's box lays the document out up to it.
        const QRectF blockBox = layout->blockBoundingRect(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            const int at = fragment.position() - block.position();
            const QTextLine line = block.layout()->lineForTextPosition(at);
            const qreal left = line.cursorToX(at);
            const qreal right = line.cursorToX(at + 1);
            const QUrl url = browser.source().resolved(QUrl(name));
            found.push_back({name, QImage(QLatin1Char(':') + url.path()).size(),
                             QRectF(blockBox.left() + left, blockBox.top() + line.y(), right - left,
                                    line.ascent())});
        }
    }
    return found;
}

// At any width the guide's pictures fit the text: a wide one is narrowed to it with its
// height in proportion, a narrow one keeps its size, and nothing needs a horizontal scroll bar.
// A window resized fits them again.
TEST_F(HelpWindowTest, PicturesFitTheWidthOfTheTextAndNeverGrow)
{
    HelpWindow window(m_state, m_ui, HelpDocument::HowToUse);
    QTextBrowser* browser = window.browser();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int widest = 0;
    // Narrow, as wide as the widest picture, narrow again.
    for (const int width : {640, 1400, 700}) {
        SCOPED_TRACE(width);
        window.resize(width, 600);
        QTest::qWait(20);
        const int column = browser->viewport()->width();
        const qreal text = column - 2 * browser->document()->documentMargin();
        const std::vector<PictureLaidOut> pictures = picturesLaidOut(*browser);
        ASSERT_EQ(qsizetype(pictures.size()), walk(*browser->document()).images.size());
        for (const PictureLaidOut& p : pictures) {
            SCOPED_TRACE(p.name.toStdString());
            ASSERT_FALSE(p.own.isEmpty());
            widest = std::max(widest, p.own.width());
            EXPECT_LE(p.box.right(), column);
            EXPECT_NEAR(p.box.width(), std::min<qreal>(p.own.width(), std::floor(text)), 0.5);
            EXPECT_NEAR(p.box.height(), p.box.width() * p.own.height() / p.own.width(), 1.0);
        }
        EXPECT_LE(browser->document()->documentLayout()->documentSize().width(), column);
        // Once the text is laid out at the new width (a moment after a window narrows, Qt's
        // scroll bar keeps the width the text had before).
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return browser->horizontalScrollBar()->maximum() == 0; }, 2000))
            << browser->horizontalScrollBar()->maximum();
        EXPECT_FALSE(browser->horizontalScrollBar()->isVisible());
    }
    // The guide holds pictures wider than the narrow windows, and the wide one shows them whole.
    EXPECT_GT(widest, 700);
    EXPECT_LT(widest, 1400 - 60);
}

// A picture fitted to a quarter of its width on a screen of twice the pixels is scaled to the
// screen's pixels, not to the text's: its stripes two pixels wide come out one device pixel wide,
// black and white, where a copy scaled to the text's width and stretched would show grey.
TEST_F(HelpWindowTest, AFittedPictureIsSharpOnAScreenOfTwiceThePixels)
{
    QImage stripes(800, 40, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x / 2 % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QString file = m_home.filePath(QStringLiteral("stripes.png"));
    ASSERT_TRUE(stripes.save(file));

    HelpBrowser browser;
    browser.setHtml(
        QStringLiteral("<p><img src=\"%1\"></p>").arg(QUrl::fromLocalFile(file).toString()));
    QTextDocument& document = *browser.document();
    document.setDocumentMargin(0);
    document.setTextWidth(200);
    const std::vector<PictureLaidOut> pictures = picturesLaidOut(browser);
    ASSERT_EQ(pictures.size(), 1u);
    const QRectF box = pictures.front().box;
    EXPECT_EQ(box.width(), 200);

    QImage screen(QSize(200, 40) * 2, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2);
    screen.fill(Qt::red);
    {
        QPainter painter(&screen);
        document.drawContents(&painter);
    }
    const int row = int((box.top() + box.height() / 2) * 2);
    QString greys;
    for (int x = 0; x < 400; ++x) {
        const int level = qGray(screen.pixel(x, row));
        const int expected = x % 2 ? 255 : 0;
        if (std::abs(level - expected) > 16)
            greys += QStringLiteral("%1:%2 ").arg(x).arg(level);
    }
    EXPECT_TRUE(greys.isEmpty()) << greys.toStdString();
}

TEST(AboutBoxTest, ShowsTheFactsAndOpensTheDataDirectory)
{
    test::ScriptedInteraction ui;
    QList<QUrl> opened;
    bool opens = true;
    const ProgramFacts facts = programFacts(QStringLiteral("/tmp/tallyvane home"));
    AboutBox about(facts, ui, nullptr, [&](const QUrl& url) {
        opened.append(url);
        return opens;
    });
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("ProgramName"))->text(),
              "Tallyvane " + programVersion());
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("DataDirectory"))->text(),
              "/tmp/tallyvane home");
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("Licence"))
                    ->text()
                    .startsWith("Licence: GNU General Public License, version 3 or later"));

    auto* open = about.findChild<QPushButton*>(QStringLiteral("OpenDataDirectory"));
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("file:///tmp/tallyvane%20home")));
    EXPECT_TRUE(ui.messages.isEmpty());

    // A desktop without a file manager is told so, and the box stays usable.
    opens = false;
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.front().text, "No file manager could open /tmp/tallyvane home.");

    about.show();
    QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("AboutOK")), Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
} // namespace tv
