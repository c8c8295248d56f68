#pragma once

#include "domain/print/print_document.h"

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace tv {

// Where finished print jobs go. The real backend shows a print preview (or, with
// --print-to-pdf, writes a PDF file); tests record the jobs. A failure is returned with a
// reason, which the caller reports in a message titled "Printer".
class PrinterBackend {
public:
    using PaintFunction = std::function<void(QPainter&, const QRectF& page)>;

    virtual ~PrinterBackend() = default;
    virtual bool printDocument(const PrintDocument& document, QString* error = nullptr) = 0;
    // A picture (a chart) painted onto one page.
    virtual bool printPicture(const PaintFunction& paint, QString* error = nullptr) = 0;
};

} // namespace tv
