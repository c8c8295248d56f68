#include "gui/app/help_window.h"

#include "domain/state/app_state.h"
#include "domain/state/start_up.h"
#include "gui/app/about_box.h"
#include "gui/ui/accessibility.h"
#include "gui/ui/interaction.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextObjectInterface>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

// The help documents are compiled into tv_gui, a static library, where nothing refers to
// their resources: they are registered by hand before the first document is shown.
static void registerHelpResources()
{
    Q_INIT_RESOURCE(help);
}

namespace tv {

QUrl helpDocumentUrl(HelpDocument document)
{
    return QUrl(document == HelpDocument::HowToUse ? QStringLiteral("qrc:/help/howto.html")
                                                   : QStringLiteral("qrc:/help/getrich.html"));
}

QString helpDocumentTitle(HelpDocument document)
{
    return document == HelpDocument::HowToUse ? QStringLiteral("How to Use the Program")
                                              : QStringLiteral("How to Get Rich and Stay Rich");
}

namespace {

// Lays out and paints the pictures of a help document as Qt's own image handler does (the size
// the document gives, else the picture's own, scaled from 96 dpi to the screen's), but takes a
// picture's own size from its file's header, so that laying a document out decodes no
// picture: each is decoded when it is first painted, and kept with the document. A picture wider
// than the text column it stands in is fitted to the column's width, its height in proportion,
// so the guide never needs a horizontal scroll bar; a narrower one keeps its size. The column is
// read as the text is laid out, so a window resized to another width fits its pictures again in
// the one layout the text needs at that width.
class HelpPictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* doc, int position, const QTextFormat& format) override
    {
        const QTextImageFormat picture = format.toImageFormat();
        QSizeF size = ownSize(*doc, picture);
        const bool hasWidth = picture.hasProperty(QTextFormat::ImageWidth);
        const bool hasHeight = picture.hasProperty(QTextFormat::ImageHeight);
        if (hasWidth && hasHeight)
            size = QSizeF(qRound(picture.width()), qRound(picture.height()));
        else if (hasWidth && size.width() > 0)
            size = QSizeF(qRound(picture.width()),
                          qRound(picture.width() * size.height() / size.width()));
        else if (hasHeight && size.height() > 0)
            size = QSizeF(qRound(picture.height() * size.width() / size.height()),
                          qRound(picture.height()));
        if (const QPaintDevice* device = doc->documentLayout()->paintDevice())
            size *= qreal(device->logicalDpiY()) / kBaseDpi;
        return fitted(size, columnWidth(*doc, position));
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                    const QTextFormat& format) override
    {
        const QString name = format.toImageFormat().name();
        const QVariant shown = doc->resource(QTextDocument::ImageResource, QUrl(name));
        const QPixmap own = shown.userType() == QMetaType::QImage
            ? QPixmap::fromImage(qvariant_cast<QImage>(shown))
            : qvariant_cast<QPixmap>(shown);
        if (own.isNull())
            return;
        // A picture shown smaller than its own pixels is drawn from a copy scaled smoothly to
        // the pixels it covers on the device, made once for each size it is shown at: it stays
        // sharp on a screen of any pixel ratio, and painting it costs no scaling.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize pixels = (rect.size() * ratio).toSize();
        if (pixels.isEmpty() || pixels.width() >= own.width()) {
            painter->drawPixmap(rect, own, QRectF(own.rect()));
            return;
        }
        QPixmap& copy = m_fitted[name];
        if (copy.size() != pixels)
            copy = own.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        copy.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, copy, QRectF(copy.rect()));
    }

private:
    static constexpr qreal kBaseDpi = 96.0;

    static QSizeF fitted(const QSizeF& size, qreal column)
    {
        if (column <= 0 || size.width() <= column)
            return size;
        const qreal width = std::floor(column);
        return QSizeF(width, qRound(size.height() * width / size.width()));
    }

    // The width of the text column of the paragraph at position: the page inside the
    // document's margins, less the paragraph's own margins and indents. None while the document
    // has no width yet.
    static qreal columnWidth(const QTextDocument& doc, int position)
    {
        const qreal page = doc.pageSize().width();
        if (page <= 0)
            return 0;
        const QTextFrameFormat root = doc.rootFrame()->frameFormat();
        const QTextBlock block = doc.findBlock(position);
        const QTextBlockFormat paragraph = block.blockFormat();
        qreal indents = paragraph.indent();
        if (const QTextList* list = block.textList())
            indents += list->format().indent();
        return page - root.leftMargin() - root.rightMargin() - 2 * (root.border() + root.padding())
            - paragraph.leftMargin() - paragraph.rightMargin() - indents * doc.indentWidth()
            - std::max<qreal>(0, paragraph.textIndent());
    }

    QSizeF ownSize(const QTextDocument& doc, const QTextImageFormat& picture)
    {
        const QUrl url = doc.baseUrl().resolved(QUrl(picture.name()));
        const auto known = m_sizes.constFind(url);
        if (known != m_sizes.cend())
            return *known;
        const QString file = url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path()
                                                                  : url.toLocalFile();
        const QSize size = QImageReader(file).size();
        return *m_sizes.insert(url, size.isValid() ? QSizeF(size) : QSizeF());
    }

    QHash<QUrl, QSizeF> m_sizes;
    QHash<QString, QPixmap> m_fitted; // by picture name, at the pixels it was last painted at
};

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    document()->documentLayout()->registerHandler(QTextFormat::ImageObject, new HelpPictures(this));
    readAsDocument(*this);
}

bool HelpBrowser::laidOutAtWidth() const
{
    return qRound(document()->pageSize().width()) == viewport()->width();
}

void HelpBrowser::resizeEvent(QResizeEvent* event)
{
    // The width a window has before it is on the screen is not the one it shows at once it is
    // maximised, and a kept document is laid out already at the width it shows at: neither is
    // laid out here. The text is laid out at the width it shows at before it is painted.
    const QWindow* shownIn = window()->windowHandle();
    if (!shownIn || !shownIn->isExposed() || laidOutAtWidth()) {
        QResizeEvent sameWidth(event->size(),
                               QSize(event->size().width(), event->oldSize().height()));
        QTextBrowser::resizeEvent(&sameWidth);
        return;
    }
    QTextBrowser::resizeEvent(event);
}

void HelpBrowser::paintEvent(QPaintEvent* event)
{
    if (!laidOutAtWidth()) {
        const QSize size = viewport()->size();
        QResizeEvent otherWidth(size, QSize(-1, size.height()));
        QTextBrowser::resizeEvent(&otherWidth);
    }
    QTextBrowser::paintEvent(event);
}

HelpShelf::~HelpShelf() = default;

void HelpShelf::keep(HelpDocument document, std::unique_ptr<HelpBrowser> browser)
{
    browser->hide();
    browser->setParent(nullptr);
    m_kept[document] = std::move(browser);
}

std::unique_ptr<HelpBrowser> HelpShelf::take(HelpDocument document)
{
    const auto found = m_kept.find(document);
    if (found == m_kept.end())
        return nullptr;
    std::unique_ptr<HelpBrowser> browser = std::move(found->second);
    m_kept.erase(found);
    return browser;
}

HelpWindow::HelpWindow(AppState& state, Interaction& interaction, HelpDocument document,
                       QWidget* parent, HelpShelf* shelf)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_interaction(interaction)
    , m_document(document)
    , m_shelf(shelf)
    , m_browser(nullptr)
    , m_back(new QPushButton(QStringLiteral("&Back"), this))
    , m_forward(new QPushButton(QStringLiteral("&Forward"), this))
    , m_contents(new QPushButton(QStringLiteral("&Contents"), this))
    , m_about(new QPushButton(QStringLiteral("&About Tallyvane"), this))
    , m_close(new QPushButton(QStringLiteral("C&lose"), this))
{
    static const bool registered = (registerHelpResources(), true);
    (void)registered;
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(helpDocumentTitle(document));
    std::unique_ptr<HelpBrowser> kept = shelf ? shelf->take(document) : nullptr;
    const bool read = kept != nullptr;
    if (kept) {
        m_browser = kept.release();
        m_browser->setParent(this);
        m_browser->show();
    } else {
        m_browser = new HelpBrowser(this);
        m_browser->setObjectName(QStringLiteral("HelpText"));
        m_browser->setReadOnly(true);
        // Links are followed here: inside the program's resources, or to the About box.
        m_browser->setOpenLinks(false);
        m_browser->setOpenExternalLinks(false);
    }
    m_back->setObjectName(QStringLiteral("HelpBack"));
    m_forward->setObjectName(QStringLiteral("HelpForward"));
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_about->setObjectName(QStringLiteral("HelpAbout"));
    m_close->setObjectName(QStringLiteral("HelpClose"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_back, m_forward, m_contents, m_about})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    m_browser->setAccessibleName(windowTitle());

    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::showTitleOfPage);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, this,
            [this] { m_browser->setSource(helpDocumentUrl(m_document)); });
    connect(m_about, &QPushButton::clicked, this, &HelpWindow::showAbout);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // A kept browser shows its document again from the top (read again only if a link had led
    // it into the other document), with no way back to where it was.
    m_browser->setSource(helpDocumentUrl(document));
    if (read) {
        m_browser->setTextCursor(QTextCursor(m_browser->document()));
        m_browser->clearHistory();
    }
    resize(900, 700);
}

HelpWindow::~HelpWindow()
{
    if (m_shelf)
        m_shelf->keep(m_document, std::unique_ptr<HelpBrowser>(m_browser));
}

void HelpWindow::paintOffScreen(const QSize& size)
{
    resize(size);
    // A hidden browser shows no scroll bar before it has laid its document out, and would lay
    // it out at the width without one: the room for one is kept while it is laid out here, and
    // stays if the document needs it.
    const Qt::ScrollBarPolicy policy = m_browser->verticalScrollBarPolicy();
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QImage offScreen(this->size(), QImage::Format_ARGB32_Premultiplied);
    render(&offScreen);
    m_browser->setVerticalScrollBarPolicy(policy);
}

void HelpWindow::showTitleOfPage()
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? helpDocumentTitle(m_document) : title);
    // A screen reader names the document it reads by its title.
    m_browser->setAccessibleName(windowTitle());
}

void HelpWindow::followLink(const QUrl& link)
{
    if (link.scheme() == QLatin1String("about")) {
        showAbout();
        return;
    }
    const QUrl target = m_browser->source().resolved(link);
    if (target.scheme() != QLatin1String("qrc"))
        return;
    m_browser->setSource(target);
}

void HelpWindow::showAbout()
{
    AboutBox about(programFacts(m_state.homeDirectory), m_interaction, this);
    m_interaction.runModal(about);
}

} // namespace tv

#include "help_window.moc"
