// Drives the real windows, as a user would, from the main menu: every part the menu opens is
// shown with the sample files or the figures its boxes start with, calculated, and grabbed to
// OUTPUT_DIR/NAME.png. A button whose part is not built yet is skipped, so the pictures always
// show the program as it is.
#include "domain/state/app_state.h"
#include "domain/state/start_up.h"
#include "gui/app/bakgnd.h"
#include "gui/app/help_window.h"
#include "gui/app/menu_main.h"
#include "gui/app/part_registry.h"
#include "gui/networth/net_worth_calc.h"
#include "gui/networth/snapshot_date_input.h"
#include "gui/portfolio/fund_curr_value.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/reports/fund_table.h"
#include "gui/reports/graphs_all.h"
#include "gui/ui/captions.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/grid.h"
#include "gui/ui/interaction.h"
#include "gui/ui/printer_backend.h"
#include "gui/ui/shared_key_behaviour.h"
#include "gui/ui/window_placement.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <functional>

namespace {

QString g_outputDirectory;
int g_failures = 0;

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

void shoot(QWidget* window, const QString& name)
{
    settle();
    const QString path = QDir(g_outputDirectory).filePath(name + QStringLiteral(".png"));
    if (window->grab().save(path, "PNG")) {
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

QPushButton* buttonCaptioned(QWidget* window, const QString& caption)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == caption && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

// Answers every message with OK or No (so leaving a part drops the sample it showed), and
// every modal dialog as a user taking the pictures would: the file dialog opens the file
// named in nextFile, any other dialog is pictured under nextShot and closed.
class ShotInteraction : public tv::Interaction, public tv::PrinterBackend {
public:
    QString nextFile;
    QString nextShot;
    // Run, one each, on the next modal dialogs before anything else.
    std::deque<std::function<void(QDialog&)>> scripts;

    tv::MessageAnswer message(QWidget*, const QString&, const QString&,
                              tv::MessageButtons buttons) override
    {
        return buttons == tv::MessageButtons::YesNo ? tv::MessageAnswer::No : tv::MessageAnswer::Ok;
    }
    void beep() override { }
    int runModal(QDialog& dialog) override
    {
        dialog.show();
        settle();
        if (!scripts.empty()) {
            auto script = std::move(scripts.front());
            scripts.pop_front();
            script(dialog);
            settle();
        } else if (dialog.objectName() == QLatin1String("FileDir") && !nextFile.isEmpty()) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("TextBox"));
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("DlgButton0"));
            if (name && ok) {
                name->setText(std::exchange(nextFile, QString()));
                ok->click();
                settle();
            }
        } else if (!nextShot.isEmpty()) {
            shoot(&dialog, std::exchange(nextShot, QString()));
        }
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }
    tv::PrinterBackend& printer() override { return *this; }
    bool printDocument(const tv::PrintDocument&, QString*) override { return true; }
    bool printPicture(const PaintFunction&, QString*) override { return true; }
};

// The windows shown now that were not shown before.
QList<QWidget*> newWindows(const QSet<QWidget*>& before)
{
    QList<QWidget*> result;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w))
            result.append(w);
    return result;
}

QSet<QWidget*> visibleWindows()
{
    QSet<QWidget*> result;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            result.insert(w);
    return result;
}

void press(QWidget* window, const char* name)
{
    if (auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name)))
        button->click();
    settle();
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        const int key = c == u'.' ? Qt::Key_Period
            : c == u'\r'          ? Qt::Key_Return
                                  : Qt::Key_0 + (c.unicode() - u'0');
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &down);
    }
}

// Types text into the input box named name as a user would, then Enter, which moves on and
// so takes the figure.
void typeInto(QWidget* window, const char* name, const QString& text)
{
    // The box itself takes the keys, a list box as well as a plain one.
    QWidget* box = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!box)
        return;
    window->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    settle();
    for (const QChar c : text) {
        const int key = c == u'.' ? Qt::Key_Period : Qt::Key_0 + (c.unicode() - u'0');
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &down);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(box, &enter);
    settle();
}

void closeAndWait(QWidget* window)
{
    QPointer<QWidget> guard = window;
    window->close();
    for (int i = 0; i < 50 && guard; ++i)
        settle();
}

// The sample statement kept at the end of four quarters, more in the bank each time: the
// history window comparing the last two and the trend it draws.
void shootNetWorthHistory(tv::NetWorthCalc& calc, tv::AppState& state, ShotInteraction& interaction)
{
    const auto keepOn = [&](const QDate& date) {
        interaction.scripts.push_back([date](QDialog& dialog) {
            static_cast<tv::SnapshotDateInput&>(dialog).dateBox().setDate(date);
            press(&dialog, "KeepSnapshot");
        });
        press(&calc, "KeepSnap");
    };
    const QDate quarters[] = {{2025, 12, 31}, {2026, 3, 31}, {2026, 6, 30}, {2026, 9, 30}};
    for (int q = 0; q < 4; ++q) {
        if (q > 0) {
            state.networth.AssetSheet[1].amount = tv::Fixed::fromInt(2450 + 18000 * q);
            state.networth.LiabilitySheet[1].amount = tv::Fixed::fromInt(214600 - 9000 * q);
            calc.session().calculate();
        }
        keepOn(quarters[q]);
    }
    const QSet<QWidget*> before = visibleWindows();
    press(&calc, "NHistory");
    for (QWidget* history : newWindows(before)) {
        history->resize(900, 640);
        shoot(history, QStringLiteral("net-worth-history"));
        const QSet<QWidget*> withHistory = visibleWindows();
        press(history, "HGraph");
        for (QWidget* graph : newWindows(withHistory)) {
            graph->resize(760, 500);
            shoot(graph, QStringLiteral("net-worth-trend"));
            closeAndWait(graph);
        }
        closeAndWait(history);
    }
}

// Every fund of the sample at 20.00: the price form, the current value table, its graph, and
// the records of the first fund.
void shootCurrentValue(tv::FundMenu& menu, const tv::AppState& state, ShotInteraction& interaction)
{
    press(&menu, "CompCurr");
    tv::FundCurrValue* prices = menu.currentPrices();
    if (!prices)
        return;
    for (int f = 1; f <= state.portfolio.FundCount; ++f)
        typeText(&prices->grid(), QStringLiteral("20.00\r"));
    shoot(prices, QStringLiteral("current-prices"));
    press(prices, "CurValOK");
    if (tv::FundTable* table = menu.table()) {
        shoot(table, QStringLiteral("current-value"));
        press(table, "DrwGraph");
        if (tv::GraphsAll* graph = table->graphWindow()) {
            shoot(graph, QStringLiteral("portfolio-graph"));
            closeAndWait(graph);
        }
        closeAndWait(table);
    }
    // Enter chooses the first fund, highlighted when the chooser opens.
    interaction.scripts.push_back([](QDialog& chooser) {
        if (auto* list = chooser.findChild<QListWidget*>(QStringLiteral("Fund")))
            typeText(list, QStringLiteral("\r"));
    });
    press(&menu, "Display");
    if (tv::FundTable* records = menu.table()) {
        shoot(records, QStringLiteral("fund-records"));
        closeAndWait(records);
    }
}

struct Part {
    const char* button;
    const char* shot;
    const char* sampleFile;  // opened through the part's open button first
    const char* openCaption; // that button's caption
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tv_screenshots OUTPUT_DIR\n");
        return 2;
    }
    // The pictures look the same wherever they are taken.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    tv::nameTheProgram();
    g_outputDirectory = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(g_outputDirectory);

    QTemporaryDir home;
    tv::AppState state;
    state.homeDirectory = home.path();
    tv::prepareHomeDirectory(home.path(), QStringLiteral(":/samples"));
    // The windows open as in the program.
    tv::installSharedKeyBehaviour();
    tv::installWindowPlacement();
    tv::installCaptionRule();
    QFile settings(QDir(home.path()).filePath(QStringLiteral("Personal.tvp")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("\"$\",1,\"Alex Sample\"\r\n");
    settings.close();

    ShotInteraction interaction;
    tv::Backdrop backdrop;
    tv::MenuMain menu(state, interaction, backdrop);
    tv::registerParts(menu, state, interaction);
    menu.startUp();
    backdrop.resize(1024, 768);
    menu.show();
    shoot(&menu, QStringLiteral("main-menu"));

    interaction.nextShot = QStringLiteral("personalize");
    menu.findChild<QPushButton*>(QStringLiteral("PTrFnt"))->click();

    menu.findChild<QPushButton*>(QStringLiteral("HowTo"))->click();
    if (QWidget* help = menu.helpWindow(tv::HelpDocument::HowToUse)) {
        help->showNormal();
        help->resize(960, 680);
        shoot(help, QStringLiteral("help-window"));
        closeAndWait(help);
    }

    const Part parts[] = {
        {"Manager", "fund-menu", "DtaSampl.KXS", "&Open a File from Disk"},
        {"NetWorth", "net-worth", "NetSampl.KXW", "&Open File"},
        {"Canadian", "mortgage", nullptr, nullptr},
        {"LoanPmt", "personal-loan", nullptr, nullptr},
        {"Savings", "savings-plan", nullptr, nullptr},
        {"SavingComp", "savings-comparisons", nullptr, nullptr},
        {"Compound", "compound-growth", nullptr, nullptr},
        {"Retirement", "retirement-income", nullptr, nullptr},
        {"HowMuch", "capital-required", nullptr, nullptr},
        {"Plan401K", "plan-401k", nullptr, nullptr},
    };
    for (const Part& p : parts) {
        menu.findChild<QPushButton*>(QString::fromLatin1(p.button))->click();
        QWidget* part = menu.openPart();
        if (!part) {
            std::printf("skipped %s: its window is not built\n", p.button);
            continue;
        }
        settle();
        if (p.sampleFile) {
            if (QPushButton* open = buttonCaptioned(part, QString::fromLatin1(p.openCaption))) {
                interaction.nextFile = QString::fromLatin1(p.sampleFile);
                open->click();
            }
        }
        if (QPushButton* calculate = buttonCaptioned(part, QStringLiteral("&Calculate")))
            calculate->click();
        // Comparisons keep a line per calculation: two more rates beside the first.
        if (QLatin1String(p.button) == QLatin1String("SavingComp")) {
            for (const char* rate : {"15", "10"}) {
                typeInto(part, "InRate", QString::fromLatin1(rate));
                press(part, "SCalc");
            }
        }
        shoot(part, QString::fromLatin1(p.shot));
        if (QLatin1String(p.button) == QLatin1String("Savings")) {
            interaction.scripts.push_back([](QDialog& year) {
                typeInto(&year, "inDeposit", QStringLiteral("100"));
                typeInto(&year, "inRate", QStringLiteral("6"));
                press(&year, "YCalc");
                shoot(&year, QStringLiteral("year-savings"));
            });
            press(part, "YearSavings");
        }

        if (QLatin1String(p.button) == QLatin1String("Manager")) {
            const QSet<QWidget*> before = visibleWindows();
            if (QPushButton* edit
                = buttonCaptioned(part, QStringLiteral("&Add and Edit Records"))) {
                edit->click();
                for (QWidget* w : newWindows(before)) {
                    // The first fund of the sample, with its first record shown.
                    if (auto* funds = w->findChild<QComboBox*>(QStringLiteral("Funds"))) {
                        const int first = funds->findText(state.portfolio.FundNames[1].name);
                        if (first >= 0) {
                            funds->setCurrentIndex(first);
                            emit funds->activated(first);
                        }
                    }
                    shoot(w, QStringLiteral("record-entry"));
                    closeAndWait(w);
                }
            }
            if (auto* fundMenu = qobject_cast<tv::FundMenu*>(part))
                shootCurrentValue(*fundMenu, state, interaction);
        }
        if (auto* netWorth = qobject_cast<tv::NetWorthCalc*>(part))
            shootNetWorthHistory(*netWorth, state, interaction);
        if (QLatin1String(p.button) == QLatin1String("Canadian")) {
            const QSet<QWidget*> before = visibleWindows();
            if (QPushButton* graph = buttonCaptioned(part, QStringLiteral("&Show Graph"))) {
                graph->click();
                for (QWidget* w : newWindows(before)) {
                    shoot(w, QStringLiteral("mortgage-graph"));
                    closeAndWait(w);
                }
            }
            const QSet<QWidget*> beforeCompare = visibleWindows();
            if (QPushButton* compare = buttonCaptioned(part, QStringLiteral("Co&mpare Plans"))) {
                compare->click();
                for (QWidget* w : newWindows(beforeCompare)) {
                    w->resize(1000, 720);
                    shoot(w, QStringLiteral("compare-plans"));
                    closeAndWait(w);
                }
            }
        }
        closeAndWait(part);
    }
    // The mortgage window once more under a dark theme: Fusion with a dark palette.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(tv::darkThemePalette());
    menu.findChild<QPushButton*>(QStringLiteral("Canadian"))->click();
    if (QWidget* part = menu.openPart()) {
        settle();
        if (QPushButton* calculate = buttonCaptioned(part, QStringLiteral("&Calculate")))
            calculate->click();
        shoot(part, QStringLiteral("mortgage-dark"));
        closeAndWait(part);
    }
    return g_failures == 0 ? 0 : 1;
}
