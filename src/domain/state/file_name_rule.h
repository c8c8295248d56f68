#pragma once

#include "domain/state/desktop_settings.h"

#include <QString>

namespace tv {

// What the file dialogs ask of the name of a portfolio (".KXS") or net worth (".KXW") file,
// whichever dialog the user chooses in: the part of the name from its first period on, in
// capitals, is the kind's extension, so "plan.kxs" and "Plan.Kxs" pass while "plan",
// "plan.txt" and "plan.old.kxs" do not. The name keeps the letters it was typed with.
struct FileNameRule {
    QString extension; // ".KXS"
    QString pattern;   // "*.kxs", the files a dialog lists at first
    QString typeName;  // "Fund Database"

    bool accepts(const QString& fileName) const;
    // The name a file is saved under: one typed without any extension ("mynet") takes the
    // kind's; any other name (with a period, or a pattern to list) stays as typed.
    QString savedName(const QString& typed) const;
    // The message a refused name gives, "Must use .KXS", under refusalTitle().
    QString refusal() const { return QStringLiteral("Must use ") + extension; }
    static QString refusalTitle() { return QStringLiteral("File Name"); }
    // "Fund Database (*.kxs)"
    QString typeCaption() const { return typeName + QStringLiteral(" (") + pattern + u')'; }
};

// The rule for portfolio files (FileKind::Portfolio) or net worth files (any other kind).
FileNameRule fileNameRule(FileKind kind);

} // namespace tv
