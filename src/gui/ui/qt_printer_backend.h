#pragma once

#include "gui/ui/printer_backend.h"

#include <QFont>
#include <QString>

class QPrinter;
class QWidget;

namespace tv {

// The real printer: a print preview from which the user prints to any printer or to PDF, or,
// when a PDF directory is given (--print-to-pdf DIR), a new PDF file per job in that directory
// without any dialog (tallyvane-YYYYMMDD-HHMMSS-N.pdf; an existing file is never replaced).
//
// A document is printed page for page, one printed page per document page, its lines one
// line spacing apart in a fixed-pitch font, so that character columns line up. The font is
// scaled down only when the longest line or the longest page would not fit the paper.
class QtPrinterBackend : public PrinterBackend {
public:
    explicit QtPrinterBackend(QString pdfDirectory = {});
    void setDialogParent(QWidget* parent) { m_parent = parent; }

    bool printDocument(const PrintDocument& document, QString* error = nullptr) override;
    bool printPicture(const PaintFunction& paint, QString* error = nullptr) override;

    // "Courier New" 11 point (fontconfig gives its metric twin, Liberation Mono, where it is
    // not installed) or the system's fixed-pitch font.
    static QFont printerFont(bool courierFont);

private:
    using Render = std::function<bool(QPrinter&, QString*)>;
    bool run(const Render& render, QString* error);
    // Creates the next free PDF file name in the PDF directory and returns it.
    QString reservePdfFile(QString* error) const;

    QString m_pdfDirectory;
    QWidget* m_parent = nullptr;
};

} // namespace tv
