#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

// A finished printout: pages of text lines laid out in character columns, and the font the
// printer is to use. The printer backend renders it; tests compare it as text.
struct PrintDocument {
    bool courierFont = false; // true: "Courier New" 11 point; false: the standard fixed font
    QList<QStringList> pages;
};

} // namespace tv
