/*
 * Prints small reports through PrintJob and checks the resulting document: header, page length,
 * page breaks and the columns where text lands. startPrintout or PrinterSetup fixes the lines per
 * page from the settings, printAt and endLine fill the lines, and EndPrintJob hands over the
 * pages. The line counter is kept apart from the text: callers add a block's lines through
 * endBlock or addToCounter. A break comes when the counter values from the one reached onwards, as
 * many as the block has lines, include the page length.
 */
#include "domain/print/print_job.h"

#include "domain/common/fixed.h"
#include "domain/common/number_format.h"
#include "domain/state/personal_settings.h"
#include "support/test_helpers.h"

#include <QString>

#include <gtest/gtest.h>

namespace tv {
namespace {

// LinesPerPage starts at 0, which none of the tested font choices gives, so a test can tell
// whether the job wrote it.
PersonalSettings settingsWithFont(int choice)
{
    PersonalSettings settings;
    settings.PrinterFontChoice = choice;
    settings.LinesPerPage = 0;
    return settings;
}

// A report of one-line body blocks: "Line n" at column 5, a closing rule, the end.
PrintDocument oneLineBlocks(PersonalSettings& settings, int lines)
{
    auto job = PrintJob::startPrintout(settings, QStringLiteral("Header"));
    for (int n = 1; n <= lines; ++n) {
        job->printAt(5, QStringLiteral("Line %1").arg(n));
        job->endBlock(1);
    }
    // The closing rule is printed but not counted, so it cannot bring on a page break of its own.
    job->printAt(1, QStringLiteral("-- end --"));
    return job->EndPrintJob();
}

TEST(PrintJob, CancelledHeaderPrintsNothing)
{
    PersonalSettings settings = settingsWithFont(1);
    EXPECT_FALSE(PrintJob::startPrintout(settings, std::nullopt).has_value());
    // The printer is not touched: LinesPerPage is left as it was.
    EXPECT_EQ(settings.LinesPerPage, 0);
}

TEST(PrintJob, SkeletonStartsWithBlankHeaderAndEmptyLine)
{
    PersonalSettings settings = settingsWithFont(0);
    auto job = PrintJob::startPrintout(settings, QStringLiteral("My header"));
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->counter(), 3);
    EXPECT_EQ(job->pageNumber(), 1);
    const PrintDocument document = job->EndPrintJob();
    EXPECT_EQ(document.toText(), QStringLiteral("\n My header\n\n"));

    // An empty header is not a cancel: it prints an empty header line (the blank before
    // column 2 only).
    auto empty = PrintJob::startPrintout(settings, QString());
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->EndPrintJob().toText(), QStringLiteral("\n \n\n"));
    // Nor is a header of 1.
    auto one = PrintJob::startPrintout(settings, QStringLiteral("1"));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->EndPrintJob().toText(), QStringLiteral("\n 1\n\n"));
}

TEST(PrintJob, FontChoiceSetsLinesPerPageAndFont)
{
    struct Case {
        int choice;
        int lines;
        bool courier;
    };
    for (const Case c : {Case{1, 58, true}, Case{0, 53, false}, Case{2, 53, false}}) {
        SCOPED_TRACE(c.choice);
        PersonalSettings settings = settingsWithFont(c.choice);
        PrintJob job(settings);
        // Setup is called by hand because a job built directly has not gone through startPrintout.
        // It sets the page length in the job and in the caller's settings alike.
        job.PrinterSetup();
        EXPECT_EQ(job.linesPerPage(), c.lines);
        EXPECT_EQ(settings.LinesPerPage, c.lines);
        EXPECT_EQ(job.EndPrintJob().courierFont, c.courier);
    }
}

TEST(PrintJob, CourierPageHolds58CountedLinesThenPageOne)
{
    PersonalSettings settings = settingsWithFont(1);
    const PrintDocument document = oneLineBlocks(settings, 60);
    ASSERT_EQ(document.pages.size(), 2);
    // 58 counted lines, two empty lines and the page line.
    EXPECT_EQ(document.pages[0].size(), 61);
    EXPECT_EQ(document.toText(),
              test::golden(QStringLiteral("reports/courier-58-lines-two-pages.txt")));
}

TEST(PrintJob, StandardPageHolds53CountedLinesThenPageOne)
{
    PersonalSettings settings = settingsWithFont(0);
    const PrintDocument document = oneLineBlocks(settings, 52);
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_EQ(document.pages[0].size(), 56);
    EXPECT_EQ(document.toText(),
              test::golden(QStringLiteral("reports/standard-53-lines-two-pages.txt")));
}

TEST(PrintJob, OnePagePrintoutHasNoPageLine)
{
    PersonalSettings settings = settingsWithFont(0);
    // 50 body lines bring the counter to exactly 53 only with the 50th: 49 stay on one page.
    const PrintDocument document = oneLineBlocks(settings, 49);
    // 3 + 49 = 52 stays below 53. The page line is written by a break, so without one the word
    // Page appears nowhere.
    ASSERT_EQ(document.pages.size(), 1);
    EXPECT_FALSE(document.toText().contains(QStringLiteral("Page")));
}

TEST(PrintJob, BlocksOfFourCloseThePageAfterTheBlockReaching50)
{
    // The shape of the all-funds report: seven title lines bring the counter to 10, then
    // blocks of four (name, empty line, figures, empty line).
    PersonalSettings settings = settingsWithFont(0);
    auto job = PrintJob::startPrintout(settings, QStringLiteral("Blocks of four"));
    job->printAt(30, QStringLiteral("Title"));
    job->emptyLines(5);
    job->printAt(2, QStringLiteral("Headings"));
    // Printing does not move the counter, so the seven lines are added by hand: the title, five
    // empty lines and the headings.
    job->addToCounter(7);
    ASSERT_EQ(job->counter(), 10);

    QList<int> countersAtBreak;
    for (int block = 1; block <= 12; ++block) {
        job->printAt(2, QStringLiteral("Fund %1").arg(block));
        job->endLine();
        job->printAt(10, QStringLiteral("figures %1").arg(block));
        job->endLine();
        job->addToCounter(4);
        // Read before the break check, since a break resets the counter and the value that caused
        // it would be lost.
        const int reached = job->counter();
        if (job->pageBreakAfterBlock(4))
            countersAtBreak.append(reached);
    }
    // 10, 14, ..., 46 pass; 50 covers 50..53, which holds 53.
    EXPECT_EQ(countersAtBreak, QList<int>{50});
    EXPECT_EQ(job->counter(), 3 + 2 * 4); // reset to 3 after the break, two blocks since
    job->printAt(2, QStringLiteral("Total"));
    EXPECT_EQ(job->EndPrintJob().toText(),
              test::golden(QStringLiteral("reports/blocks-of-four-break-at-50.txt")));
}

TEST(PrintJob, PageBreakReprintsHeadingsAndCountsThem)
{
    PersonalSettings settings = settingsWithFont(0);
    PrintJob job(settings);
    job.PrinterSetup();
    // No lines are printed to match this value: the break goes by the counter alone, so one more
    // counted line is enough to reach 53.
    job.setCounter(52);
    const auto headings = [](PrintJob& j) {
        j.printAt(2, QStringLiteral("Year"), true);
        j.printAt(17, QStringLiteral("Amount"));
        j.printAt(2, QStringLiteral("____"));
        j.endLine();
    };
    EXPECT_FALSE(job.pageBreakAfterBlock(1, headings)); // 52 is no multiple of 53
    // Unlike pageBreakAfterBlock, endBlock first adds the block's line: 52 becomes 53, the page
    // closes and the headings are printed on the next one.
    EXPECT_TRUE(job.endBlock(1, headings));
    EXPECT_EQ(job.counter(), 6); // 3 + the three heading lines
    EXPECT_EQ(job.pageNumber(), 2);
    const PrintDocument document = job.EndPrintJob();
    ASSERT_EQ(document.pages.size(), 2);
    // The page line names the page just closed, while pageNumber() already gives 2. The 39 blanks
    // put the text at column 40.
    EXPECT_EQ(document.pages[0].last(), QString(39, u' ') + QStringLiteral("Page 1"));
    EXPECT_EQ(
        document.pages[1],
        (QStringList{QString(), QString(), QString(), QStringLiteral(" Year           Amount"),
                     QStringLiteral(" ____"), QString()}));
}

TEST(PrintJob, EndingRightAfterABreakEjectsNoBlankPage)
{
    PersonalSettings settings = settingsWithFont(0);
    PrintJob job(settings);
    job.PrinterSetup();
    job.setCounter(53);
    // 53 is itself the page length, so a block of one line breaks here. No headings are passed and
    // nothing is printed afterwards, so the document ends with the page just closed.
    ASSERT_TRUE(job.pageBreakAfterBlock(1));
    const PrintDocument document = job.EndPrintJob();
    ASSERT_EQ(document.pages.size(), 1);
    EXPECT_TRUE(document.pages[0].last().endsWith(QStringLiteral("Page 1")));
}

TEST(PrintJob, ColumnPlacement)
{
    struct Case {
        const char* name;
        std::function<void(PrintJob&)> print;
        QStringList lines;
    };
    const Case cases[] = {
        {"item pads with blanks up to its column",
         [](PrintJob& j) { j.printAt(5, QStringLiteral("x")); },
         {QStringLiteral("    x")}},
        {"open items continue the line",
         [](PrintJob& j) {
             j.printAt(2, QStringLiteral("ab"), true);
             j.printAt(6, QStringLiteral("cd"));
         },
         {QStringLiteral(" ab  cd")}},
        {"an item right after the text before keeps one blank from it",
         [](PrintJob& j) {
             j.printAt(1, QStringLiteral("abcd"), true);
             j.printAt(5, QStringLiteral("e"));
         },
         {QStringLiteral("abcd e")}},
        {"a full-width figure after a figure ending at the column before",
         [](PrintJob& j) {
             // 27.15 ends at column 32 and the next figure has no blank of its own, so it shifts
             // by one to columns 34 to 42. The last field starts at 42 with five blanks, gives up
             // one of them and still ends at 50.
             j.printAt(24, RightAlign(QStringLiteral("27.15"), 9), true);
             j.printAt(33, RightAlign(QStringLiteral("1,200.000"), 9), true);
             j.printAt(42, RightAlign(QStringLiteral("9.95"), 9));
         },
         {QString(27, u' ') + QStringLiteral("27.15 1,200.000    9.95")}},
        {"full-width figures side by side each keep a blank and their line",
         [](PrintJob& j) {
             // The shifts add up: the second figure moves to columns 10 to 18, the third to 20 to
             // 28. The last field gives up two of its five blanks and still ends at column 37,
             // which is 27 + 11 - 1.
             j.printAt(2, QStringLiteral("$243.95"), true);
             j.printAt(9, QStringLiteral("$3,936.77"), true);
             j.printAt(18, QStringLiteral("$1,536.85"), true);
             j.printAt(27, RightAlign(QStringLiteral("$51.60"), 11));
         },
         {QStringLiteral(" $243.95 $3,936.77 $1,536.85   $51.60")}},
        {"a figure too wide for its field uses the blanks of the next one",
         [](PrintJob& j) {
             j.printAt(1, QStringLiteral("123,456.78"), true);
             j.printAt(10, RightAlign(QStringLiteral("5.00"), 9), true);
             j.printAt(19, QStringLiteral("end"));
         },
         {QStringLiteral("123,456.78    5.00 end")}},
        {"a line past the column moves the item to that column of the next line",
         [](PrintJob& j) {
             // The open text already fills column 6, so X is not shifted along: the line is closed
             // and X gets column 5 of a new one.
             j.printAt(1, QStringLiteral("abcdef"), true);
             j.printAt(5, QStringLiteral("X"));
         },
         {QStringLiteral("abcdef"), QStringLiteral("    X")}},
        {"an empty print ends an open line without an extra empty line",
         [](PrintJob& j) {
             j.printAt(3, QStringLiteral("open"), true);
             // The first endLine only closes the open line; the second finds none open and adds an
             // empty one.
             j.endLine();
             j.endLine();
         },
         {QStringLiteral("  open"), QString()}},
        {"line breaks inside a text start new lines at column 1",
         [](PrintJob& j) { j.printAt(1, QStringLiteral("\r\n\r\n a\r\n b\r\n")); },
         {QString(), QString(), QStringLiteral(" a"), QStringLiteral(" b"), QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonalSettings settings;
        PrintJob job(settings);
        c.print(job);
        const PrintDocument document = job.EndPrintJob();
        ASSERT_EQ(document.pages.size(), 1);
        EXPECT_EQ(document.pages[0], c.lines);
    }
}

TEST(PrintJob, FigureColumnsEndAtColumnPlusWidthMinusOne)
{
    // A closing line as the reports build it: figures right-justified with RightAlign.
    PersonalSettings settings;
    PrintJob job(settings);
    job.printAt(2, QStringLiteral("Total: "), true);
    job.printAt(23, RightAlign(QStringLiteral("$") + formatNumber(Fixed(), u"####,,###.00"), 12),
                true);
    job.printAt(38, RightAlign(QStringLiteral("9.50"), 12), true);
    // RightAlign does not cut a text longer than its width. The field before ends at 49, so column
    // 50 stays blank without a shift.
    job.printAt(51, RightAlign(QStringLiteral("12345678901234"), 12));
    const PrintDocument document = job.EndPrintJob();
    ASSERT_EQ(document.pages.size(), 1);
    // " Total: " fills columns 1-8; each field of 12 ends at its column + 11. A zero money
    // figure has no digit before the point; a 14-digit figure is printed whole.
    EXPECT_EQ(document.pages[0],
              QStringList{QStringLiteral(" Total: ") + QString(14, u' ') // to column 22
                          + QStringLiteral("        $.00")               // columns 23-34
                          + QStringLiteral("   ")                        // to column 37
                          + QStringLiteral("        9.50")               // columns 38-49
                          + QStringLiteral(" ")                          // column 50
                          + QStringLiteral("12345678901234")});          // columns 51-64
}

} // namespace
} // namespace tv
