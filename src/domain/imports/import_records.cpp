/*
 * Turns rows of text into records ready for the portfolio, or into the reason a line is refused.
 * mapImportRows gives each row its own LineMapper, which reads the date and figures, settles the
 * action, fills in the entry figures that action calls for and has the result checked by
 * recordIsValid and storedFigures. One date order and one decimal mark hold for the whole run.
 * importDateOrdersFitting finds the usable orders with the same importDate the mapper calls, and
 * preferredDateOrder picks one of them.
 */
#include "domain/imports/import_records.h"

#include <QHash>

namespace tv {

namespace {

constexpr Fixed kZero{};
// The price of the shares a split adds or removes, as the record entry help has it.
constexpr Fixed kSplitPrice = Fixed::fromRaw(1);

// The table is built on the first call and kept for the life of the program. Its keys must be in
// lower case, because importActionOf lowers the text before looking it up.
const QHash<QString, ImportAction>& actionWords()
{
    static const QHash<QString, ImportAction> words = [] {
        QHash<QString, ImportAction> w;
        for (const char* t : {"b", "bought", "buy", "buyx", "purchase", "purchased"})
            w.insert(QString::fromLatin1(t), ImportAction::Buy);
        for (const char* t : {"s", "sold", "sell", "sellx", "sale"})
            w.insert(QString::fromLatin1(t), ImportAction::Sell);
        for (const char* t : {"c", "cash div.", "cash dividend", "div", "divx", "dividend"})
            w.insert(QString::fromLatin1(t), ImportAction::CashDividend);
        for (const char* t :
             {"d", "div. shares", "dividend shares", "reinvdiv", "reinvlg", "reinvsh", "reinvest",
              "reinvestment", "reinvested dividend", "shrsin", "shares in"})
            w.insert(QString::fromLatin1(t), ImportAction::DividendShares);
        for (const char* t : {"f", "fee cash", "fee", "miscexp"})
            w.insert(QString::fromLatin1(t), ImportAction::Fee);
        for (const char* t : {"u", "unit fee", "shrsout", "shares out"})
            w.insert(QString::fromLatin1(t), ImportAction::UnitFee);
        for (const char* t : {"split", "stock split"})
            w.insert(QString::fromLatin1(t), ImportAction::Split);
        // Kept apart from "split": map() refuses this action with advice on what to enter instead,
        // which tells the user more than an unknown action would.
        w.insert(QStringLiteral("stksplit"), ImportAction::StockSplitRatio);
        return w;
    }();
    return words;
}

QString quotedText(const QString& text)
{
    // Cut to 40 characters, so that a long cell does not swamp the message.
    return u'"' + text.left(40) + u'"';
}

// The rule of a code in words, for the reason a line is refused.
QString ruleOf(TransactionCode code)
{
    // These words only explain a refusal that recordIsValid has decided, so they must be changed
    // along with its rules.
    switch (code) {
    case TransactionCode::B:
    case TransactionCode::S:
        return QStringLiteral("price and shares above 0");
    case TransactionCode::C:
        return QStringLiteral("a cash dividend above 0 and no price, shares or commission");
    case TransactionCode::D:
    case TransactionCode::U:
        return QStringLiteral("price and shares above 0 and no commission");
    case TransactionCode::F:
        return QStringLiteral("a fee above 0 and no price or shares");
    }
    return {};
}

// One line's mapping; the reason it is refused, or the record.
class LineMapper {
public:
    LineMapper(const ImportRow& row, DateOrder order, DecimalMark mark)
        : m_row(row)
        , m_order(order)
        , m_mark(mark)
    {
    }

    // Checks run from the date through the figures to the action, and the first failure gives the
    // reason, so their order decides what the user reads about a line with several faults. Call it
    // once per mapper, since m_reason is not cleared.
    std::optional<ImportedRecord> map()
    {
        ImportedRecord record;
        record.line = m_row.line;
        record.fund = m_row.fund.trimmed();
        if (m_row.date.trimmed().isEmpty())
            return refuse(QStringLiteral("no date"));
        const std::optional<QDate> date = importDate(m_row.date, m_order);
        if (!date)
            return refuse(QStringLiteral("the date %1 does not read as %2")
                              .arg(quotedText(m_row.date.trimmed()), dateOrderName(m_order)));
        record.date = *date;

        Figure price = figure(m_row.price, QStringLiteral("price"));
        Figure shares = figure(m_row.shares, QStringLiteral("shares"));
        Figure commission = figure(m_row.commission, QStringLiteral("commission"));
        Figure amount = figure(m_row.amount, QStringLiteral("amount"));
        // An empty text and an unreadable one both come back as no figure; only m_reason tells
        // them apart. One test after the four calls is enough, because figure() does nothing more
        // once a reason is set.
        if (!m_reason.isEmpty())
            return std::nullopt;

        std::optional<ImportAction> action;
        if (!m_row.action.trimmed().isEmpty()) {
            action = importActionOf(m_row.action);
            if (!action)
                return refuse(QStringLiteral("the action %1 has no record code")
                                  .arg(quotedText(m_row.action.trimmed())));
        } else if (shares && !shares->isZero()) {
            // Without an action text the sign of the shares decides: -10 becomes a sale of 10
            // shares, 10 a purchase.
            action = shares->isNegative() ? ImportAction::Sell : ImportAction::Buy;
        } else {
            return refuse(QStringLiteral("no action"));
        }
        // Price is the one figure refused for its sign. The others are taken by size below, as the
        // record code already says which way shares and money move.
        if (price && price->isNegative())
            return refuse(QStringLiteral("a negative price"));

        EntryFigures& entry = record.entry;
        // A missing figure counts as zero here, so this suits the commission, which may be absent,
        // and not figures a record must have.
        const auto bySize = [](const Figure& f) { return f ? f->abs() : kZero; };
        switch (*action) {
        case ImportAction::Buy:
        case ImportAction::Sell:
            record.code = *action == ImportAction::Buy ? TransactionCode::B : TransactionCode::S;
            if (!shares)
                return refuse(QStringLiteral("no shares"));
            entry[EntryIndex::Shares] = shares->abs();
            entry[EntryIndex::Commission] = bySize(commission);
            // A price in the row wins, and the amount is then not compared with it. The amount
            // serves when the price is missing, provided the shares are not zero, since they
            // divide it; zero shares without a price end as "no price".
            if (price) {
                entry[EntryIndex::Price] = *price;
            } else if (amount && !shares->isZero()) {
                // A sale's amount is what is left after the commission; a purchase's includes it.
                const double cash = record.code == TransactionCode::B
                    ? amount->abs().toDouble() - entry[EntryIndex::Commission].toDouble()
                    : amount->abs().toDouble() + entry[EntryIndex::Commission].toDouble();
                // For 10 shares and a commission of 5, a purchase with amount 1005 gives (1005 -
                // 5) / 10 = 100, and a sale with amount 995 gives (995 + 5) / 10 = 100.
                const std::optional<Fixed> derived
                    = Fixed::fromDouble(cash / entry[EntryIndex::Shares].toDouble());
                if (!derived)
                    return refuse(QStringLiteral("a figure too large for a record"));
                entry[EntryIndex::Price] = *derived;
            } else {
                return refuse(QStringLiteral("no price"));
            }
            break;
        case ImportAction::CashDividend:
            record.code = TransactionCode::C;
            if (!amount)
                return refuse(QStringLiteral("no amount"));
            entry[EntryIndex::CashDividend] = amount->abs();
            // Copied although a cash dividend may have no commission, so that the check after the
            // switch sees it instead of the figure being lost in silence. A price or shares in the
            // row are not copied.
            entry[EntryIndex::Commission] = bySize(commission);
            break;
        case ImportAction::DividendShares:
        case ImportAction::UnitFee:
            record.code
                = *action == ImportAction::DividendShares ? TransactionCode::D : TransactionCode::U;
            if (!shares)
                return refuse(QStringLiteral("no shares"));
            if (!price)
                return refuse(QStringLiteral("no price"));
            entry[EntryIndex::Price] = *price;
            entry[EntryIndex::Shares] = shares->abs();
            entry[EntryIndex::Commission] = bySize(commission);
            break;
        case ImportAction::Fee:
            record.code = TransactionCode::F;
            if (!amount && !commission)
                return refuse(QStringLiteral("no amount"));
            // The fee is kept in the commission's place. It comes from the amount when there is
            // one, so a commission beside an amount is ignored; with an amount of 12 and a
            // commission of 3 the fee is 12.
            entry[EntryIndex::Commission] = amount ? amount->abs() : commission->abs();
            break;
        case ImportAction::Split:
            if (!shares || shares->isZero())
                return refuse(QStringLiteral("no shares"));
            // The sign must be read before abs() drops it: 50 shares become dividend shares that
            // add 50, -50 a unit fee that takes 50 away.
            record.code = shares->isNegative() ? TransactionCode::U : TransactionCode::D;
            // Both codes need a price above 0, so a missing or zero price is replaced by
            // kSplitPrice.
            entry[EntryIndex::Price] = price && !price->isZero() ? *price : kSplitPrice;
            entry[EntryIndex::Shares] = shares->abs();
            break;
        case ImportAction::StockSplitRatio:
            return refuse(QStringLiteral("a stock split gives a ratio, not the shares it adds; "
                                         "enter them as dividend shares at 0.0001"));
        }

        // Places of entry that the switch did not fill still hold their initial values, and they
        // are checked along with the rest.
        if (!recordIsValid(record.code, entry))
            return refuse(QStringLiteral("a %1 record needs %2")
                              .arg(QString(codeLetter(record.code)), ruleOf(record.code)));
        // The fund is not known yet, so 0 stands in for it; planImport puts the real number in
        // when it looks for duplicates.
        const std::optional<RecordFigureRow> figures = storedFigures(0, record.code, entry);
        if (!figures)
            return refuse(QStringLiteral("a figure too large for a record"));
        record.figures = *figures;
        return record;
    }

    // Meant to be read after map() has returned nothing; it is empty when a record was made.
    const QString& reason() const { return m_reason; }

private:
    using Figure = std::optional<Fixed>;

    // The figure a text gives; nothing for an empty text. A text that is no amount refuses
    // the line.
    Figure figure(const QString& text, const QString& what)
    {
        if (text.trimmed().isEmpty() || !m_reason.isEmpty())
            return std::nullopt;
        const std::optional<Fixed> value = importAmount(text, m_mark);
        if (!value)
            refuse(
                QStringLiteral("the %1 %2 is not an amount").arg(what, quotedText(text.trimmed())));
        return value;
    }

    // Returning nullopt lets map() refuse a line and leave in one statement. A reason already set
    // is kept, so the first one wins.
    std::nullopt_t refuse(const QString& reason)
    {
        if (m_reason.isEmpty())
            m_reason = reason;
        return std::nullopt;
    }

    // A reference, not a copy: the row must outlive the mapper, as it does in the loop of
    // mapImportRows.
    const ImportRow& m_row;
    DateOrder m_order;
    DecimalMark m_mark;
    QString m_reason;
};

} // namespace

std::optional<ImportAction> importActionOf(const QString& text)
{
    const auto& words = actionWords();
    // The whole text has to match, apart from case and outer blanks: " Buy " is found, "buy
    // shares" is not.
    const auto it = words.constFind(text.trimmed().toLower());
    if (it == words.cend())
        return std::nullopt;
    return *it;
}

// Reads a plain date through dateInOrder, and rewrites one with an apostrophe before the year into
// slashes first. " 1/ 5'04" splits into "1/ 5" and "04", and dateInOrder gets "1/5/2004".
std::optional<QDate> importDate(QStringView text, DateOrder order)
{
    const QStringView trimmed = text.trimmed();
    const qsizetype apostrophe = trimmed.indexOf(u'\'');
    if (apostrophe < 0)
        return dateInOrder(trimmed, order);
    if (order == DateOrder::YearMonthDay)
        return std::nullopt; // the apostrophe puts the year last
    const QStringView yearText = trimmed.mid(apostrophe + 1).trimmed();
    // Four digits at most keep toInt from overflowing, and testing for digits keeps out signs and
    // letters.
    if (yearText.isEmpty() || yearText.size() > 4
        || !std::all_of(yearText.begin(), yearText.end(),
                        [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int year = yearText.toInt();
    // One or two digits count from 2000, so '4 gives 2004 and '98 gives 2098; three or four digits
    // are taken as they stand.
    const int fullYear = yearText.size() <= 2 ? 2000 + year : year;
    // The day and month may be padded with blanks (" 1/ 5"); dateInOrder takes blanks only
    // between fields.
    QString dayMonth = trimmed.first(apostrophe).toString();
    dayMonth.remove(u' ');
    // The year is padded to four digits, so 987 is passed on as "0987" and not as a shorter year.
    return dateInOrder(dayMonth + u'/' + QString::number(fullYear).rightJustified(4, u'0'), order);
}

QList<DateOrder> importDateOrdersFitting(const std::vector<ImportRow>& rows)
{
    QList<DateOrder> fitting;
    for (const DateOrder order : kDateOrders) {
        const bool all = std::all_of(rows.cbegin(), rows.cend(), [order](const ImportRow& r) {
            // A row without a date speaks against no order; mapping refuses it later. With no
            // dates at all, all the orders fit.
            return r.date.trimmed().isEmpty() || importDate(r.date, order).has_value();
        });
        if (all)
            fitting.append(order);
    }
    return fitting;
}

DateOrder preferredDateOrder(const QList<DateOrder>& fitting, const std::vector<ImportRow>& rows)
{
    // Some order is still needed for mapping; lines that do not read in it are then refused one by
    // one.
    if (fitting.isEmpty())
        return DateOrder::MonthDayYear;
    if (fitting.contains(DateOrder::YearMonthDay))
        return DateOrder::YearMonthDay;
    // Dates such as 3 and 4 with a year can fit both remaining orders; a period in one of the
    // dates tips the choice to day first.
    const bool periods = std::any_of(rows.cbegin(), rows.cend(),
                                     [](const ImportRow& r) { return r.date.contains(u'.'); });
    if (periods && fitting.contains(DateOrder::DayMonthYear))
        return DateOrder::DayMonthYear;
    // The list keeps the sequence of kDateOrders, so month first wins over day first when both fit
    // and no date has a period.
    return fitting.front();
}

MappedImport mapImportRows(const std::vector<ImportRow>& rows, DateOrder order, DecimalMark mark)
{
    MappedImport mapped;
    mapped.records.reserve(rows.size());
    for (const ImportRow& row : rows) {
        // A new mapper for each row keeps one line's reason from reaching the next. A row lands in
        // exactly one of the two lists, both in the order of the rows, and a refused row does not
        // stop the rest.
        LineMapper mapper(row, order, mark);
        if (std::optional<ImportedRecord> record = mapper.map())
            mapped.records.push_back(std::move(*record));
        else
            mapped.refused.push_back({row.line, mapper.reason()});
    }
    return mapped;
}

} // namespace tv
