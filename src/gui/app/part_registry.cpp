#include "gui/app/part_registry.h"

#include "domain/state/app_state.h"
#include "gui/app/help_window.h"
#include "gui/app/menu_main.h"
#include "gui/calculators/capital_reqd_calc.h"
#include "gui/calculators/find_compound_calc.h"
#include "gui/calculators/plan401k_calc.h"
#include "gui/calculators/retire_calc.h"
#include "gui/calculators/savings_calc.h"
#include "gui/loans/mortgage_calc.h"
#include "gui/networth/net_worth_calc.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/ui/interaction.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace tv {

void registerParts([[maybe_unused]] MenuMain& menu, [[maybe_unused]] AppState& state,
                   [[maybe_unused]] Interaction& interaction)
{
    // One line per part, for example:
    //   menu.setPartFactory(QStringLiteral("Manager"),
    //                       [&] { return std::make_unique<FundMenu>(state, interaction); });
    // Buttons whose part is not registered here do nothing yet.
    menu.setPartFactory(QStringLiteral("Manager"), [&state, &interaction] {
        return std::make_unique<FundMenu>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("NetWorth"), [&state, &interaction] {
        return std::make_unique<NetWorthCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("Savings"), [&state, &interaction] {
        return std::make_unique<SavingsCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("SavingComp"), [&state, &interaction] {
        return std::make_unique<SavingsCalc>(state, interaction);
    });
    // The menu sets MortgageMode before it opens the form.
    menu.setPartFactory(QStringLiteral("Canadian"), [&state, &interaction] {
        return std::make_unique<MortgageCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("LoanPmt"), [&state, &interaction] {
        return std::make_unique<MortgageCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("HowMuch"), [&state, &interaction] {
        return std::make_unique<CapitalReqdCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("Plan401K"), [&state, &interaction] {
        return std::make_unique<Plan401KCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("Retirement"), [&state, &interaction] {
        return std::make_unique<RetireCalc>(state, interaction);
    });
    menu.setPartFactory(QStringLiteral("Compound"), [&state, &interaction] {
        return std::make_unique<FindCompoundCalc>(state, interaction);
    });
    registerSpares(menu, state, interaction);
}

namespace {

// What a calculator's constructor writes and reads of the program's values, kept across
// building a spare so that the building leaves them as they were.
class ValuesKept {
public:
    explicit ValuesKept(AppState& state)
        : m_state(state)
        , m_menu(state.menu)
        , m_calc(state.calc)
        , m_mortgage(state.mortgage)
    {
    }
    ~ValuesKept()
    {
        m_state.menu = m_menu;
        m_state.calc = m_calc;
        m_state.mortgage = m_mortgage;
    }
    ValuesKept(const ValuesKept&) = delete;
    ValuesKept& operator=(const ValuesKept&) = delete;

private:
    AppState& m_state;
    MenuValues m_menu;
    CalculatorValues m_calc;
    MortgageOptions m_mortgage;
};

// Keeps a spare Part for the button named buttonName, built with the mode the button sets.
template <typename Part>
void keepSpare(MenuMain& menu, AppState& state, Interaction& interaction, const QString& buttonName)
{
    menu.setSpare(buttonName,
                  {[&state, &interaction, buttonName] {
                       const ValuesKept kept(state);
                       MenuMain::setModeFor(buttonName, state.menu);
                       return std::unique_ptr<QWidget>(std::make_unique<Part>(state, interaction));
                   },
                   [](QWidget& spare) { static_cast<CalculatorForm&>(spare).openAfresh(); }});
}

// Prepares the guide once the menu has painted and the event loop is about to wait: the menu is
// on the screen, sent to the window system, first. Nothing is prepared once a part is open.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(MenuMain& menu, std::function<void()> finished)
        : QObject(&menu)
        , m_menu(&menu)
        , m_finished(std::move(finished))
    {
        menu.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is asked first: while the menu is being destroyed it is no longer a MenuMain,
        // and the pointer to it may not be read as one.
        if (event->type() == QEvent::Paint && watched == m_menu) {
            m_menu->removeEventFilter(this);
            connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                m_menu,
                [menu = m_menu, finished = m_finished] {
                    QTimer::singleShot(0, menu, [menu, finished] {
                        if (menu && !menu->openPart() && menu->isVisible())
                            menu->prepareHelp(HelpDocument::HowToUse);
                        if (finished)
                            finished();
                    });
                },
                Qt::SingleShotConnection);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<MenuMain> m_menu;
    std::function<void()> m_finished;
};

} // namespace

void registerSpares(MenuMain& menu, AppState& state, Interaction& interaction)
{
    keepSpare<MortgageCalc>(menu, state, interaction, QStringLiteral("Canadian"));
    keepSpare<MortgageCalc>(menu, state, interaction, QStringLiteral("LoanPmt"));
    keepSpare<SavingsCalc>(menu, state, interaction, QStringLiteral("Savings"));
    keepSpare<SavingsCalc>(menu, state, interaction, QStringLiteral("SavingComp"));
    keepSpare<RetireCalc>(menu, state, interaction, QStringLiteral("Retirement"));
    keepSpare<CapitalReqdCalc>(menu, state, interaction, QStringLiteral("HowMuch"));
    keepSpare<Plan401KCalc>(menu, state, interaction, QStringLiteral("Plan401K"));
    keepSpare<FindCompoundCalc>(menu, state, interaction, QStringLiteral("Compound"));
}

void warmUpWhenIdle(MenuMain& menu, std::function<void()> finished)
{
    new AfterFirstPaint(menu, std::move(finished));
}

} // namespace tv
