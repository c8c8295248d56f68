#pragma once

#include "domain/print/print_document.h"
#include "domain/state/personal_settings.h"

#include <QString>

#include <functional>
#include <optional>

namespace tv {

struct PersonalSettings;

// One printout being laid out, line by line, in character columns, the way every report of
// the program drives the printer. Nothing reaches a printer here: EndPrintJob() hands back
// the finished document, which the window sends to the printer backend.
//
// A report follows one skeleton, inside the window's printWithHeader:
//
//     PrintJob job = PrintJob::startWithHeader(state.settings, header);
//     job.printAt(30, title);                   // title and column headings
//     job.endLine();
//     job.addToCounter(2);
//     for (each fund) {
//         job.printAt(2, name);                 // a body block of k lines
//         ...
//         job.endBlock(k);                      // counter + k, then the page-break rule
//     }
//     job.printAt(2, total, true);              // closing lines: no page-break test
//     job.printAt(23, RightAlign(figure, 12));
//     return job.EndPrintJob();
//
// Column placement: printAt(n, text) pads the line with blanks up to column n (1-based). Two
// items never touch: at least one blank stays between the last character already on the line
// and the item's first one. The leading blanks of a right-aligned figure give way to a long
// text before it; an item that would touch the text before moves on just far enough to keep
// the blank. When the text before, placed at its own columns, already reaches the item's
// first character, the line is ended first and the item starts at column n of the next line. An
// item printed open leaves the line for the next item; an item printed not open, or endLine(), ends
// the line. Line breaks (CR LF) inside a text end the line and the rest continues at column 1 of
// the next line.
class PrintJob {
public:
    // Prints the re-printed column headings after a page break; the lines it ends are counted.
    using Headings = std::function<void(PrintJob&)>;

    // Column of the "Page N" line at the foot of a page closed by the page-break rule.
    static constexpr int kPageLineColumn = 40;

    // The settings give the font choice; LinesPerPage is written back at the top of every page.
    explicit PrintJob(PersonalSettings& settings);

    // The start of every printout, after the header prompt: nothing when the prompt gave no
    // header (cancelled: nothing is printed); otherwise a job that has run PrinterSetup,
    // printed the header at column 2 and an empty line, with the line counter at 3. Any line
    // typed is a header, "1" too.
    static std::optional<PrintJob> startPrintout(PersonalSettings& settings,
                                                 const std::optional<QString>& header);
    // The same for a header already typed.
    static PrintJob startWithHeader(PersonalSettings& settings, const QString& header);

    // The top of a page: one empty line, then the font from PrinterFontChoice (1: Courier New
    // 11 point and 58 lines per page; otherwise the standard font and 53).
    void PrinterSetup();

    void printAt(int column, const QString& text, bool open = false);
    // Ends the current line; an empty line when nothing is open.
    void endLine();
    void emptyLines(int count);
    // Ends any open line and starts a new page.
    void newPage();

    // The line counter of the current page (lines printed so far, the top blank included).
    int counter() const { return m_counter; }
    void setCounter(int lines) { m_counter = lines; }
    void addToCounter(int lines) { m_counter += lines; }
    int linesPerPage() const { return m_linesPerPage; }
    // The printer's current page number, 1 on the first page.
    int pageNumber() const { return m_pageNumber; }

    // The page-break rule after a body block of k lines (the counter already includes them):
    // when any of counter, counter + 1, ..., counter + k - 1 is a multiple of LinesPerPage the
    // page is closed: two empty lines, "Page N" at column 40, a new page, PrinterSetup, two
    // empty lines, the headings (if any), and the counter becomes 3 plus the heading lines.
    // Returns whether the page was closed.
    bool pageBreakAfterBlock(int k, const Headings& headings = {});
    // Adds the block's k lines to the counter, then applies the page-break rule.
    bool endBlock(int k, const Headings& headings = {});

    // Ends the job: closes the open line and hands back the document. No blank sheet comes
    // out at the end: a last page that holds only empty lines (a job ending right after a page
    // break) is dropped, unless it is the only page. The job is empty afterwards.
    PrintDocument EndPrintJob();

private:
    void appendLine(QString line);
    void printSegment(int column, const QString& text);

    PersonalSettings* m_settings;
    PrintDocument m_document;
    QStringList m_page;
    QString m_line;
    bool m_lineOpen = false;
    qsizetype m_shift = 0; // how far the open line's last item was moved on to keep a blank
    int m_counter = 0;
    int m_linesPerPage = kStandardLinesPerPage;
    int m_pageNumber = 1;
};

} // namespace tv
