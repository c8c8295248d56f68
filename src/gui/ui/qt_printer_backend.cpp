#include "gui/ui/qt_printer_backend.h"

#include "domain/print/paper_size.h"
#include "domain/state/personal_settings.h"
#include "gui/ui/busy_cursor.h"
#include "gui/ui/window_close_guard.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRawFont>
#include <QThread>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace tv {

namespace {

// Lines a page can hold: the counted lines of a page, two empty lines and the page line.
constexpr int kCourierPageLines = kCourierLinesPerPage + 3;
constexpr int kStandardPageLines = kStandardLinesPerPage + 3;
constexpr int kPageColumns = 80;
constexpr double kCourierPoints = 11.0;
constexpr double kStandardPoints = 12.0;
constexpr double kMarginMillimetres = 12.7;
constexpr int kMaxPdfFilesPerSecond = 9999;

void preparePrinter(QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
}

QRectF printableArea(QPrinter& printer)
{
    return QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
}

// The glyphs of a fixed-pitch page, each at its character column on its line: the font need not
// shape the text, a blank takes no glyph, and the page goes to the printer as one run of glyphs
// instead of a text item per line.
class PageGlyphs {
public:
    PageGlyphs(const QFont& font, double charWidth)
        : m_font(QRawFont::fromFont(font))
        , m_charWidth(charWidth)
        , m_glyphOf(kLastAlone + 1, kNotLooked)
    {
    }

    // Adds a line at its baseline. False, and nothing added, when the font has no glyph of its
    // own for a character of the line (it would take another font): that line is drawn as text.
    bool addLine(const QString& line, double baseline)
    {
        const qsizetype before = m_glyphs.size();
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u' ')
                continue;
            const quint32 glyph = glyphOf(line[i]);
            if (glyph == 0) {
                m_glyphs.resize(before);
                m_positions.resize(before);
                return false;
            }
            m_glyphs.append(glyph);
            m_positions.append(QPointF(double(i) * m_charWidth, baseline));
        }
        return true;
    }

    // Draws the glyphs added since the last time.
    void draw(QPainter& painter)
    {
        if (m_glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    static constexpr char16_t kLastAlone = 0x2FF;
    static constexpr quint32 kNotLooked = std::numeric_limits<quint32>::max();

    // The glyph of a character that stands for one glyph in any font (not a control, not a
    // combining mark, not half of a pair); 0 for any other or one the font lacks.
    quint32 glyphOf(QChar c)
    {
        const char16_t code = c.unicode();
        if (code <= 0x20 || (code >= 0x7F && code <= 0xA0) || code > kLastAlone)
            return 0;
        quint32& glyph = m_glyphOf[code];
        if (glyph == kNotLooked) {
            glyph = 0;
            int count = 1;
            if (!m_font.glyphIndexesForChars(&c, 1, &glyph, &count) || count != 1)
                glyph = 0;
        }
        return glyph;
    }

    QRawFont m_font;
    double m_charWidth;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    std::vector<quint32> m_glyphOf;
};

bool renderDocument(QPrinter& printer, const PrintDocument& document, QString* error)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("The printer could not be started.");
        return false;
    }
    const QFont font = QtPrinterBackend::printerFont(document.courierFont);
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), painter.device());

    qsizetype lines = document.courierFont ? kCourierPageLines : kStandardPageLines;
    qsizetype columns = kPageColumns;
    for (const QStringList& page : document.pages) {
        lines = std::max(lines, page.size());
        for (const QString& line : page)
            columns = std::max(columns, line.size());
    }
    const QRectF area = printableArea(printer);
    const double lineHeight = metrics.lineSpacing();
    const double charWidth = metrics.horizontalAdvance(u'M');
    const double scale = std::min({1.0, area.width() / (double(columns) * charWidth),
                                   area.height() / (double(lines) * lineHeight)});
    painter.scale(scale, scale);
    // The PDF engine takes glyph runs as they are; another (the preview's recording) would
    // draw them as shapes, so it is given the text.
    const bool asGlyphs = painter.paintEngine()->type() == QPaintEngine::Pdf;
    PageGlyphs glyphs(painter.font(), charWidth);

    bool ok = true;
    for (qsizetype p = 0; p < document.pages.size() && ok; ++p) {
        if (p > 0 && !printer.newPage()) {
            ok = false;
            if (error)
                *error = QStringLiteral("The printer could not start a new page.");
            break;
        }
        const QStringList& page = document.pages[p];
        for (qsizetype i = 0; i < page.size(); ++i) {
            const double baseline = metrics.ascent() + double(i) * lineHeight;
            if (!asGlyphs || !glyphs.addLine(page[i], baseline))
                painter.drawText(QPointF(0, baseline), page[i]);
        }
        glyphs.draw(painter);
    }
    if (!painter.end() && ok) {
        ok = false;
        if (error)
            *error = QStringLiteral("The printer reported an error.");
    }
    return ok;
}

bool renderPicture(QPrinter& printer, const PrinterBackend::PaintFunction& paint, QString* error)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("The printer could not be started.");
        return false;
    }
    paint(painter, printableArea(printer));
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("The printer reported an error.");
        return false;
    }
    return true;
}

// Writes the pages on a thread of their own while the window goes on repainting. It takes no
// input meanwhile, so nothing can start another job or close a window under this one.
bool renderAside(QPrinter& printer, const PrintDocument& document, QString* error)
{
    bool ok = false;
    QString failure;
    // Timers still run: a delayed click must not close the window that is printing.
    const WindowCloseGuard::NoCloseWhileWaiting noClose;
    QEventLoop waiting;
    const std::unique_ptr<QThread> writer(
        QThread::create([&] { ok = renderDocument(printer, document, &failure); }));
    QObject::connect(writer.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    writer->start();
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    writer->wait();
    if (!ok && error)
        *error = failure;
    return ok;
}

} // namespace

QtPrinterBackend::QtPrinterBackend(QString pdfDirectory)
    : m_pdfDirectory(std::move(pdfDirectory))
{
}

QFont QtPrinterBackend::printerFont(bool courierFont)
{
    QFont font;
    if (courierFont) {
        font = QFont(QStringLiteral("Courier New"));
        font.setPointSizeF(kCourierPoints);
    } else {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(kStandardPoints);
    }
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    // Columns line up only when every character has the same advance. Some system monospace
    // fonts are not flagged fixed-pitch (their rare glyphs are double width) but still are for
    // the characters printouts use; anything else gives way to Liberation Mono.
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(QStringLiteral("iiii"))
        != metrics.horizontalAdvance(QStringLiteral("MMMM")))
        font.setFamily(QStringLiteral("Liberation Mono"));
    return font;
}

bool QtPrinterBackend::printDocument(const PrintDocument& document, QString* error)
{
    // A PDF file is written aside; the preview paints its pages itself, as it shows them.
    if (!m_pdfDirectory.isEmpty())
        return run(
            [&document](QPrinter& printer, QString* failure) {
                return renderAside(printer, document, failure);
            },
            error);
    return run([&document](QPrinter& printer,
                           QString* failure) { return renderDocument(printer, document, failure); },
               error);
}

bool QtPrinterBackend::printPicture(const PaintFunction& paint, QString* error)
{
    return run([&paint](QPrinter& printer,
                        QString* failure) { return renderPicture(printer, paint, failure); },
               error);
}

bool QtPrinterBackend::run(const Render& render, QString* error)
{
    QPrinter printer(QPrinter::HighResolution);
    // The paper of the user's locale, until the print dialog chooses another.
    printer.setPageSize(
        QPageSize(userPaperSize() == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
    preparePrinter(printer);

    if (!m_pdfDirectory.isEmpty()) {
        const QString path = reservePdfFile(error);
        if (path.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setDocName(QFileInfo(path).completeBaseName());
        if (!render(printer, error)) {
            QFile::remove(path);
            return false;
        }
        return true;
    }

    // The preview paints once for the screen and again for the printer the user chose there.
    QPrintPreviewDialog preview(&printer, m_parent);
    bool ok = true;
    QString failure;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) {
                         const BusyCursor busy;
                         preparePrinter(*target);
                         if (!render(*target, &failure))
                             ok = false;
                     });
    {
        const NormalCursorWhileAsking normal;
        const WindowCloseGuard::NestedLoop loop;
        preview.exec();
    }
    if (!ok && error)
        *error = failure;
    return ok;
}

QString QtPrinterBackend::reservePdfFile(QString* error) const
{
    QDir directory(m_pdfDirectory);
    if (!directory.exists() && !QDir().mkpath(m_pdfDirectory)) {
        if (error)
            *error = QStringLiteral("The folder %1 for PDF printouts cannot be created.")
                         .arg(QDir::toNativeSeparators(m_pdfDirectory));
        return {};
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= kMaxPdfFilesPerSecond; ++n) {
        const QString path
            = directory.filePath(QStringLiteral("tallyvane-%1-%2.pdf").arg(stamp).arg(n));
        QFile file(path);
        // NewOnly fails on an existing file, so a name is never taken twice.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists())
            break;
    }
    if (error)
        *error = QStringLiteral("No PDF file can be written in the folder %1.")
                     .arg(QDir::toNativeSeparators(m_pdfDirectory));
    return {};
}

} // namespace tv
