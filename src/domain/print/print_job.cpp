/*
 * Builds a printout by placing text on an open line, moving ended lines to the current page and
 * finished pages to the document. printAt splits text at its line breaks, printSegment places each
 * piece, and endLine commits the line. The line counter is separate from this: callers advance it
 * by the lines they say they printed, and pageBreakAfterBlock compares it with the limit
 * PrinterSetup last set. The job writes through a pointer to the settings, which must outlive it.
 */
#include "domain/print/print_job.h"

#include "domain/state/personal_settings.h"

#include <QRegularExpression>

#include <algorithm>

namespace tv {

namespace {

bool isBlankPage(const QStringList& page)
{
    return std::all_of(page.begin(), page.end(),
                       [](const QString& line) { return line.trimmed().isEmpty(); });
}
} // namespace

PrintJob::PrintJob(PersonalSettings& settings)
    : m_settings(&settings)
{
}

std::optional<PrintJob> PrintJob::startPrintout(PersonalSettings& settings,
                                                const std::optional<QString>& header)
{
    if (!header)
        return std::nullopt;
    return startWithHeader(settings, *header);
}

PrintJob PrintJob::startWithHeader(PersonalSettings& settings, const QString& header)
{
    PrintJob job(settings);
    job.PrinterSetup();
    job.printAt(2, header);
    job.endLine();
    // Three lines so far: the blank one from PrinterSetup, the header and the empty line.
    job.setCounter(3);
    return job;
}

void PrintJob::PrinterSetup()
{
    endLine();
    m_document.courierFont = m_settings->PrinterFontChoice == kCourierFontChoice;
    m_linesPerPage = linesPerPageFor(m_settings->PrinterFontChoice);
    m_settings->LinesPerPage = m_linesPerPage;
}

void PrintJob::printAt(int column, const QString& text, bool open)
{
    // CR LF comes first in the pattern so that the pair counts as one break and leaves no empty
    // line between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList segments
        = text.contains(u'\n') || text.contains(u'\r') ? text.split(lineBreak) : QStringList{text};
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            endLine();
        printSegment(i == 0 ? column : 1, segments[i]);
    }
    if (!open)
        endLine();
}

void PrintJob::printSegment(int column, const QString& text)
{
    const qsizetype start = std::max(column, 1) - 1;
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        ++lead;
    if (lead == text.size()) { // nothing to show: only the column counts
        if (m_line.size() > start)
            endLine();
        m_line += QString(std::max<qsizetype>(start - m_line.size(), 0), u' ') + text;
        m_lineOpen = true;
        return;
    }
    // A figure right-aligned in its field starts with blanks; the text before may run into
    // them as long as one blank stays between the two. An item that would touch the text
    // before moves on just far enough to keep that blank; text that its own columns already
    // carried to the item's first character sends the item to its column on the next line.
    qsizetype used = m_line.size();
    while (used > 0 && m_line[used - 1] == u' ')
        --used;
    const qsizetype first = start + lead;
    // Example with first = 19: a line used up to 15 puts the item at 19; used up to 19, at 20 with
    // a shift of 1; used up to 25 with no shift, on the next line. Subtracting the shift keeps an
    // earlier push from sending this item down.
    if (used - m_shift > first) {
        endLine();
        used = 0;
    }
    const qsizetype at = used > 0 ? std::max(first, used + 1) : first;
    m_shift = at - first;
    m_line.truncate(used);
    m_line += QString(at - used, u' ');
    m_line += QStringView(text).mid(lead);
    m_lineOpen = true;
}

void PrintJob::endLine()
{
    appendLine(m_line);
    m_line.clear();
    m_lineOpen = false;
    m_shift = 0;
}

void PrintJob::emptyLines(int count)
{
    for (int i = 0; i < count; ++i)
        endLine();
}

void PrintJob::appendLine(QString line)
{
    m_page.append(std::move(line));
}

void PrintJob::newPage()
{
    if (m_lineOpen)
        endLine();
    m_document.pages.append(m_page);
    m_page.clear();
    ++m_pageNumber;
}

bool PrintJob::pageBreakAfterBlock(int k, const Headings& headings)
{
    bool closes = false;
    // With 53 lines per page, counter 51 and k = 3 test 51, 52 and 53, so the page closes. Blocks
    // of one size test adjoining ranges, so no multiple is jumped over.
    for (int line = m_counter; line < m_counter + std::max(k, 1); ++line)
        closes = closes || (m_linesPerPage > 0 && line % m_linesPerPage == 0);
    if (!closes)
        return false;

    emptyLines(2);
    printAt(kPageLineColumn, QStringLiteral("Page ") + QString::number(m_pageNumber));
    newPage();
    PrinterSetup();
    emptyLines(2);
    // Measured after the three blank lines at the top, so four heading lines give a counter of 7.
    const qsizetype before = m_page.size();
    if (headings) {
        headings(*this);
        if (m_lineOpen)
            endLine();
    }
    m_counter = 3 + int(m_page.size() - before);
    return true;
}

bool PrintJob::endBlock(int k, const Headings& headings)
{
    addToCounter(k);
    return pageBreakAfterBlock(k, headings);
}

PrintDocument PrintJob::EndPrintJob()
{
    if (m_lineOpen)
        endLine();
    if (!m_page.isEmpty() && (m_document.pages.isEmpty() || !isBlankPage(m_page)))
        m_document.pages.append(m_page);
    m_page.clear();
    PrintDocument document = std::move(m_document);
    m_document = PrintDocument{};
    m_document.courierFont = document.courierFont;
    m_pageNumber = 1;
    m_counter = 0;
    return document;
}

} // namespace tv
