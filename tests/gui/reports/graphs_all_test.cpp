/*
 * Tests the graph window for the portfolio and for the calculators: which buttons it offers, what
 * each one draws, how it prints and how it hands back to its caller. portfolioState and
 * calculatorState build the data, and open moves it into the fixture and shows a window on it. The
 * window deletes itself after closing, through a deferred delete, so a test closes it before
 * opening another. Printing goes through the scripted interaction, which keeps the paint function
 * so that tests can paint the same picture again on an image or a PDF.
 */
#include "gui/reports/graphs_all.h"

#include "domain/state/app_state.h"
#include "gui/ui/chart_widget.h"
#include "gui/ui/qt_printer_backend.h"
#include "support/calculator_driver.h"
#include "support/poppler.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tv {
namespace {

using test::headerAnswer;
using test::ScriptedInteraction;

// Records the cursor shown while the picture goes to the printer.
class CursorWatchingInteraction : public ScriptedInteraction {
public:
    bool printPicture(const PaintFunction& paint, QString* error) override
    {
        // No override cursor gives a null pointer, which is recorded as the ordinary arrow.
        const QCursor* cursor = QApplication::overrideCursor();
        cursorWhilePrinting = cursor ? cursor->shape() : Qt::ArrowCursor;
        // Passes the call on so that the picture is still counted and kept, and printerError still
        // applies.
        return ScriptedInteraction::printPicture(paint, error);
    }
    Qt::CursorShape cursorWhilePrinting = Qt::ArrowCursor;
};

// The gains (20 and -5) and the values (600 and 1900) differ, so a test can tell from the numbers
// which of the two a chart is drawing.
AppState portfolioState()
{
    AppState state;
    state.portfolio.FundCount = 2;
    state.portfolio.FundNames[1].name = QStringLiteral("Alpha");
    state.portfolio.FundNames[2].name = QStringLiteral("Beta");
    state.portfolio.FundTotals[1][TotalsColumn::GainPercent] = Fixed::fromInt(20);
    state.portfolio.FundTotals[2][TotalsColumn::GainPercent] = Fixed::fromInt(-5);
    state.portfolio.FundTotals[1][TotalsColumn::CurrentTotal] = Fixed::fromInt(600);
    state.portfolio.FundTotals[2][TotalsColumn::CurrentTotal] = Fixed::fromInt(1900);
    return state;
}

// One small table serves all the calculators: for years 1 to 3, column 1 holds the year and column
// 4 the amounts 1000, 2000 and 3000. The selector decides which calculator the window takes it
// for.
AppState calculatorState(GraphSelector selector, SavingsMode savingsMode = SavingsMode::Plan)
{
    AppState state;
    state.calc.GraphSelector = selector;
    state.menu.SavingsMode = savingsMode;
    state.calc.ResultCount = 3;
    state.calc.GraphTitle = QStringLiteral("Investment value at end of each Year");
    for (int y = 1; y <= 3; ++y) {
        state.calc.GrowthTable[y][1] = Fixed::fromInt(y);
        state.calc.GrowthTable[y][4] = Fixed::fromInt(1000 * y);
    }
    return state;
}

class GraphsAllTest : public ::testing::Test {
protected:
    GraphsAll* open(AppState opened)
    {
        // The data is moved into the fixture because the window goes on using it after this
        // function returns. Replacing it, and the caller below, requires any earlier window to be
        // closed already.
        state = std::move(opened);
        caller = std::make_unique<QWidget>();
        caller->hide(); // callers hide themselves before the graphs show
        // Held by no smart pointer: closing the window is what gets it deleted, so tests that
        // finish with it call close or click its exit button.
        auto* window = new GraphsAll(state, interaction, caller.get());
        window->show();
        return window;
    }
    static QPushButton* button(GraphsAll* w, const char* name)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromUtf8(name));
        // ASSERT_NE cannot be used in a function that returns a value, so a missing button is
        // reported by name and the null pointer is returned.
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static void click(GraphsAll* w, const char* name)
    {
        QTest::mouseClick(button(w, name), Qt::LeftButton);
    }
    static ChartKind shownKind(GraphsAll* w)
    {
        // Reads the widget on screen rather than the session, so it shows that the drawing was
        // updated too.
        return w->findChild<ChartWidget*>(QStringLiteral("Graph1"))->chart().kind;
    }
    // A deferred delete waits for the event loop, which does not run between tests. Handling it
    // here destroys closed windows while the state, interaction and caller they were given still
    // exist.
    void TearDown() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    AppState state;
    CursorWatchingInteraction interaction;
    std::unique_ptr<QWidget> caller;
};

TEST_F(GraphsAllTest, ButtonsShownForEachCaller)
{
    // Each row pairs a caller's data with the expected buttons. The portfolio has the Oned and
    // Pie2d buttons and no Sav2D; the calculators have Sav2D and neither of the others.
    struct Case {
        const char* name;
        AppState state;
        bool sav2dVisible, sav2dEnabled, threeDeeEnabled, portfolioButtons;
        ChartKind kind;
    } cases[] = {
        {"portfolio", portfolioState(), false, false, true, true, ChartKind::FlatBar},
        {"savings year table", calculatorState(GraphSelector::Savings), true, false, true, false,
         ChartKind::FlatBar},
        {"savings comparisons", calculatorState(GraphSelector::Savings, SavingsMode::Comparisons),
         true, false, true, false, ChartKind::FlatBar},
        {"mortgage", calculatorState(GraphSelector::Mortgage), true, false, true, false,
         ChartKind::FlatBar},
        {"compound growth", calculatorState(GraphSelector::CompoundGrowth), true, false, true,
         false, ChartKind::FlatBar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphsAll* w = open(c.state);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Graphs"));
        EXPECT_EQ(button(w, "Sav2D")->isVisible(), c.sav2dVisible);
        // All callers start with flat bars, so the button for flat bars is disabled from the
        // outset and the one for 3D is enabled.
        EXPECT_EQ(button(w, "Sav2D")->isEnabled(), c.sav2dEnabled);
        EXPECT_EQ(button(w, "ThreeDee")->isEnabled(), c.threeDeeEnabled);
        EXPECT_EQ(button(w, "Oned")->isVisible(), c.portfolioButtons);
        EXPECT_EQ(button(w, "Pie2d")->isVisible(), c.portfolioButtons);
        EXPECT_TRUE(button(w, "Ptr")->isVisible());
        EXPECT_TRUE(button(w, "ExitBut")->isVisible());
        // It goes back to the window that opened the graph.
        EXPECT_EQ(button(w, "ExitBut")->text(), QStringLiteral("&Back"));
        EXPECT_EQ(shownKind(w), c.kind);
        // Closed before the next round, since open replaces the state and the caller this window
        // uses.
        w->close();
    }
}

TEST_F(GraphsAllTest, CalculatorSwitchesBetween2DAnd3D)
{
    GraphsAll* w = open(calculatorState(GraphSelector::Plan401K));
    // The two buttons work as a pair: the one for the kind now shown is disabled and the other
    // enabled.
    click(w, "ThreeDee");
    EXPECT_EQ(shownKind(w), ChartKind::Bar3D);
    EXPECT_TRUE(button(w, "Sav2D")->isEnabled());
    // The button just clicked is disabled, so the focus moves to the one that can still be used.
    EXPECT_EQ(w->focusWidget(), button(w, "Sav2D"));
    EXPECT_FALSE(button(w, "ThreeDee")->isEnabled());

    click(w, "Sav2D");
    EXPECT_EQ(shownKind(w), ChartKind::FlatBar);
    EXPECT_FALSE(button(w, "Sav2D")->isEnabled());
    EXPECT_TRUE(button(w, "ThreeDee")->isEnabled());
    w->close();
}

TEST_F(GraphsAllTest, PortfolioPieThen3DShowsTheDistributionAsBars)
{
    GraphsAll* w = open(portfolioState());
    click(w, "Pie2d");
    EXPECT_EQ(shownKind(w), ChartKind::Pie3D);
    click(w, "ThreeDee");
    // Copied, so that the later clicks cannot change what is being checked.
    const ChartData shown = w->findChild<ChartWidget*>(QStringLiteral("Graph1"))->chart();
    EXPECT_EQ(shown.kind, ChartKind::Bar3D);
    // After the pie, 3D keeps the pie's subject, the value of each fund. Had it gone back to the
    // gains, this would be 20 and -5.
    EXPECT_EQ(shown.values, (QList<double>{600, 1900}));
    EXPECT_FALSE(button(w, "ThreeDee")->isEnabled());
    // Leads from the 3D distribution back to flat bars, and makes the 3D button available again.
    click(w, "Oned");
    EXPECT_EQ(shownKind(w), ChartKind::FlatBar);
    EXPECT_TRUE(button(w, "ThreeDee")->isEnabled());
    w->close();
}

// Paints the last printed picture on a small image and counts the pixels that are not a shade of
// grey. A picture must have been printed first.
int colouredPixels(const ScriptedInteraction& interaction)
{
    QImage page(400, 300, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so without the white fill stray colours could be
    // counted.
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&page);
        interaction.lastPicture(painter, QRectF(page.rect()));
    }
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // Greys have equal red, green and blue. A pixel of 200, 200, 200 adds 0 and one of
            // 200, 0, 0 adds 1.
            n += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    return n;
}

TEST_F(GraphsAllTest, PrintingAsksTwiceThenForTheHeaderAndPrintsInTheChosenColours)
{
    struct Case {
        const char* name;
        MessageAnswer colour;
        bool coloured;
    } cases[] = {
        {"Yes to colour", MessageAnswer::Yes, true},
        {"No to colour", MessageAnswer::No, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        interaction.expectAllScriptsUsed(); // before the next case's seam replaces them
        // Starts again with empty messages and zero counts, so the exact numbers below hold for
        // each case.
        interaction = CursorWatchingInteraction();
        GraphsAll* w = open(portfolioState());
        // Answers are used in the order of the questions: whether to continue, then whether to
        // print in colour.
        interaction.answers = {MessageAnswer::Yes, c.colour};
        interaction.dialogScripts.push_back(headerAnswer(QStringLiteral("Our savings")));
        click(w, "Ptr");

        EXPECT_EQ(interaction.dialogsShown, 1); // the header prompt
        ASSERT_EQ(interaction.messages.size(), 2);
        EXPECT_EQ(interaction.messages[0].title, QStringLiteral("Printer"));
        EXPECT_EQ(interaction.messages[0].text, QStringLiteral("Continue with Printout."));
        EXPECT_EQ(interaction.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(interaction.messages[1].title, QStringLiteral("Printer"));
        EXPECT_EQ(interaction.messages[1].text, QStringLiteral("Print in Color."));
        EXPECT_EQ(interaction.messages[1].buttons, MessageButtons::YesNo);
        EXPECT_EQ(interaction.pictures, 1);
        // Tests for some colour or none, not for a number of pixels, which would depend on the
        // drawing.
        EXPECT_EQ(colouredPixels(interaction) > 0, c.coloured);
        EXPECT_EQ(interaction.cursorWhilePrinting, Qt::WaitCursor);
        // The wait cursor seen during printing must be taken off again afterwards.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        w->close();
    }
}

TEST_F(GraphsAllTest, NoToContinuePrintsNothingAndKeepsTheColourChoice)
{
    GraphsAll* w = open(portfolioState());
    // The first printout turns colour off, so that the later check can tell a kept choice from a
    // reset one.
    interaction.answers = {MessageAnswer::Yes, MessageAnswer::No}; // a monochrome printout
    interaction.dialogScripts.push_back(headerAnswer(QString()));
    click(w, "Ptr");
    ASSERT_EQ(interaction.pictures, 1);

    interaction.answers = {MessageAnswer::No};
    click(w, "Ptr");
    EXPECT_EQ(interaction.pictures, 1);
    // Two questions from the first printout and one from the second: answering No to the first
    // skips the colour question.
    EXPECT_EQ(interaction.messages.size(), 3);
    EXPECT_FALSE(w->session().printInColour());

    // Cancelling the header prompt prints nothing either.
    interaction.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    interaction.dialogScripts.push_back(ScriptedInteraction::cancel);
    click(w, "Ptr");
    // One header prompt from the first printout and one now. The refused attempt between them
    // never got that far.
    EXPECT_EQ(interaction.dialogsShown, 2);
    EXPECT_EQ(interaction.pictures, 1);
    w->close();
}

// The page as the printer gets it: the header typed, today's date and the chart.
TEST_F(GraphsAllTest, APrintedGraphCarriesTheHeaderAndTheDate)
{
    GraphsAll* w = open(calculatorState(GraphSelector::Mortgage));
    interaction.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    interaction.dialogScripts.push_back(headerAnswer(QStringLiteral("Smith household loan")));
    click(w, "Ptr");
    ASSERT_EQ(interaction.pictures, 1);
    w->close();

    // A fresh directory, so the single PDF found in it must be the one printed here.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPrinterBackend pdf(dir.path());
    // The paint function kept by the interaction is run again, this time through the real printing
    // code, which writes a PDF into the directory.
    ASSERT_TRUE(pdf.printPicture(interaction.lastPicture));
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The result is empty when the tool cannot be run, and the test is then skipped rather than
    // failed.
    const auto text
        = test::poppler(QStringLiteral("pdftotext"), {dir.filePath(files[0]), QStringLiteral("-")});
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // Runs of spaces and line breaks become single spaces, so the way the text was laid out on the
    // page does not affect the search.
    const QString page = text->simplified();
    EXPECT_TRUE(page.contains(QStringLiteral("Smith household loan"))) << page.toStdString();
    // Uses the default locale's long format and the interaction's date, so the expected text
    // follows the machine's language settings.
    const QString date = QLocale().toString(interaction.todaysDate, QLocale::LongFormat);
    EXPECT_TRUE(page.contains(date.simplified()))
        << date.toStdString() << " in " << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Investment value at end of each Year")))
        << page.toStdString();
}

TEST_F(GraphsAllTest, PrinterFailureIsReported)
{
    GraphsAll* w = open(calculatorState(GraphSelector::CapitalRequired));
    interaction.printerError = QStringLiteral("No printer is available.");
    interaction.answers = {MessageAnswer::Yes, MessageAnswer::Yes}; // print, in colour
    interaction.dialogScripts.push_back(headerAnswer(QStringLiteral("x")));
    click(w, "Ptr");
    // The two questions come first, so the printer's error is the third message. The window stays
    // open after it.
    ASSERT_EQ(interaction.messages.size(), 3);
    EXPECT_EQ(interaction.messages[2].title, QStringLiteral("Printer"));
    EXPECT_EQ(interaction.messages[2].text, QStringLiteral("No printer is available."));
    EXPECT_TRUE(w->isVisible());
    w->close();
}

TEST_F(GraphsAllTest, LeavingShowsTheCallerAgain)
{
    for (const char* way : {"ExitBut", "title bar"}) {
        SCOPED_TRACE(way);
        // A QPointer turns null when its object is destroyed, which is how the deletion is
        // observed below.
        QPointer<GraphsAll> w = open(calculatorState(GraphSelector::Retirement));
        ASSERT_FALSE(caller->isVisible());
        // Wrapped in QByteArray to compare the characters; comparing two char pointers would
        // compare addresses.
        if (QByteArray(way) == "ExitBut")
            click(w, "ExitBut");
        else
            w->close();
        EXPECT_TRUE(caller->isVisible());
        // The caller is back as soon as the window closes, but the window itself is destroyed only
        // when its deferred delete is handled.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()); // the window is discarded
    }
}

} // namespace
} // namespace tv
