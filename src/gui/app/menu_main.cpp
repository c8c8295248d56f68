#include "gui/app/menu_main.h"

#include "domain/state/app_state.h"
#include "domain/state/personal_settings.h"
#include "domain/state/start_up.h"
#include "gui/app/bakgnd.h"
#include "gui/app/change_fnt.h"
#include "gui/app/help_window.h"
#include "gui/ui/captions.h"
#include "gui/ui/document_window.h"
#include "gui/ui/interaction.h"
#include "gui/ui/shared_key_behaviour.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace tv {

namespace {

// Opens the guide for an F1 that no control of its window took.
class GuideOnF1 : public QObject {
public:
    GuideOnF1(std::function<void()> openGuide, QObject* parent)
        : QObject(parent)
        , m_openGuide(std::move(openGuide))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key nobody took reaches its window last; a modal dialog keeps the guide away.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)
            && !QApplication::activeModalWidget()) {
            m_openGuide();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_openGuide;
};

} // namespace

MenuMain::MenuMain(AppState& state, Interaction& interaction, Backdrop& backdrop)
    : QWidget(&backdrop, Qt::Window)
    , m_state(state)
    , m_interaction(interaction)
    , m_backdrop(backdrop)
    , m_helpShelf(new HelpShelf(this))
    , m_title(new QLabel(QStringLiteral("Tallyvane Win3"), this))
    , m_myName(new QLabel(this))
    , m_manager(addButton(QStringLiteral("Manager"), QStringLiteral("&Investment Manager")))
    , m_netWorth(addButton(QStringLiteral("NetWorth"), QStringLiteral("&Net Worth")))
    , m_canadian(addButton(QStringLiteral("Canadian"), QStringLiteral("&Mortgages")))
    , m_loanPmt(addButton(QStringLiteral("LoanPmt"), QStringLiteral("&Payment on a Loan")))
    , m_savings(addButton(QStringLiteral("Savings"), QStringLiteral("Planning your &Savings")))
    , m_savingComp(addButton(QStringLiteral("SavingComp"), QStringLiteral("Sa&vings Comparisons")))
    , m_compound(
          addButton(QStringLiteral("Compound"), QStringLiteral("&Find Annual Compound Growth")))
    , m_retirement(
          addButton(QStringLiteral("Retirement"), QStringLiteral("Planning your &Retirement")))
    , m_howMuch(addButton(QStringLiteral("HowMuch"), QStringLiteral("Amount of &Capital Required")))
    , m_plan401K(addButton(QStringLiteral("Plan401K"), QStringLiteral("Planning your &401(k)")))
    , m_pTrFnt(addButton(QStringLiteral("PTrFnt"), QStringLiteral("Personali&ze Settings")))
    , m_howTo(addButton(QStringLiteral("HowTo"), QStringLiteral("&How to Use the Program")))
    , m_getrich(
          addButton(QStringLiteral("Getrich"), QStringLiteral("How to &Get Rich and Stay Rich")))
    , m_exitButten(addButton(QStringLiteral("ExitButten"), QStringLiteral("E&xit Tallyvane")))
{
    setObjectName(QStringLiteral("MenuMain"));
    setWindowTitle(QStringLiteral("Tallyvane Win3"));
    m_title->setObjectName(QStringLiteral("Title"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_myName->setObjectName(QStringLiteral("MyName"));
    keepWrittenText(*m_myName);
    m_myName->setAccessibleName(QStringLiteral("User name"));
    m_myName->setAlignment(Qt::AlignCenter);
    m_myName->setTextFormat(Qt::PlainText);
    m_myName->hide();

    // Two columns: the investment manager and calculators, then settings, help and exit.
    auto* buttons = new QGridLayout;
    QPushButton* const order[]
        = {m_manager,    m_netWorth, m_canadian, m_loanPmt, m_savings, m_savingComp, m_compound,
           m_retirement, m_howMuch,  m_plan401K, m_pTrFnt,  m_howTo,   m_getrich,    m_exitButten};
    int index = 0;
    for (QPushButton* button : order) {
        buttons->addWidget(button, index % 7, index / 7);
        ++index;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_myName);
    layout->addLayout(buttons);

    const auto opens = [this](QPushButton* button) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { openPartFor(button->objectName()); });
    };
    for (QPushButton* button : {m_manager, m_netWorth, m_canadian, m_loanPmt, m_savings,
                                m_savingComp, m_compound, m_retirement, m_howMuch, m_plan401K})
        opens(button);
    addCommandKey(*m_howTo, QKeySequence::HelpContents);
    // Ctrl+Q whatever the platform: not every one binds a key to quitting.
    addCommandKey(*m_exitButten, QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(m_pTrFnt, &QPushButton::clicked, this, &MenuMain::personalize);
    connect(m_howTo, &QPushButton::clicked, this, [this] { openHelp(HelpDocument::HowToUse); });
    connect(m_getrich, &QPushButton::clicked, this, [this] { openHelp(HelpDocument::GetRich); });
    connect(m_exitButten, &QPushButton::clicked, this, &MenuMain::exitRequested);

    m_backdrop.installEventFilter(this);
    // F1 in a window without a help command of its own opens the guide.
    qApp->installEventFilter(new GuideOnF1([this] { openHelp(HelpDocument::HowToUse); }, this));
}

QPushButton* MenuMain::addButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    return button;
}

void MenuMain::startUp()
{
    readPersonalSettings(settingsFilePath(m_state.homeDirectory), m_state.settings);
    updateMyName();
    m_backdrop.showMaximized();
    m_state.menu.FirstPaymentDate = m_interaction.today();
}

void MenuMain::setPartFactory(const QString& buttonName, PartFactory factory)
{
    m_factories.insert(buttonName, std::move(factory));
}

void MenuMain::setSpare(const QString& buttonName, Spare spare)
{
    for (auto& [name, builder] : m_spareBuilders) {
        if (name == buttonName) {
            builder = std::move(spare);
            delete m_spares.take(buttonName);
            return;
        }
    }
    m_spareBuilders.append({buttonName, std::move(spare)});
}

void MenuMain::keepSpares()
{
    m_keepSpares = true;
    buildSparesWhenIdle();
}

QWidget* MenuMain::spare(const QString& buttonName) const
{
    return m_spares.value(buttonName);
}

void MenuMain::buildSparesWhenIdle()
{
    if (!m_keepSpares || m_spareQueued)
        return;
    m_spareQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_spareQueued = false;
        buildNextSpare();
    });
}

void MenuMain::buildNextSpare()
{
    // Only while the menu waits: an open part is using the program's values. Its closing
    // starts the building again.
    if (m_openPart || !isVisible())
        return;
    for (const auto& [name, builder] : std::as_const(m_spareBuilders)) {
        if (m_spares.value(name) || !builder.build)
            continue;
        std::unique_ptr<QWidget> built = builder.build();
        if (!built)
            continue;
        QWidget* spare = built.release();
        // A window of the backdrop's from the start, as showPart makes it, hidden until opened.
        spare->setParent(&m_backdrop, spare->windowFlags() | Qt::Window);
        // Polished and laid out now, so that its opening finds its controls' sizes known.
        spare->ensurePolished();
        if (QLayout* layout = spare->layout())
            layout->activate();
        // Painted once off the screen: its opening, the first of its kind in a run too, then
        // finds the fonts, the style's pictures and the code it paints with ready.
        QImage offScreen(spare->size(), QImage::Format_ARGB32_Premultiplied);
        spare->render(&offScreen);
        m_spares.insert(name, spare);
        buildSparesWhenIdle();
        return;
    }
}

void MenuMain::dropSpares()
{
    for (QPointer<QWidget>& spare : m_spares)
        delete spare.data();
    m_spares.clear();
}

void MenuMain::setModeFor(const QString& buttonName, MenuValues& values)
{
    if (buttonName == u"Canadian")
        values.MortgageMode = MortgageMode::Mortgage;
    else if (buttonName == u"LoanPmt")
        values.MortgageMode = MortgageMode::PersonalLoan;
    else if (buttonName == u"Savings")
        values.SavingsMode = SavingsMode::Plan;
    else if (buttonName == u"SavingComp")
        values.SavingsMode = SavingsMode::Comparisons;
}

void MenuMain::openPartFor(const QString& buttonName)
{
    setModeFor(buttonName, m_state.menu);
    if (QWidget* spare = m_spares.take(buttonName)) {
        for (const auto& [name, builder] : std::as_const(m_spareBuilders)) {
            if (name == buttonName && builder.afresh)
                builder.afresh(*spare);
        }
        showPart(spare);
        return;
    }
    const auto found = m_factories.constFind(buttonName);
    if (found == m_factories.cend() || !*found)
        return;
    showPart((*found)().release());
}

void MenuMain::showPart(QWidget* part)
{
    if (!part)
        return;
    hide();
    // A spare is a window of the backdrop's already.
    if (part->parentWidget() != &m_backdrop || !part->isWindow())
        part->setParent(&m_backdrop, part->windowFlags() | Qt::Window);
    part->setAttribute(Qt::WA_DeleteOnClose);
    m_openPart = part;
    connect(part, &QObject::destroyed, this, &MenuMain::partGone);
    part->show();
}

void MenuMain::openDocument(DocumentKind kind, const QString& path)
{
    openPartFor(kind == DocumentKind::Portfolio ? m_manager->objectName()
                                                : m_netWorth->objectName());
    auto* window = dynamic_cast<DocumentWindow*>(m_openPart.data());
    if (window && !window->openDocument(path))
        m_openPart->close();
}

void MenuMain::partGone()
{
    show();
    buildSparesWhenIdle();
}

void MenuMain::personalize()
{
    hide();
    {
        ChangeFnt dialog(m_state, &m_backdrop);
        m_interaction.runModal(dialog);
    }
    updateMyName();
    // The spares show figures in the currency the dialog may have changed.
    dropSpares();
    show();
    buildSparesWhenIdle();
}

HelpWindow* MenuMain::helpWindow(HelpDocument document) const
{
    return document == HelpDocument::HowToUse ? m_howToWindow.data() : m_getrichWindow.data();
}

void MenuMain::prepareHelp(HelpDocument document)
{
    if (helpWindow(document) || m_helpShelf->holds(document))
        return;
    HelpWindow window(m_state, m_interaction, document, &m_backdrop, m_helpShelf);
    // The size it opens at, maximised, as the backdrop is; at any other the document is laid
    // out again then.
    const QScreen* screen = m_backdrop.screen();
    const bool maximised = m_backdrop.isVisible() && m_backdrop.isMaximized();
    window.paintOffScreen(maximised    ? m_backdrop.size()
                              : screen ? screen->availableGeometry().size()
                                       : window.size());
    // The window goes; its browser, read and laid out, stays on the shelf.
}

void MenuMain::openHelp(HelpDocument document)
{
    QPointer<HelpWindow>& window
        = document == HelpDocument::HowToUse ? m_howToWindow : m_getrichWindow;
    if (!window) {
        // A window of the backdrop's, like the parts, so it stays above it and goes with it.
        window = new HelpWindow(m_state, m_interaction, document, &m_backdrop, m_helpShelf);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->showMaximized();
    window->raise();
    window->activateWindow();
}

void MenuMain::updateMyName()
{
    const QString& name = m_state.settings.UserName;
    m_myName->setText(name);
    m_myName->setVisible(!name.isEmpty());
}

void MenuMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit exitRequested();
}

bool MenuMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_backdrop && event->type() == QEvent::Close) {
        // The open part decides first: its exit command may ask a question and stay open.
        if (m_openPart && !m_openPart->close()) {
            event->ignore();
            return true;
        }
        emit exitRequested();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tv
