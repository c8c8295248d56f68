/*
 * Checks printing to PDF files, the print preview, and the helpers that hand a job to a printer
 * and report its failure. The PDF tests give QtPrinterBackend a temporary folder, print, and then
 * inspect the files found there by name, by content or through the poppler tools, skipping the
 * checks whose tool is not installed. The preview test builds the backend without a folder and
 * closes the dialog from a timer, since the call blocks. The helper tests use ScriptedInteraction
 * as the printer and look at what it recorded. Override cursors belong to the whole application,
 * so the tests that involve them also check that none is left behind.
 */
#include "gui/ui/qt_printer_backend.h"

#include "domain/print/print_document.h"
#include "gui/ui/print_helpers.h"
#include "support/poppler.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

namespace tv {
namespace {

using test::poppler;

// Sorted by name and limited to plain files, so the result is the same on each call and a lone job
// is at index 0.
QStringList pdfFiles(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// A word as pdftotext -bbox places it: its page (0-based) and its box in points.
struct PdfWord {
    int page;
    QString text;
    // In points from the left and top edges of the page, so yMin grows from one line to the next.
    double xMin, yMin, xMax;
};

// Reads page and word tags in one pass, in document order. The counter starts at -1, so the first
// page tag makes it 0, and each word takes the number of the page tag last seen before it.
QList<PdfWord> pdfWords(const QString& bbox)
{
    // The page alternative captures nothing. For a word, groups 1 to 3 are xMin, yMin and xMax,
    // the rest of the tag is skipped, and group 4 is the text.
    static const QRegularExpression item(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
    QList<PdfWord> words;
    int page = -1;
    for (auto it = item.globalMatch(bbox); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.append({page, match.captured(4), match.captured(1).toDouble(),
                      match.captured(2).toDouble(), match.captured(3).toDouble()});
    }
    return words;
}

TEST(QtPrinterBackend, PrintFontsHaveAFixedPitch)
{
    for (const bool courier : {true, false}) {
        SCOPED_TRACE(courier);
        const QFont font = QtPrinterBackend::printerFont(courier);
        const QFontMetricsF metrics(font);
        // Both strings have four characters, one set narrow and the other wide, so a proportional
        // font would give different widths.
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("i.1 ")),
                  metrics.horizontalAdvance(QStringLiteral("MW$_")))
            << QFontInfo(font).family().toStdString();
    }
    EXPECT_DOUBLE_EQ(QtPrinterBackend::printerFont(true).pointSizeF(), 11.0);
}

TEST(QtPrinterBackend, PdfJobKeepsPagesAndCharacterColumns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPrinterBackend backend(dir.path());

    PrintDocument document;
    document.courierFont = true;
    // The leading blanks set the columns checked below: four put B in column 5, and 1 + 6 + 15
    // characters before the amount put it in column 23.
    QStringList first{QStringLiteral("A"), QStringLiteral("    B at five"),
                      QStringLiteral(" Total:") + QString(15, u' ') + QStringLiteral("$1,234.50")};
    // These 52 lines take indexes 3 to 54, which leaves index 55 for the "Page 1" line.
    for (int i = 0; i < 52; ++i)
        first.append(QStringLiteral("    line %1").arg(i));
    first.append(QString(39, u' ') + QStringLiteral("Page 1"));
    // Accented letters, and a sign the printout font takes from beyond its Latin letters.
    document.pages = {first,
                      {QStringLiteral("A"), QStringLiteral("          second page"),
                       QStringLiteral("   Caf\u00e9 \u00bd"), QStringLiteral("      \u20ac 7.00")}};

    QString error;
    ASSERT_TRUE(backend.printDocument(document, &error)) << error.toStdString();
    const QStringList files = pdfFiles(dir);
    ASSERT_EQ(files.size(), 1);
    // The digits differ from run to run, so the name is matched by pattern; the first job in an
    // empty folder ends in -1.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tallyvane-\\d{8}-\\d{6}-1\\.pdf$"))
                    .match(files[0])
                    .hasMatch())
        << files[0].toStdString();

    // The final "-" makes pdftotext write to standard output instead of a file.
    const auto bbox
        = poppler(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), dir.filePath(files[0]), QStringLiteral("-")});
    if (!bbox)
        GTEST_SKIP() << "pdftotext is not installed";
    const QList<PdfWord> words = pdfWords(*bbox);
    ASSERT_GE(words.size(), 3) << bbox->toStdString();
    // Every page starts with "A" in column 1 of line 1; its box gives the character width, the
    // next line's word the line spacing.
    const PdfWord origin = words[0];
    const double charWidth = origin.xMax - origin.xMin;
    const double lineHeight = words[1].yMin - origin.yMin;
    ASSERT_GT(charWidth, 0);
    ASSERT_GT(lineHeight, 0);
    // Finds the first word with exactly this text and turns its offset from the "A" into a line
    // index and a 1-based column. Rounding absorbs small differences in the measured positions. A
    // word that is not found gives -1, -1, which matches no expected place.
    const auto place = [&](const QString& text) -> std::pair<long, long> {
        for (const PdfWord& w : words)
            if (w.text == text)
                return {w.page * 1000 + std::lround((w.yMin - origin.yMin) / lineHeight),
                        std::lround((w.xMin - origin.xMin) / charWidth) + 1};
        return {-1, -1};
    };
    using Place = std::pair<long, long>; // (page * 1000 + line index, column)
    EXPECT_EQ(place(QStringLiteral("B")), (Place{1, 5}));
    EXPECT_EQ(place(QStringLiteral("Total:")), (Place{2, 2}));
    EXPECT_EQ(place(QStringLiteral("$1,234.50")), (Place{2, 23}));
    // Index 3 + 51 = 54, and "    line " fills nine columns, so the number starts in column 10.
    EXPECT_EQ(place(QStringLiteral("51")), (Place{54, 10}));
    EXPECT_EQ(place(QStringLiteral("Page")), (Place{55, 40}));
    // On the second page, page 1 counted from 0, line index 1 gives 1 * 1000 + 1 = 1001.
    EXPECT_EQ(place(QStringLiteral("second")), (Place{1001, 11}));
    EXPECT_EQ(place(QStringLiteral("Caf\u00e9")), (Place{1002, 4}));
    // Three blanks, four letters and a blank come before it, hence column 9. A wrong width for the
    // accented letter would move it.
    EXPECT_EQ(place(QStringLiteral("\u00bd")), (Place{1002, 9}));
    EXPECT_EQ(place(QStringLiteral("\u20ac")), (Place{1003, 7}));
    // The euro sign must take exactly one column, or the amount after it would leave column 9.
    EXPECT_EQ(place(QStringLiteral("7.00")), (Place{1003, 9}));
    // The second page's lines hold no "Page", so finding one there would mean that the backend
    // added a footer or carried a line over.
    long pageLines = 0;
    for (const PdfWord& w : words)
        pageLines += (w.page == 1 && w.text == QStringLiteral("Page")) ? 1 : 0;
    EXPECT_EQ(pageLines, 0);
}

TEST(QtPrinterBackend, EveryJobGetsANewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPrinterBackend backend(dir.path());
    PrintDocument document;
    document.pages = {{QStringLiteral(" first job")}};
    ASSERT_TRUE(backend.printDocument(document));
    const QStringList afterFirst = pdfFiles(dir);
    ASSERT_EQ(afterFirst.size(), 1);
    // The bytes are kept now, to be compared after two more jobs have gone through the same
    // backend.
    const QByteArray firstBytes = [&] {
        QFile f(dir.filePath(afterFirst[0]));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    document.pages = {{QStringLiteral(" second job")}};
    ASSERT_TRUE(backend.printDocument(document));
    // A picture job must also get a file of its own, so three files are expected.
    ASSERT_TRUE(backend.printPicture([](QPainter& painter, const QRectF& page) {
        painter.drawText(page, Qt::AlignCenter, QStringLiteral("Chart"));
    }));
    const QStringList files = pdfFiles(dir);
    ASSERT_EQ(files.size(), 3);
    QFile first(dir.filePath(afterFirst[0]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), firstBytes); // never overwritten

    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    for (const QString& name : files) {
        const auto pages = poppler(QStringLiteral("pdfinfo"), {dir.filePath(name)});
        ASSERT_TRUE(pages.has_value());
        // The line break after the 1 keeps counts such as 10 or 12 from matching.
        EXPECT_TRUE(pages->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << name.toStdString() << pages->toStdString();
    }
}

// A long printout's pages are written aside: the windows go on repainting (their timers run)
// while the file is written, and the file is complete when the job returns.
TEST(QtPrinterBackend, APdfJobLetsTheWindowsGoOnWhileItsPagesAreWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPrinterBackend backend(dir.path());
    PrintDocument document;
    for (int p = 0; p < 40; ++p) {
        QStringList page;
        for (int line = 0; line < 55; ++line)
            page.append(QStringLiteral("  %1  %2         9,999.99      99,999.99     999,999.99")
                            .arg(p + 1)
                            .arg(line + 1));
        document.pages.append(page);
    }
    bool ranMeanwhile = false;
    // Runs only if printDocument processes events, since nothing else between here and the check
    // does.
    QTimer::singleShot(0, [&] { ranMeanwhile = true; });
    ASSERT_TRUE(backend.printDocument(document));
    EXPECT_TRUE(ranMeanwhile);
    const QStringList files = pdfFiles(dir);
    ASSERT_EQ(files.size(), 1);
    QFile written(dir.filePath(files[0]));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF ends with this marker, so a file cut short would lack it; trimming drops the line
    // break that may follow.
    EXPECT_TRUE(written.readAll().trimmed().endsWith("%%EOF"));
}

TEST(QtPrinterBackend, PrintsOnThePaperOfTheUsersLocale)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    const QByteArray lcAll = qgetenv("LC_ALL");
    // Sizes are in points, 72 to the inch: letter is 8.5 * 72 = 612 wide, and A4's 210 mm come to
    // about 595.
    for (const auto& [locale, size] : {std::pair{"en_CA.UTF-8", "612 x 792 pts (letter)"},
                                       std::pair{"de_DE.UTF-8", "595 x 842 pts (A4)"}}) {
        qputenv("LC_ALL", locale);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Built after the locale is set and anew for each one, so no backend state passes from one
        // paper size to the next.
        QtPrinterBackend backend(dir.path());
        PrintDocument document;
        document.pages = {{QStringLiteral(" a page")}};
        ASSERT_TRUE(backend.printDocument(document));
        const QStringList files = pdfFiles(dir);
        ASSERT_EQ(files.size(), 1);
        const auto info = poppler(QStringLiteral("pdfinfo"), {dir.filePath(files.front())});
        ASSERT_TRUE(info.has_value());
        EXPECT_TRUE(info->contains(QStringLiteral("Page size:       ") + QString::fromLatin1(size)))
            << locale << "\n"
            << info->toStdString();
    }
    qputenv("LC_ALL", lcAll);
}

TEST(QtPrinterBackend, PreviewShowsTheNormalCursorWhileTheCallerIsBusy)
{
    QtPrinterBackend backend; // no PDF folder: the print preview
    PrintDocument document;
    document.pages = {{QStringLiteral(" a line")}};

    // Stays empty if the poll never meets the preview, which keeps that case apart from an arrow
    // cursor.
    std::optional<Qt::CursorShape> inPreview;
    // Repeats, because the preview may not be the active modal widget yet at the first tick. Both
    // timers must be started before the blocking printDocument call.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        const QCursor* cursor = QApplication::overrideCursor();
        // Without an override cursor the widgets show their own, which counts as the arrow here.
        inPreview = cursor ? cursor->shape() : Qt::ArrowCursor;
        preview->reject();
    });
    poll.start(10);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close(); // never hang, whatever the preview does
    });
    safety.start(5000);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // Rejecting the preview is not a failure: the job still returns true.
    EXPECT_TRUE(backend.printDocument(document, &error)) << error.toStdString();
    ASSERT_TRUE(inPreview.has_value());
    EXPECT_EQ(*inPreview, Qt::ArrowCursor);
    // The caller's busy cursor is back once the preview is gone.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Takes off the one cursor this test set; if another were left, the backend would have pushed
    // more than it removed.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtPrinterBackend, UnusablePdfFolderIsAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // "plain" is a file, so no folder can be made beneath it.
    QtPrinterBackend backend(dir.filePath(QStringLiteral("plain/pdf")));
    PrintDocument document;
    document.pages = {{QStringLiteral("x")}};
    QString error;
    EXPECT_FALSE(backend.printDocument(document, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PrintHelpers, PrinterFailureIsReportedUnderPrinter)
{
    test::ScriptedInteraction interaction;
    PrintDocument document;
    document.pages = {{QStringLiteral("x")}};
    // First the good case: with no printer error set, the job succeeds and no message appears.
    EXPECT_TRUE(sendToPrinter(interaction, nullptr, document));
    EXPECT_TRUE(interaction.messages.isEmpty());

    interaction.printerError = QStringLiteral("No printer is installed.");
    EXPECT_FALSE(sendToPrinter(interaction, nullptr, document));
    EXPECT_FALSE(sendPictureToPrinter(interaction, nullptr, [](QPainter&, const QRectF&) {}));
    // One message for each of the two failed jobs, the document and the picture.
    ASSERT_EQ(interaction.messages.size(), 2);
    for (const auto& message : interaction.messages) {
        EXPECT_EQ(message.title, QStringLiteral("Printer"));
        EXPECT_EQ(message.text, QStringLiteral("No printer is installed."));
    }
    // The scripted printer counts failed jobs as well: one good and one failed document make 2,
    // and the failed picture makes 1.
    EXPECT_EQ(interaction.documents.size(), 2);
    EXPECT_EQ(interaction.pictures, 1);
}

// Writing the pages of a long printout takes a while: the busy cursor shows while the job is
// handed over, and the window's own cursor is back once it is.
TEST(PrintHelpers, TheBusyCursorShowsWhileAJobIsHandedOver)
{
    // Notes the cursor at the moment a job arrives, then passes the job to the base class so that
    // its result stays the same.
    struct CursorAtHandOver : test::ScriptedInteraction {
        bool printDocument(const PrintDocument& document, QString* error) override
        {
            // With no override cursor set, the arrow is noted, so a missing busy cursor shows up
            // as a mismatch in the list below.
            shapes.append(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                         : Qt::ArrowCursor);
            return test::ScriptedInteraction::printDocument(document, error);
        }
        bool printPicture(const PaintFunction& paint, QString* error) override
        {
            shapes.append(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                         : Qt::ArrowCursor);
            return test::ScriptedInteraction::printPicture(paint, error);
        }
        QList<Qt::CursorShape> shapes;
    } interaction;
    PrintDocument document;
    document.pages = {{QStringLiteral("x")}};
    EXPECT_TRUE(sendToPrinter(interaction, nullptr, document));
    EXPECT_TRUE(sendPictureToPrinter(interaction, nullptr, [](QPainter&, const QRectF&) {}));
    // One entry for each job, in the order sent, so both helpers must set the busy cursor before
    // they hand over.
    EXPECT_EQ(interaction.shapes, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace tv
