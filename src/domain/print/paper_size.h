#pragma once

#include <QLocale>
#include <QString>

namespace tv {

enum class PaperSize { A4, Letter };

// The paper of a territory: Letter in the United States and Canada, A4 elsewhere.
PaperSize paperSizeOf(QLocale::Territory territory);

// The paper of the user's locale as the C library names it: LC_ALL, else LC_PAPER, else
// LANG ("en_CA.UTF-8", "de_DE@euro"); A4 when none of them names a territory.
PaperSize userPaperSize(const QString& lcAll, const QString& lcPaper, const QString& lang);
PaperSize userPaperSize();

} // namespace tv
