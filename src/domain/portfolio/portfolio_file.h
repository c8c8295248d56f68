#pragma once

#include "domain/common/item_file.h"
#include "domain/portfolio/portfolio_tables.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tv {

class ShortDate;

// Portfolio files (extension KXS), lines ending in CR LF:
//   RecordCount, FundCount, "All Records", "31"
//   one line per fund:   "name", " f"                    (the number text with its blank)
//   one line per record: fund, price, shares, commission, cash dividend, book value, "code",
//                        "date"                           (date in the short date format)
// A reader takes the same items as one stream. A file is refused as a whole (never half
// loaded) when its counts are negative or above 30 funds / 1000 records, it holds fewer items
// than its header says or items of the wrong kind, a record names a fund outside 1 to
// FundCount or carries a code other than B, S, C, D, F, U, or any item follows the last
// record. Blank lines and blanks at the end are accepted. Fund number texts and record dates
// are kept exactly as read, so loading and saving reproduces a file's items.

inline constexpr char16_t kLoadFailureMessage[]
    = u"File not found or wrong format. Check Filename and/or Directory";

// The file's bytes for the portfolio in memory.
QByteArray portfolioFileBytes(const PortfolioTables& tables, const ShortDate& dates);
// Writes the file through QSaveFile (a failed save leaves any earlier file intact), keeping
// the version it replaces as "<name>.bak".
bool savePortfolioFile(const PortfolioTables& tables, const QString& path, const ShortDate& dates,
                       SaveError* error = nullptr);

// The portfolio held in a file's bytes, or nothing (and *error a short reason for the
// developer) when the bytes are damaged. Only FundNames, RecordFigures, RecordInfo and the
// counts are filled; row 31 of FundNames is always "All Records" / "31".
std::optional<PortfolioTables> readPortfolio(const QByteArray& bytes, QString* error = nullptr);
// The same for a file; a missing file, a directory, a device or an over-large file fails.
std::optional<PortfolioTables> readPortfolioFile(const QString& path, QString* error = nullptr);

// Loads a portfolio file into the tables in memory. On success the portfolio is replaced,
// PortfolioFileName becomes fileName and FileChanged 0; on failure the portfolio is emptied
// (counts 0, row 31 set, no file name) and the caller shows kLoadFailureMessage with the
// title "Load File". FundTotals is cleared in both cases, EntryValues are kept.
bool loadPortfolioFile(PortfolioTables& tables, const QString& path, const QString& fileName,
                       QString* error = nullptr);

// The same portfolio file with every record date read in one short date format and written in
// another: the bundled sample is written month first and is rewritten in the user's format on
// first start, so it sorts and shows correctly whatever the locale. Bytes that do not read as
// a portfolio, or dates that do not convert, are returned unchanged.
QByteArray portfolioBytesRedated(const QByteArray& bytes, const ShortDate& from,
                                 const ShortDate& to);

} // namespace tv
