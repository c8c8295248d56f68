#include "gui/app/help_window.h"

#include "domain/state/app_state.h"
#include "domain/state/start_up.h"
#include "gui/app/about_box.h"
#include "gui/ui/interaction.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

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

HelpWindow::HelpWindow(AppState& state, Interaction& interaction, HelpDocument document,
                       QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_interaction(interaction)
    , m_document(document)
    , m_browser(new QTextBrowser(this))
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
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setReadOnly(true);
    // Links are followed here: inside the program's resources, or to the About box.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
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

    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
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

    m_browser->setSource(helpDocumentUrl(document));
    resize(900, 700);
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
