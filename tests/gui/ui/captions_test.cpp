/*
 * Checks how runs of blanks in a window's captions become line breaks or single spaces, first on
 * bare strings and then on live widgets. The string test puts a table of captions through
 * captionText in its three modes. The widget tests install the caption rule, build a window, show
 * it and read the texts back, because the rule rewrites captions as the window appears and not
 * when they are set. A label marked with keepWrittenText and the text of a message box have to
 * come through with their blanks intact.
 */
#include "gui/ui/captions.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tv {
namespace {

// One caption and what the three modes must make of it; the name is printed when a comparison
// fails. The two blanks of "Gain or  Loss $" shrink to one space in severalLines and oneLine but
// break the line in heading, while a run of three breaks severalLines as well.
struct CaptionCase {
    const char* name;
    const char* written;
    const char* severalLines;
    const char* oneLine;
    const char* heading;
};

// Captions of the program's windows, as written for the old screen.
const CaptionCase kCases[] = {
    {"a run of five blanks breaks the line", " Principal amount of     mortgage.",
     "Principal amount of\nmortgage.", "Principal amount of mortgage.",
     "Principal amount of\nmortgage."},
    {"a run of two blanks is spacing in a label, a break in a heading", "Gain or  Loss $",
     "Gain or Loss $", "Gain or Loss $", "Gain or\nLoss $"},
    {"two runs make three lines", " Calculate for Amounts       Invested throughout         each:",
     "Calculate for Amounts\nInvested throughout\neach:",
     "Calculate for Amounts Invested throughout each:",
     "Calculate for Amounts\nInvested throughout\neach:"},
    {"blanks at the ends go", "       Record   ", "Record", "Record", "Record"},
    {"a run of exactly three breaks a label", " Interest rate   factor.", "Interest rate\nfactor.",
     "Interest rate factor.", "Interest rate\nfactor."},
    {"an access key stays", " To &Printer", "To &Printer", "To &Printer", "To &Printer"},
    {"blanks only leave nothing", "      ", "", "", ""},
    {"a written line break stays, trimmed around it", "Total:  \r\n  of all", "Total:\nof all",
     "Total:\nof all", "Total:\nof all"},
    {"a clean caption is unchanged", "Number of Shares", "Number of Shares", "Number of Shares",
     "Number of Shares"},
};

TEST(CaptionText, BreaksOrJoinsRunsOfBlanks)
{
    for (const CaptionCase& c : kCases) {
        const QString written = QString::fromUtf8(c.written);
        EXPECT_EQ(captionText(written, CaptionLines::Several), QString::fromUtf8(c.severalLines))
            << c.name;
        EXPECT_EQ(captionText(written, CaptionLines::One), QString::fromUtf8(c.oneLine)) << c.name;
        EXPECT_EQ(captionText(written, CaptionLines::Heading), QString::fromUtf8(c.heading))
            << c.name;
    }
}

TEST(CaptionRule, AppliesToEveryCaptionOfAWindowAsItFirstShows)
{
    installCaptionRule();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* wrapping = new QLabel(QStringLiteral(" Amount of Capital I want   on Retirement."));
    // Word wrap and a tiny minimum width leave the layout free to squeeze this label, which is
    // what gives the width and height checks further down something to catch.
    wrapping->setWordWrap(true);
    wrapping->setMinimumWidth(10);
    auto* plain = new QLabel(QStringLiteral("  Funds   ="));
    auto* figure = new QLabel(QStringLiteral("      sample.kxs"));
    // Opts this label out of the rule, so its six leading blanks must still be there after the
    // window shows.
    keepWrittenText(*figure);
    auto* button = new QPushButton(QStringLiteral(" To &Printer"));
    auto* frame = new QGroupBox(QStringLiteral("   Information"));
    for (QWidget* w : {static_cast<QWidget*>(wrapping), static_cast<QWidget*>(plain),
                       static_cast<QWidget*>(figure), static_cast<QWidget*>(button),
                       static_cast<QWidget*>(frame)})
        layout->addWidget(w);
    // Still as written until the window shows.
    EXPECT_EQ(plain->text(), QStringLiteral("  Funds   ="));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(wrapping->text(), QStringLiteral("Amount of Capital I want\non Retirement."));
    EXPECT_EQ(plain->text(), QStringLiteral("Funds ="));
    EXPECT_EQ(figure->text(), QStringLiteral("      sample.kxs"));
    EXPECT_EQ(button->text(), QStringLiteral("To &Printer"));
    EXPECT_EQ(frame->title(), QStringLiteral("Information"));
    // The wrapping label keeps its two lines: it is as wide as its longer line, and both fit.
    const QFontMetrics metrics = wrapping->fontMetrics();
    EXPECT_GE(wrapping->width(),
              metrics.horizontalAdvance(QStringLiteral("Amount of Capital I want")));
    EXPECT_GE(wrapping->height(), 2 * metrics.height());

    // A caption changed while the window is open follows the same rule.
    setCaption(*wrapping, QStringLiteral(" Monthly Amount of Cash     Withdrawn."));
    EXPECT_EQ(wrapping->text(), QStringLiteral("Monthly Amount of Cash\nWithdrawn."));
}

TEST(CaptionRule, LeavesMessagesAsWritten)
{
    installCaptionRule();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Help"),
                    QStringLiteral("Line one   and   more"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // A message box holds more than one label, so it is enough that one of them carries the text
    // with both runs of three blanks.
    bool found = false;
    for (const QLabel* label : box.findChildren<QLabel*>())
        found = found || label->text() == QStringLiteral("Line one   and   more");
    EXPECT_TRUE(found);
    box.close();
}

} // namespace
} // namespace tv
