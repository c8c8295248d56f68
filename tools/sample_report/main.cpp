// Opens a portfolio file in the Fund Management Menu, types 20.00 into every fund's current
// price, calculates and prints the current value report to a PDF file, then prints the records
// of fund 1 with its current value at 20.00, the way a user would.
#include "domain/state/app_state.h"
#include "gui/portfolio/fund_curr_value.h"
#include "gui/portfolio/fund_menu.h"
#include "gui/reports/fund_table.h"
#include "gui/ui/grid.h"
#include "gui/ui/qt_printer_backend.h"
#include "support/scripted_seam.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTextStream>

#include <cstdlib>

namespace {

// The scripted seam, printing through the real printer backend. A question or dialog the
// run did not expect stops it: the report would not be the one asked for.
class PdfInteraction : public tv::test::ScriptedSeam {
public:
    explicit PdfInteraction(const QString& pdfDirectory)
        : m_printer(pdfDirectory)
    {
        unscripted = [](const QString& what) {
            QTextStream(stderr) << "tv_sample_report: " << what << '\n';
            std::exit(1);
        };
    }
    tv::PrinterBackend& printer() override { return m_printer; }

private:
    tv::QtPrinterBackend m_printer;
};

void press(QWidget* widget, const QString& name)
{
    widget->findChild<QPushButton*>(name)->click();
}

void typeKey(QWidget* widget, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &down);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: tv_sample_report PORTFOLIO_FILE PDF_DIR\n";
        return 2;
    }
    const QFileInfo file(QString::fromLocal8Bit(argv[1]));

    tv::AppState state;
    state.dates = tv::ShortDate(QLocale(QLocale::English, QLocale::UnitedStates));
    state.desktop.rememberLastDirectory(tv::FileKind::Portfolio, file.absolutePath());
    PdfInteraction ui(QString::fromLocal8Bit(argv[2]));

    tv::FundMenu menu(state, ui);
    menu.show();
    ui.dialogScripts.push_back([name = file.fileName()](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("TextBox"))->setText(name);
        press(&d, QStringLiteral("DlgButton0"));
    });
    press(&menu, QStringLiteral("Loadfile"));
    if (state.portfolio.RecordCount == 0) {
        err << "could not load " << file.filePath() << '\n';
        return 1;
    }

    press(&menu, QStringLiteral("CompCurr"));
    tv::FundCurrValue* prices = menu.currentPrices();
    for (int f = 1; f <= state.portfolio.FundCount; ++f) {
        for (const QChar c : QStringLiteral("20.00"))
            typeKey(&prices->grid(), c == u'.' ? Qt::Key_Period : Qt::Key_0 + (c.unicode() - u'0'),
                    QString(c));
        typeKey(&prices->grid(), Qt::Key_Return, QStringLiteral("\r"));
    }
    press(prices, QStringLiteral("CurValOK"));
    tv::FundTable* table = menu.table();
    if (!table) {
        err << "the current value table did not open\n";
        return 1;
    }
    ui.dialogScripts.push_back([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("InFName"))
            ->setText(QStringLiteral("Sample portfolio, every fund at $20.00"));
        press(&d, QStringLiteral("Acept"));
    });
    press(table, QStringLiteral("Printr"));

    // Then the records of fund 1 with its current value at 20.00.
    press(table, QStringLiteral("ExitBut"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui.dialogScripts.push_back([](QDialog& d) { // Enter chooses fund 1, highlighted on opening
        typeKey(d.findChild<QListWidget*>(QStringLiteral("Fund")), Qt::Key_Return,
                QStringLiteral("\r"));
    });
    press(&menu, QStringLiteral("Display"));
    if (!menu.table() || menu.table()->fund() != 1) {
        err << "the records of fund 1 did not open\n";
        return 1;
    }
    table = menu.table();
    ui.dialogScripts.push_back([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("CurVal"))->setText(QStringLiteral("20.00"));
        press(&d, QStringLiteral("Accept"));
    });
    press(table, QStringLiteral("DrwGraph"));
    ui.dialogScripts.push_back([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("InFName"))
            ->setText(QStringLiteral("Sample portfolio, fund 1 at $20.00"));
        press(&d, QStringLiteral("Acept"));
    });
    press(table, QStringLiteral("Printr"));
    for (const auto& message : ui.messages)
        err << message.title << ": " << message.text << '\n';
    return ui.messages.isEmpty() ? 0 : 1;
}
