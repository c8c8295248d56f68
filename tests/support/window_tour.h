/*
 * Drives the program from its main menu inside one process and hands the windows it reaches to a
 * callback. run() clicks real buttons by object name, visits what appears and closes it before
 * going on. A modal dialog blocks the click that opens it, so its handling is queued in
 * ui.dialogScripts beforehand and runs inside that click. Queued scripts are used up in order, so
 * each must match the dialog that comes next. A missing button is reported as a test failure and
 * the tour goes on.
 */
#pragma once

// A tour of every window of the program, reached from the main menu as a user reaches it: each
// part with the sample files or the figures its boxes start with, calculated, its graph, its
// dialogs (the file dialog, the option dialogs, the prompts) and the windows it opens. Each
// window is handed to the visitor once it shows, with a name saying where it was found.

#include "domain/state/app_state.h"
#include "domain/state/start_up.h"
#include "gui/app/bakgnd.h"
#include "gui/app/help_window.h"
#include "gui/app/menu_main.h"
#include "gui/app/part_registry.h"
#include "gui/portfolio/fund_curr_value.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/reports/fund_table.h"
#include "gui/ui/grid.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tv::test {

// A QApplication has to exist before this is built, as menu is a widget. Queued dialog scripts
// hold a pointer to the tour, so it must outlive the dialogs it opens.
class WindowTour {
public:
    using Visit = std::function<void(QWidget& window, const QString& where)>;

    // samplesFolder: where DtaSampl.KXS and NetSampl.KXW are copied from.
    WindowTour(const QString& samplesFolder, Visit visit)
        : m_visit(std::move(visit))
    {
        // The home is a temporary folder that receives copies of the samples, so the parts do not
        // work on the files in samplesFolder itself.
        state.homeDirectory = m_home.path();
        prepareHomeDirectory(m_home.path(), samplesFolder);
        registerParts(menu, state, ui);
    }

    // Goes through every window; the menu is showing again at the end.
    void run()
    {
        menu.startUp();
        menu.show();
        visitShown(menu, QStringLiteral("main menu"));

        // Queued before the click: the button runs its dialog before click() returns, and the
        // script must already be waiting.
        scriptDialog(QStringLiteral("personal settings"));
        click(menu, "PTrFnt");

        for (const auto& [button, document] : {std::pair{"HowTo", HelpDocument::HowToUse},
                                               std::pair{"Getrich", HelpDocument::GetRich}}) {
            click(menu, button);
            if (HelpWindow* help = menu.helpWindow(document)) {
                visitShown(*help, QStringLiteral("help window ") + QLatin1String(button));
                scriptDialog(QStringLiteral("About box"));
                click(*help, "HelpAbout");
                closeAndWait(help);
            }
        }

        tourInvestmentManager();
        tourNetWorth();
        for (const char* button : {"Canadian", "LoanPmt"})
            tourCalculator(button, 'M');
        for (const char* button : {"Savings", "SavingComp"})
            tourCalculator(button, 'S');
        tourCalculator("Compound", 'F');
        tourCalculator("Retirement", 'R');
        tourCalculator("HowMuch", 'C');
        tourCalculator("Plan401K", 'K');
    }

    AppState state;
    ScriptedInteraction ui;
    Backdrop backdrop;
    // Built from the three members above, so it stays after them: members are created in declared
    // order and destroyed in reverse.
    MenuMain menu{state, ui, backdrop};

private:
    static void settle()
    {
        // One pass may queue further events (a repaint, a deferred deletion), so the event loop is
        // run three times for 5 ms each.
        for (int i = 0; i < 3; ++i)
            QTest::qWait(5);
    }

    void visitShown(QWidget& window, const QString& where)
    {
        if (!window.isVisible())
            window.show();
        // EXPECT, not ASSERT: a window that was not exposed in time fails the test, but is still
        // visited.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << where.toStdString();
        settle();
        m_visit(window, where);
    }

    // The next modal dialog is visited, then closed as by Cancel, unless then says otherwise.
    void scriptDialog(const QString& where, std::function<void(QDialog&)> then = {})
    {
        // where and then are copied, as the script runs after this call has returned.
        ui.dialogScripts.push_back([this, where, then](QDialog& dialog) {
            dialog.show();
            visitShown(dialog, where);
            if (then)
                then(dialog);
            // then may have closed the dialog itself, as pressing the file dialog's button can;
            // reject() would replace its result with Rejected.
            if (dialog.isVisible())
                dialog.reject();
        });
    }

    // The file dialog, visited, then opening fileName.
    void scriptFileDialog(const QString& where, const QString& fileName)
    {
        scriptDialog(where, [fileName](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("TextBox"));
            auto* open = dialog.findChild<QPushButton*>(QStringLiteral("DlgButton0"));
            ASSERT_NE(name, nullptr);
            ASSERT_NE(open, nullptr);
            name->setText(fileName);
            open->click();
        });
    }

    static void click(QWidget& window, const char* button)
    {
        // A failed assertion leaves only this helper, so the caller goes on. click() returns after
        // the button's slots have run, and does nothing on a disabled button.
        auto* found = window.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        found->click();
        settle();
    }

    static void closeAndWait(QWidget* window)
    {
        // A window may delete itself on close or only hide. The guard turns null in the first
        // case, and either outcome ends the wait.
        QPointer<QWidget> guard = window;
        window->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull() || !guard->isVisible(); }));
    }

    static QSet<QWidget*> shownWindows()
    {
        QSet<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown.insert(w);
        return shown;
    }

    // Presses button and visits, then closes, every window it brings up.
    void visitWindowsOpenedBy(QWidget& window, const char* button, const QString& where)
    {
        // Remembers what showed before the click, so that the menu and the part already open are
        // not taken for new windows.
        const QSet<QWidget*> before = shownWindows();
        click(window, button);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !before.contains(w)) {
                visitShown(*w, where);
                closeAndWait(w);
            }
        }
        // The button may have hidden this window while the other was up; the steps that follow
        // expect it to show.
        if (!window.isVisible())
            window.show();
        settle();
    }

    QWidget* openPart(const char* button)
    {
        click(menu, button);
        QWidget* part = menu.openPart();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // and null goes back for the caller to check.
        EXPECT_NE(part, nullptr) << button;
        if (part)
            visitShown(*part, QLatin1String(button));
        return part;
    }

    void leavePart(QWidget* part)
    {
        // Stricter than closeAndWait: the part has to be deleted, not just hidden. The message is
        // built only when the wait failed, while part still exists.
        QPointer<QWidget> guard = part;
        part->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }))
            << part->objectName().toStdString();
    }

    void tourInvestmentManager()
    {
        auto* fundMenu = qobject_cast<FundMenu*>(openPart("Manager"));
        if (!fundMenu)
            return;
        scriptFileDialog(QStringLiteral("portfolio file dialog"), QStringLiteral("DtaSampl.KXS"));
        click(*fundMenu, "Loadfile");
        visitWindowsOpenedBy(*fundMenu, "Editrec", QStringLiteral("record entry"));

        click(*fundMenu, "CompCurr");
        if (FundCurrValue* prices = fundMenu->currentPrices()) {
            Grid& grid = prices->grid();
            // The price goes to whichever cell the grid has current; f only counts the entries, so
            // with FundCount 3 the text and Return are typed three times.
            for (int f = 1; f <= state.portfolio.FundCount; ++f) {
                grid.setFocus();
                QTest::keyClicks(&grid, QStringLiteral("20.00"));
                QTest::keyClick(&grid, Qt::Key_Return);
            }
            visitShown(*prices, QStringLiteral("current prices"));
            click(*prices, "CurValOK");
        }
        if (FundTable* table = fundMenu->table()) {
            visitShown(*table, QStringLiteral("current value table"));
            scriptDialog(QStringLiteral("print header prompt"));
            click(*table, "Printr");
            visitWindowsOpenedBy(*table, "DrwGraph", QStringLiteral("portfolio graph"));
            closeAndWait(table);
        }
        // The chooser, visited, then the first fund's records.
        scriptDialog(QStringLiteral("fund chooser"), [](QDialog& chooser) {
            auto* list = chooser.findChild<QListWidget*>(QStringLiteral("Fund"));
            ASSERT_NE(list, nullptr);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        });
        click(*fundMenu, "Display");
        if (FundTable* records = fundMenu->table()) {
            visitShown(*records, QStringLiteral("fund records table"));
            closeAndWait(records);
        }
        leavePart(fundMenu);
    }

    void tourNetWorth()
    {
        QWidget* netWorth = openPart("NetWorth");
        if (!netWorth)
            return;
        scriptFileDialog(QStringLiteral("net worth file dialog"), QStringLiteral("NetSampl.KXW"));
        click(*netWorth, "Loadnet");
        // The same window a second time: openPart visited it before the sample was loaded.
        visitShown(*netWorth, QStringLiteral("net worth with the sample"));
        scriptDialog(QStringLiteral("insert line prompt"));
        click(*netWorth, "InsertAss");
        click(*netWorth, "NCalc");
        scriptDialog(QStringLiteral("print header prompt"));
        click(*netWorth, "NPrinter");
        // The inserted line is unsaved work: leaving drops it.
        ui.answers.push_back(MessageAnswer::No);
        leavePart(netWorth);
    }

    void tourCalculator(const char* button, char prefix)
    {
        QWidget* part = openPart(button);
        if (!part)
            return;
        // Builds an object name from prefix and role: 'M' and "Calc" give "MCalc". The temporary
        // lives until the call it is passed to returns.
        const auto named
            = [prefix](const char* role) { return QByteArray(1, prefix) + QByteArray(role); };
        click(*part, named("Calc").constData());
        visitShown(*part, QLatin1String(button) + QStringLiteral(" calculated"));
        click(*part, named("Help").constData());
        visitShown(*part, QLatin1String(button) + QStringLiteral(" with its help"));
        click(*part, named("Help").constData());
        click(*part, named("Calc").constData());
        // The compound growth window names its graph button in the singular.
        visitWindowsOpenedBy(*part, named(prefix == 'F' ? "Graph" : "Graphs").constData(),
                             QLatin1String(button) + QStringLiteral(" graph"));
        scriptDialog(QStringLiteral("print header prompt"));
        click(*part, named("Printer").constData());
        if (prefix == 'M') {
            scriptDialog(QLatin1String(button) + QStringLiteral(" additional payments"));
            click(*part, "MAddPrePay");
            scriptDialog(QLatin1String(button) + QStringLiteral(" days in year"));
            click(*part, "MShowIRF");
            scriptDialog(QLatin1String(button) + QStringLiteral(" first payment date"));
            click(*part, "MDateNumber");
            visitWindowsOpenedBy(*part, "MComparePlans",
                                 QLatin1String(button) + QStringLiteral(" plans compared"));
        }
        // Told by button and not by prefix, as SavingComp shares the 'S'.
        if (QLatin1String(button) == QLatin1String("Savings")) {
            scriptDialog(QStringLiteral("investments made during each year"));
            click(*part, "YearSavings");
        }
        leavePart(part);
    }

    QTemporaryDir m_home;
    Visit m_visit;
};

} // namespace tv::test
