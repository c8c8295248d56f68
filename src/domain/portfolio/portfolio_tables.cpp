/*
 * Turns typed transaction figures into signed stored records and keeps fund rows, record rows and
 * their counts consistent as rows are added and removed. An entry passes through storedFigures,
 * which applies the sign and book value rules and the size bounds, before storeRecord writes the
 * figures and the code and date into two parallel tables under one row number. Records point at
 * funds by row number alone, so removing a fund has to renumber the records above it. Validity is
 * judged on figures as typed, while naming and dividend values read figures as stored, where sales
 * and unit fees have negative shares. Editing a row here leaves FileChanged as it was.
 */
#include "domain/portfolio/portfolio_tables.h"

#include "domain/common/short_date.h"

#include <algorithm>

namespace tv {

namespace {
constexpr Fixed kZero{};
// The limit below which a share or book value total counts as nothing.
constexpr Fixed kTotalThreshold = Fixed::fromRaw(50); // 0.005

// Goes through checkedSub because storedFigures negates typed figures before their bounds are
// checked; a value whose negative does not fit comes back as nothing.
std::optional<Fixed> negated(Fixed value)
{
    return kZero.checkedSub(value);
}
} // namespace

std::optional<TransactionCode> parseCode(const QString& text)
{
    // Trimming and upper-casing come before the length test, so " s " reads as S, while an empty
    // text or two letters are refused.
    const QString letter = text.trimmed().toUpper();
    if (letter.size() != 1)
        return std::nullopt;
    switch (letter.at(0).unicode()) {
    case u'B':
        return TransactionCode::B;
    case u'S':
        return TransactionCode::S;
    case u'C':
        return TransactionCode::C;
    case u'D':
        return TransactionCode::D;
    case u'F':
        return TransactionCode::F;
    case u'U':
        return TransactionCode::U;
    default:
        return std::nullopt;
    }
}

QChar codeLetter(TransactionCode code)
{
    switch (code) {
    case TransactionCode::B:
        return u'B';
    case TransactionCode::S:
        return u'S';
    case TransactionCode::C:
        return u'C';
    case TransactionCode::D:
        return u'D';
    case TransactionCode::F:
        return u'F';
    case TransactionCode::U:
        return u'U';
    }
    // Reached only by a value outside the enumerators; gives a null character.
    return {};
}

std::optional<QDate> RecordDate::toDate(const ShortDate& dates) const
{
    // A date already set wins over the text, whereas toText prefers the text: a record holding
    // both is compared by its date but still shown and written as read.
    if (date.isValid())
        return date;
    if (text.isEmpty())
        return std::nullopt;
    return dates.fromWrittenText(text);
}

QString RecordDate::toText(const ShortDate& dates) const
{
    return text.isEmpty() ? dates.toText(date) : text;
}

void PortfolioTables::clear()
{
    FundNames.fill(FundNameRow{});
    // Must follow the fill, which blanks row 31 as well.
    FundNames[kAllRecordsRow] = {QStringLiteral("All Records"), QStringLiteral("31")};
    RecordFigures.assign(kRecordRows, RecordFigureRow{});
    RecordInfo.assign(kRecordRows, RecordInfoRow{});
    clearFundTotals();
    EntryValues.fill(kZero);
    FundCount = 0;
    RecordCount = 0;
    FileChanged = 0;
    PortfolioFileName.clear();
}

// Clears all 32 rows, the totals row 31 included.
void PortfolioTables::clearFundTotals()
{
    for (auto& row : FundTotals)
        row.fill(kZero);
}

// The fund number is held as a scaled figure: fund 3 has a raw value of 3 x Scale, and the integer
// division gives back 3. The row is not range-checked, so it must exist in the table.
int PortfolioTables::fundOfRecord(int row) const
{
    return int(RecordFigures[row][RecordColumn::Fund].raw() / Fixed::Scale);
}

int PortfolioTables::recordCountOfFund(int fund) const
{
    int count = 0;
    for (int r = 1; r <= RecordCount; ++r)
        count += fundOfRecord(r) == fund ? 1 : 0;
    return count;
}

int PortfolioTables::firstFundWithoutRecords() const
{
    for (int f = 1; f <= FundCount; ++f) {
        // A fund with an empty name is passed over even when it has no records.
        if (!FundNames[f].name.isEmpty() && recordCountOfFund(f) == 0)
            return f;
    }
    return 0;
}

bool PortfolioTables::deleteRecord(int row)
{
    if (row < 1 || row > RecordCount)
        return false;
    // Moving forward is right for this overlap, since the destination lies before the source.
    // Deleting row 3 of 5 moves rows 4 and 5 to 3 and 4; deleting the last row moves nothing.
    std::move(RecordFigures.begin() + row + 1, RecordFigures.begin() + RecordCount + 1,
              RecordFigures.begin() + row);
    std::move(RecordInfo.begin() + row + 1, RecordInfo.begin() + RecordCount + 1,
              RecordInfo.begin() + row);
    // The old last row is now a duplicate or moved-from, so it is blanked, and this has to happen
    // while RecordCount still names it.
    RecordFigures[RecordCount] = RecordFigureRow{};
    RecordInfo[RecordCount] = RecordInfoRow{};
    --RecordCount;
    return true;
}

bool PortfolioTables::deleteFund(int fund)
{
    if (fund < 1 || fund > FundCount || recordCountOfFund(fund) != 0)
        return false;
    // Names move up but number texts are rebuilt from the new row. Deleting fund 2 of 4 puts the
    // names of 3 and 4 on rows 2 and 3, numbered 2 and 3, and blanks row 4.
    for (int f = fund; f < FundCount; ++f)
        FundNames[f] = {FundNames[f + 1].name, fundNumberText(f)};
    FundNames[FundCount] = FundNameRow{};
    for (int r = 1; r <= RecordCount; ++r) {
        const int owner = fundOfRecord(r);
        // No record can equal the deleted fund, as the check at the top refused that case, so only
        // higher numbers need lowering.
        if (owner > fund)
            RecordFigures[r][RecordColumn::Fund] = Fixed::fromInt(owner - 1);
    }
    --FundCount;
    clearFundTotals();
    return true;
}

std::optional<RecordFigureRow> storedFigures(int fund, TransactionCode code,
                                             const EntryFigures& entry)
{
    using namespace RecordColumn;
    RecordFigureRow row{};
    // 1-2: fund and the figures as typed.
    row[Fund] = Fixed::fromInt(fund);
    row[Price] = entry[EntryIndex::Price];
    row[Shares] = entry[EntryIndex::Shares];
    row[Commission] = entry[EntryIndex::Commission];
    row[CashDividend] = entry[EntryIndex::CashDividend];

    // 3: shares sold are stored negative.
    if (code == TransactionCode::S) {
        // Done before the book value step, which relies on the negative shares to make a sale's
        // product negative.
        const auto shares = negated(row[Shares]);
        if (!shares)
            return std::nullopt;
        row[Shares] = *shares;
    }
    // 4: a cash dividend is cash received.
    if (code == TransactionCode::C) {
        const auto book = negated(row[CashDividend]);
        if (!book)
            return std::nullopt;
        row[BookValue] = *book;
    }
    // 5: dividend shares are a non-cash transaction.
    if (code == TransactionCode::D)
        row[BookValue] = kZero;
    // 6: a fee outside a trade is cash paid out.
    if (code == TransactionCode::F && row[Price].isZero() && row[Shares].isZero())
        row[BookValue] = row[Commission];
    // 7: units given up for a fee leave the holding without cash.
    if (code == TransactionCode::U && row[Shares] > kZero) {
        // Plain negation is enough here, because the negative of a positive value always fits.
        row[Shares] = -row[Shares];
        row[BookValue] = kZero;
    }
    // 8: a trade costs price x shares (negative for a sale) plus commission.
    if (code == TransactionCode::B || code == TransactionCode::S) {
        const auto product = row[Price].checkedMul(row[Shares]);
        if (!product)
            return std::nullopt;
        // Selling 100 at 12.50 with commission 10 gives -1250 + 10 = -1240: commission reduces the
        // cash received. Buying the same gives 1260.
        const auto book = product->checkedAdd(row[Commission]);
        if (!book)
            return std::nullopt;
        row[BookValue] = *book;
    }
    // Checked last, since the bounds also cover the book value derived above.
    if (!recordFiguresInBounds(row))
        return std::nullopt;
    return row;
}

bool storeRecord(PortfolioTables& tables, int row, int fund, TransactionCode code,
                 const QDate& date)
{
    return storeRecord(tables, row, fund, code, date, tables.EntryValues);
}

bool storeRecord(PortfolioTables& tables, int row, int fund, TransactionCode code,
                 const QDate& date, const EntryFigures& entry)
{
    if (row < 1 || row >= kRecordRows)
        return false;
    // Computed in full before either table is touched, so a refused entry leaves the row as it
    // was.
    const auto figures = storedFigures(fund, code, entry);
    if (!figures)
        return false;
    tables.RecordFigures[row] = *figures;
    // fromDate leaves the text empty, so storing over a row read from a file drops the date text
    // it had.
    tables.RecordInfo[row] = {QString(codeLetter(code)), RecordDate::fromDate(date)};
    return true;
}

int addRecord(PortfolioTables& tables, int fund, TransactionCode code, const QDate& date)
{
    if (tables.RecordCount >= kMaxRecords)
        return 0;
    const int row = tables.RecordCount + 1;
    if (!storeRecord(tables, row, fund, code, date))
        return 0;
    // Raised only after the row is stored, so a failed store never counts a blank record.
    tables.RecordCount = row;
    return row;
}

// Expects figures as typed, with shares positive for S and U too; a stored sale would fail on its
// negative shares. Commission is not tested for B and S, so a trade without one passes.
bool recordIsValid(TransactionCode code, const EntryFigures& entry)
{
    const Fixed price = entry[EntryIndex::Price];
    const Fixed shares = entry[EntryIndex::Shares];
    const Fixed commission = entry[EntryIndex::Commission];
    const Fixed dividend = entry[EntryIndex::CashDividend];
    switch (code) {
    case TransactionCode::B:
    case TransactionCode::S:
        return price > kZero && shares > kZero && dividend.isZero();
    case TransactionCode::C:
        return price.isZero() && shares.isZero() && commission.isZero() && dividend > kZero;
    case TransactionCode::D:
    case TransactionCode::U:
        return price > kZero && shares > kZero && commission.isZero() && dividend.isZero();
    case TransactionCode::F:
        return price.isZero() && shares.isZero() && dividend.isZero() && commission > kZero;
    }
    return false;
}

// The cells left unmarked for a code are exactly those recordIsValid requires to be zero, so the
// two switches have to change together.
EntryCellsUsed cellsUsedBy(TransactionCode code)
{
    using namespace EntryIndex;
    EntryCellsUsed used{};
    switch (code) {
    case TransactionCode::B:
    case TransactionCode::S:
        used[Price] = used[Shares] = used[Commission] = true;
        break;
    case TransactionCode::C:
        used[CashDividend] = true;
        break;
    case TransactionCode::D:
    case TransactionCode::U:
        used[Price] = used[Shares] = true;
        break;
    case TransactionCode::F:
        used[Commission] = true;
        break;
    }
    return used;
}

bool recordFiguresInBounds(const RecordFigureRow& figures)
{
    using namespace RecordColumn;
    // Tested on both sides because stored shares and book values can be negative; the limits
    // themselves are allowed.
    const auto within
        = [](Fixed value, Fixed largest) { return value >= -largest && value <= largest; };
    for (const int column : {Price, Shares, Commission, CashDividend}) {
        if (!within(figures[column], kLargestRecordFigure))
            return false;
    }
    // Figures within their own limits can still break the product's: 1,000,000 x 200,000 is 2 x
    // 10^11, above the 10^11 allowed. A product too large for Fixed comes back as nothing and is
    // refused too.
    const std::optional<Fixed> product = figures[Price].checkedMul(figures[Shares]);
    return product && within(*product, kLargestRecordValue)
        && within(figures[BookValue], kLargestRecordValue);
}

QString TypeName(const PortfolioTables& tables, int row)
{
    if (row < 0 || row >= kRecordRows)
        return {};
    // Parsed rather than compared directly, so an unused row, whose code is empty, gets an empty
    // name.
    const auto code = parseCode(tables.RecordInfo[row].code);
    if (!code)
        return {};
    const auto& figures = tables.RecordFigures[row];
    const Fixed price = figures[RecordColumn::Price];
    switch (*code) {
    case TransactionCode::B:
        return QStringLiteral("Bought  ");
    case TransactionCode::S:
        return QStringLiteral("Sold    ");
    case TransactionCode::C:
        return price.isZero() ? QStringLiteral("Cash Div.") : QString();
    case TransactionCode::D:
        return figures[RecordColumn::BookValue].isZero() ? QStringLiteral("Div. Shares")
                                                         : QString();
    case TransactionCode::F:
        return price.isZero() ? QStringLiteral("Fee Cash") : QString();
    case TransactionCode::U:
        return price > kZero ? QStringLiteral("Unit Fee") : QString();
    }
    return {};
}

std::optional<Fixed> dividendSharesValue(const PortfolioTables& tables, int row)
{
    const auto code = parseCode(tables.RecordInfo[row].code);
    // An unreadable code compares unequal to both and so also yields 0. The value is worked out
    // from price and shares because the stored book value of D and U is 0; a unit fee of 2 units
    // at 10 gives -20.
    if (code != TransactionCode::D && code != TransactionCode::U)
        return kZero;
    const auto& figures = tables.RecordFigures[row];
    return figures[RecordColumn::Price].checkedMul(figures[RecordColumn::Shares]);
}

std::optional<Fixed> averageCostPerShare(Fixed totalShares, Fixed totalBookValue)
{
    // Also keeps the division away from zero or negative shares. The edges differ: shares of
    // exactly 0.005 give 0, a book value of exactly 0.005 is still divided. With 100 shares
    // costing 1260 the average is 12.60.
    if (totalShares <= kTotalThreshold || totalBookValue < kTotalThreshold)
        return kZero;
    return Fixed::fromDouble(totalBookValue.toDouble() / totalShares.toDouble());
}

} // namespace tv
