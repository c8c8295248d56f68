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

    // The whole printout as plain text: every line followed by "\n", a form feed line ("\f\n")
    // between pages. This is the form the report tests compare.
    QString toText() const
    {
        QString text;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            if (p > 0)
                text += QStringLiteral("\f\n");
            for (const QString& line : pages[p]) {
                text += line;
                text += u'\n';
            }
        }
        return text;
    }
};

} // namespace tv
