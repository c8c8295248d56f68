#pragma once

#include "ui/printer_backend.h"

#include <QString>

class QWidget;

namespace tv {

// The real printer: a print preview from which the user prints to any printer or to PDF, or,
// when a PDF directory is given (--print-to-pdf DIR), a new PDF file per job in that directory
// without any dialog.
class QtPrinterBackend : public PrinterBackend {
public:
    explicit QtPrinterBackend(QString pdfDirectory = {});
    void setDialogParent(QWidget* parent) { m_parent = parent; }

    bool printDocument(const PrintDocument& document, QString* error = nullptr) override;
    bool printPicture(const PaintFunction& paint, QString* error = nullptr) override;

private:
    QString nextPdfPath() const;
    QString m_pdfDirectory;
    QWidget* m_parent = nullptr;
};

} // namespace tv
