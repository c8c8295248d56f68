/*
 * Drives the record entry form's logic without a window: the tests send keys, edits, cell exits
 * and commands to a RecordEntrySession and check its replies and the tables behind it. The fixture
 * owns the tables, and funds and records are mostly placed there before open() builds the session.
 * Selecting a fund shows its first record, or starts a new entry if it has none. One command,
 * addOrSave, begins an entry when the session is idle and saves it when one is under way, so the
 * order of calls decides what it does. Replies carry focus, beeps, messages and flags, which
 * note() collects.
 */
#include "domain/portfolio/record_entry_session.h"

#include "domain/common/short_date.h"
#include "support/test_helpers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace tv {
namespace {

using EC = EntryControl;
using TC = TransactionCode;

using test::fx;

const QString kTooLarge = QStringLiteral("Record not saved. A figure is too large.");
// The line breaks are part of the message and are compared exactly.
const QString kNotSaved = QStringLiteral(
    "Record not Saved. Entries must be exactly\r\nas shown in Entry Help. Select it,\r\n"
    "then Pg/Dn to your transaction type.");

// Holds the tables and the session working on them. The session is declared after the tables and
// is therefore destroyed before them.
class RecordEntrySessionTest : public ::testing::Test {
protected:
    // A fixed US locale keeps date order and number format the same on whatever machine runs the
    // tests.
    RecordEntrySessionTest()
        : dates(QLocale(QLocale::English, QLocale::UnitedStates))
    {
    }

    // Writes the fund straight into the tables and returns its number. The count goes up first
    // because the new count is also the row, starting at 1.
    int addFund(const char* name)
    {
        tables.FundCount += 1;
        tables.FundNames[tables.FundCount]
            = {QString::fromLatin1(name), fundNumberText(tables.FundCount)};
        return tables.FundCount;
    }
    // Figures as typed: price, shares (positive), commission, cash dividend.
    void addRecord(int fund, TC code, const QDate& date, const char* price, const char* shares,
                   const char* commission = "0", const char* dividend = "0")
    {
        // The free addRecord takes its figures from EntryValues, so they are put there first and
        // cleared afterwards. Otherwise a session opened later would begin with leftovers from the
        // setup.
        tables.EntryValues = {Fixed(), fx(price), fx(shares), fx(commission), fx(dividend)};
        // The tv:: prefix is needed because this member hides the free function of the same name.
        // A failed assertion here returns from this helper, not from the test that called it.
        ASSERT_NE(tv::addRecord(tables, fund, code, date), 0);
        tables.EntryValues = {};
    }
    // Builds a new session on the current tables. The last argument is the sample date that turns
    // up in the "Invalid Date" message.
    RecordEntrySession& open()
    {
        session = std::make_unique<RecordEntrySession>(tables, dates, symbol,
                                                       QStringLiteral("1/2/2026"));
        return *session;
    }

    // Types text into a cell key by key as the form hands the keys on, then Enter when asked;
    // every reply is kept in `last`.
    void type(EC cell, const QString& typed, bool enter = false)
    {
        for (const QChar c : typed) {
            // The key goes to the session before the text changes, because the reply decides
            // whether the character may enter the cell. note() has stored that reply in `last` by
            // the time dropKey is read.
            note(session->keyTyped(cell, c.unicode()));
            if (!last.dropKey)
                note(session->edited(cell, session->text(cell) + c));
        }
        if (enter)
            note(session->keyTyped(cell, 13));
    }
    // Leaving the cell is what reads and formats the typed text, so tests that look at figures or
    // save them use this and not type() alone.
    void typeAndLeave(EC cell, const char* typed)
    {
        type(cell, QString::fromLatin1(typed));
        note(session->left(cell));
    }
    // Beeps and messages add up over the whole test, while `last` keeps the latest reply only.
    // Everything needed is read out before the reply is moved away.
    void note(EntryReply reply)
    {
        beeps += reply.beeps;
        for (const auto& m : reply.messages)
            messages.push_back(m);
        last = std::move(reply);
    }
    // A new record of the chosen fund: code, date and the figures of the cells it uses.
    void enter(const char* code, const char* price, const char* shares, const char* commission,
               const char* dividend = "")
    {
        typeAndLeave(EC::Type, code);
        typeAndLeave(EC::Date, "3/14/2024");
        const std::pair<EC, const char*> cells[] = {{EC::Price, price},
                                                    {EC::Shares, shares},
                                                    {EC::Commission, commission},
                                                    {EC::CashDividend, dividend}};
        for (const auto& [cell, typed] : cells) {
            if (*typed)
                typeAndLeave(cell, typed);
        }
    }
    // Gives a stored figure without currency symbol, grouping or padding zeros, for example 12350
    // where the form shows $12,350.0000.
    QString figure(int row, int column) const
    {
        return tables.RecordFigures[row][column].toPlainText();
    }

    PortfolioTables tables;
    ShortDate dates;
    QString symbol = QStringLiteral("$");
    std::unique_ptr<RecordEntrySession> session;
    EntryReply last;
    std::vector<EntryMessage> messages;
    int beeps = 0;
};

// Follows one purchase from the first key to the stored row. The book value is 1234.5 x 10 + 5 =
// 12350. FileChanged is checked before and after the save, so that typing alone does not count as
// a change.
TEST_F(RecordEntrySessionTest, SavingARecordStoresItShowsItAndMarksTheFileChanged)
{
    addFund("Alpha");
    RecordEntrySession& s = open();
    EXPECT_EQ(s.state(), EntryState::Idle);
    EXPECT_EQ(s.saveCaption(), QStringLiteral("&Add Record"));
    EXPECT_FALSE(s.isEnabled(EC::Type));

    note(s.selectFund(1)); // no records yet: straight into adding
    EXPECT_EQ(s.state(), EntryState::Entering);
    EXPECT_EQ(s.saveCaption(), QStringLiteral("&Save Record"));
    EXPECT_EQ(last.focus, EC::Type);
    enter("b", "1234.5", "10", "5");
    EXPECT_EQ(s.text(EC::Type), QStringLiteral("B"));
    EXPECT_EQ(s.text(EC::Price), QStringLiteral("$1,234.5000"));
    EXPECT_EQ(s.text(EC::Shares), QStringLiteral("10.0000")); // no currency symbol for shares
    EXPECT_EQ(tables.FileChanged, 0);

    note(s.addOrSave());
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(tables.RecordCount, 1);
    EXPECT_EQ(tables.RecordInfo[1].code, QStringLiteral("B"));
    EXPECT_EQ(tables.RecordInfo[1].date.date, QDate(2024, 3, 14));
    EXPECT_EQ(figure(1, RecordColumn::BookValue), QStringLiteral("12350"));
    EXPECT_EQ(tables.FileChanged, 1); // set where the record is stored
    EXPECT_TRUE(last.stored);
    EXPECT_TRUE(last.countsChanged);
    EXPECT_EQ(s.state(), EntryState::Idle);
    // Once the entry is over, the type cell shows the name of the stored record in place of the
    // letter that was typed.
    EXPECT_EQ(s.text(EC::Type), QStringLiteral("Bought  "));
    EXPECT_EQ(s.bookValueText(), QStringLiteral("$12,350.0000"));
    EXPECT_EQ(s.recordNumberText(), QStringLiteral(" 1"));
    for (const EC cell : {EC::Type, EC::Date, EC::Price, EC::CashDividend})
        EXPECT_FALSE(s.isEnabled(cell));
}

// Adding hides the cells a code does not use; correcting keeps them and disables them instead.
// Each round adds one record and then saves it again unchanged as a correction.
TEST_F(RecordEntrySessionTest, EachCodeShowsItsCellsWhenAddingAndEnablesThemWhenCorrecting)
{
    addFund("Alpha");
    const struct {
        const char* code;
        std::array<bool, 4> used; // price, shares, commission, cash dividend
        const char* figures[4];
    } cases[] = {
        {"B", {true, true, true, false}, {"2", "10", "5", ""}},
        {"S", {true, true, true, false}, {"2", "10", "5", ""}},
        {"C", {false, false, false, true}, {"", "", "", "40"}},
        {"D", {true, true, false, false}, {"10", "10", "", ""}},
        {"F", {false, false, true, false}, {"", "", "30", ""}},
        {"U", {true, true, false, false}, {"10", "5", "", ""}},
    };
    const EC cells[] = {EC::Price, EC::Shares, EC::Commission, EC::CashDividend};
    RecordEntrySession& s = open();
    note(s.selectFund(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // In the first round selectFund has already begun an entry. Later rounds start idle after
        // the correction, and a further addOrSave while entering would try to save.
        if (!s.isEntering())
            note(s.addOrSave());
        // The cell is not left yet: the visible cells must change as soon as the letter is typed.
        type(EC::Type, QString::fromLatin1(c.code).toLower());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s.isVisible(cells[i]), c.used[i]) << i;
        note(s.left(EC::Type));
        typeAndLeave(EC::Date, "3/14/2024");
        for (int i = 0; i < 4; ++i)
            if (*c.figures[i])
                typeAndLeave(cells[i], c.figures[i]);
        note(s.addOrSave());
        ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
        for (const EC cell : cells)
            EXPECT_TRUE(s.isVisible(cell)); // all four show again once the entry ends

        // Corrects the record just saved, which is the one on show.
        note(s.correct());
        EXPECT_EQ(last.focus, EC::Date); // the first cell the record lets the user edit
        EXPECT_EQ(s.text(EC::Type), QString::fromLatin1(c.code));
        EXPECT_FALSE(s.isEnabled(EC::Type));
        EXPECT_TRUE(s.isEnabled(EC::Date));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s.isEnabled(cells[i]), c.used[i]) << i;
        note(s.addOrSave());
        ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    }
    // One record for each of the six codes: corrections overwrite their row and add none.
    EXPECT_EQ(tables.RecordCount, 6);
}

// Checks where Enter leads from each cell. Price to Shares and CashDividend to the save button
// hold for the codes tested here, so the table lists just the steps that differ.
TEST_F(RecordEntrySessionTest, EnterMovesToTheNextCellTheCodeUses)
{
    addFund("Alpha");
    const struct {
        const char* code;
        EC fromDate, fromShares, fromCommission;
    } cases[] = {
        {"B", EC::Price, EC::Commission, EC::SaveButton},
        {"C", EC::CashDividend, EC::Commission, EC::CashDividend},
        {"D", EC::Price, EC::SaveButton, EC::SaveButton},
        {"F", EC::Commission, EC::Commission, EC::SaveButton},
        {"U", EC::Price, EC::SaveButton, EC::SaveButton},
    };
    RecordEntrySession& s = open();
    note(s.selectFund(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The entry is not ended between rounds, so each letter is typed over the previous one and
        // must change the route at once.
        type(EC::Type, QString::fromLatin1(c.code), true);
        EXPECT_EQ(last.focus, EC::Date);
        EXPECT_TRUE(last.dropKey);
        // No text, just Enter. An empty date lets Enter pass without a message, as the single
        // message counted at the end confirms; the date is checked on leaving the cell and on
        // saving.
        type(EC::Date, {}, true);
        EXPECT_EQ(last.focus, c.fromDate);
        type(EC::Price, {}, true);
        EXPECT_EQ(last.focus, EC::Shares);
        type(EC::Shares, {}, true);
        EXPECT_EQ(last.focus, c.fromShares);
        // The cells are driven even where the code has no use for them. For C, Enter in the
        // commission cell leads on to the cash dividend.
        type(EC::Commission, {}, true);
        EXPECT_EQ(last.focus, c.fromCommission);
        type(EC::CashDividend, {}, true);
        EXPECT_EQ(last.focus, EC::SaveButton);
    }
    // Enter in an empty type cell is refused like any other key that is no code.
    note(s.edited(EC::Type, QString()));
    type(EC::Type, {}, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Help"));
}

TEST_F(RecordEntrySessionTest, TheFirstKeyReplacesTheFigureAndRefusedKeysBeep)
{
    addFund("Alpha");
    addRecord(1, TC::B, {2024, 2, 1}, "1234.5", "10", "5");
    RecordEntrySession& s = open();
    note(s.selectFund(1));
    note(s.correct());
    ASSERT_EQ(s.text(EC::Price), QStringLiteral("$1,234.5000"));

    type(EC::Price, QStringLiteral("x")); // refused: the cell stays as it was
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(s.text(EC::Price), QStringLiteral("$1,234.5000"));
    // The first accepted key clears the old figure, so the cell ends as 7.5 and not as 1,234.5
    // with digits added. Leaving the cell formats it and writes the value to EntryValues.
    type(EC::Price, QStringLiteral("7.5"));
    note(s.left(EC::Price));
    EXPECT_EQ(s.text(EC::Price), QStringLiteral("$7.5000"));
    EXPECT_EQ(tables.EntryValues[EntryIndex::Price], fx("7.5"));

    // An edit in place (Delete, a paste) keeps the symbol and grouping of the shown figure.
    note(s.edited(EC::Shares, QStringLiteral("1,000.000")));
    note(s.left(EC::Shares));
    EXPECT_EQ(tables.EntryValues[EntryIndex::Shares], fx("1000"));
    EXPECT_EQ(s.text(EC::Shares), QStringLiteral("1,000.0000"));
    // Leaving a cell nobody typed in keeps its figure.
    note(s.left(EC::Commission));
    EXPECT_EQ(tables.EntryValues[EntryIndex::Commission], fx("5"));

    type(EC::Date, QStringLiteral("a\""));
    // One beep from the refused x and one each for the letter and the quotation mark.
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(s.text(EC::Date), QStringLiteral("2/1/2024"));
    // A date without a year cannot be read. Leaving the cell reports it and sends the focus back.
    note(s.edited(EC::Date, QStringLiteral("2/1")));
    note(s.left(EC::Date));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              (EntryMessage{QStringLiteral("Invalid Date"),
                            QStringLiteral("Correct date format is 1/2/2026")}));
    EXPECT_EQ(last.focus, EC::Date);
    note(s.addOrSave()); // the message was shown: saving only waits for a readable date
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(s.isEntering());
}

TEST_F(RecordEntrySessionTest, APastedCodeStartsTheFiguresAfreshAsATypedOneDoes)
{
    addFund("Alpha");
    addRecord(1, TC::B, {2024, 2, 1}, "2", "10", "5");
    RecordEntrySession& s = open();
    note(s.selectFund(1));
    // Showing a record loads its figures into EntryValues. They are what could slip into the next
    // entry.
    ASSERT_EQ(tables.EntryValues[EntryIndex::Price], fx("2"));
    note(s.addOrSave());
    // A code pasted into the emptied cells: the shown record's figures must not come back.
    note(s.edited(EC::Type, QStringLiteral("B")));
    EXPECT_FALSE(s.isVisible(EC::CashDividend));
    typeAndLeave(EC::Date, "3/14/2024");
    note(s.addOrSave());
    // Had 2, 10 and 5 survived, this would have been a valid purchase and would have been saved.
    // The refusal proves that the figures were reset.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kNotSaved);
    EXPECT_EQ(tables.RecordCount, 1);

    // Typed figures, then another code pasted over the first: they are reset too.
    note(s.addOrSave());
    enter("B", "3", "10", "1");
    note(s.edited(EC::Type, QStringLiteral("S")));
    for (int i = EntryIndex::First; i <= EntryIndex::Last; ++i)
        EXPECT_TRUE(tables.EntryValues[i].isZero()) << i;
}

// Each case saves a purchase that is too large, checks the refusal and then repairs the named cell
// in the same entry. Unlike an invalid record, a figure that is too large does not end the entry.
TEST_F(RecordEntrySessionTest, AFigureTooLargeIsRefusedAndStaysInItsCell)
{
    addFund("Alpha");
    const struct {
        const char* name;
        const char* price;
        const char* shares;
        EC focus;
    } cases[] = {
        {"past the figure type", "99999999999999999999", "10", EC::Price},
        {"just past the figure type", "922337203685478", "10", EC::Price},
        {"past what a record holds", "1000000000.0001", "10", EC::Price},
        {"shares past what a record holds", "2", "1000000001", EC::Shares},
        {"price x shares past what a record holds", "1000000", "1000000", EC::Price},
    };
    RecordEntrySession& s = open();
    note(s.selectFund(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        enter("B", c.price, c.shares, "1");
        note(s.addOrSave());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], (EntryMessage{QStringLiteral("Entry Error"), kTooLarge}));
        EXPECT_EQ(last.focus, c.focus);
        EXPECT_TRUE(s.isEntering()); // the user corrects the figure and saves again
        EXPECT_FALSE(s.isVisible(EC::CashDividend));
        EXPECT_EQ(tables.RecordCount, 0);
        EXPECT_EQ(tables.FileChanged, 0);
        // Puts 3 into the cell that had the focus, which is enough for all cases: the last one
        // becomes 3 x 1000000 + 1.
        typeAndLeave(c.focus, "3");
        note(s.addOrSave());
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(tables.RecordCount, 1);
        // Takes the record out again so that the next case starts from empty tables, then begins a
        // new entry.
        ASSERT_TRUE(tables.deleteRecord(1));
        tables.FileChanged = 0;
        note(s.addOrSave());
    }
    // The typed text stays as typed so that it can be corrected.
    enter("B", "99999999999999999999", "10", "1");
    EXPECT_EQ(s.text(EC::Price), QStringLiteral("99999999999999999999"));
}

// Shares are shown without their sign, but the smallest 64-bit value has no positive counterpart.
// The row is written by hand because storing it would be refused. The test asks for some text in
// the cell and no exception, not for a particular figure.
TEST_F(RecordEntrySessionTest, ShowingARecordWithTheSmallestFigureDoesNotThrow)
{
    addFund("Alpha");
    tables.RecordCount = 1;
    tables.RecordFigures[1]
        = {Fixed::fromInt(1), fx("1"), Fixed::fromRaw(std::numeric_limits<std::int64_t>::min()),
           Fixed(),           Fixed(), Fixed()};
    tables.RecordInfo[1] = {QStringLiteral("S"), RecordDate::fromDate({2024, 1, 2})};
    RecordEntrySession& s = open();
    EXPECT_NO_THROW(note(s.selectFund(1)));
    EXPECT_EQ(s.shownRow(), 1);
    EXPECT_FALSE(s.text(EC::Shares).isEmpty());
}

TEST_F(RecordEntrySessionTest, RefusedRecordsEndTheEntryAndLeaveTheTablesAlone)
{
    addFund("Alpha");
    addRecord(1, TC::B, {2024, 2, 1}, "2", "10", "5");
    // Kept to show that neither the refused new records nor the refused correction touch the
    // stored row.
    const RecordFigureRow before = tables.RecordFigures[1];
    RecordEntrySession& s = open();
    note(s.selectFund(1));

    note(s.addOrSave());
    enter("S", "", "10", "5"); // a sale without a price
    note(s.addOrSave());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (EntryMessage{QStringLiteral("Entry Error"), kNotSaved}));
    EXPECT_EQ(s.state(), EntryState::Idle);
    EXPECT_FALSE(s.isEnabled(EC::Price));
    EXPECT_EQ(s.text(EC::Type), QStringLiteral("Bought  ")); // the fund's record is shown again

    note(s.addOrSave());
    // This entry lacks both the date and the commission. The message names the date, so that is
    // checked before the figures.
    typeAndLeave(EC::Type, "F");
    note(s.addOrSave());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, QStringLiteral("Record not saved. Must have a date."));

    note(s.correct());
    // A price of 0 makes the purchase invalid. The refused correction must bring the stored
    // $2.0000 back into the cell.
    typeAndLeave(EC::Price, "0");
    note(s.addOrSave());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[2].text.startsWith(u"Record not Corrected. Entries must be exactly\r\n"));
    EXPECT_EQ(s.text(EC::Price), QStringLiteral("$2.0000"));
    EXPECT_EQ(tables.RecordFigures[1], before);
    EXPECT_EQ(tables.RecordCount, 1);
    EXPECT_EQ(tables.FileChanged, 0);
}

TEST_F(RecordEntrySessionTest, CommandsWithoutAFundOrRecordSayWhatIsMissing)
{
    addFund("Alpha");
    RecordEntrySession& s = open();
    // No fund has been selected yet, so neither command may start an entry; the session stays idle
    // in adding mode.
    note(s.addOrSave());
    note(s.correct());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              (EntryMessage{QStringLiteral("Add Record"),
                            QStringLiteral("No Fund selected. See Entry Help.")}));
    EXPECT_EQ(messages[1],
              (EntryMessage{QStringLiteral("Correct Record"),
                            QStringLiteral("No Record selected. See Entry Help.")}));
    EXPECT_EQ(s.deleteRefusal(),
              (EntryMessage{QStringLiteral("Delete Record"),
                            QStringLiteral("No Record Selected. See Entry Help.")}));
    EXPECT_EQ(s.state(), EntryState::Idle);
    EXPECT_EQ(s.mode(), EntryMode::Adding);

    // A fund chosen while entering stays unchosen.
    addFund("Beta");
    // Alpha has no records, so this selection begins an entry. That open entry is why the next
    // selection is refused.
    note(s.selectFund(1));
    note(s.selectFund(2));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].text, QStringLiteral("Save Record before changing Fund."));
    EXPECT_EQ(s.listedFund(), 1);
    EXPECT_FALSE(s.close()); // nor can the form be left with a half-typed record
}

TEST_F(RecordEntrySessionTest, AThousandRecordsRefuseSavingInBothModes)
{
    addFund("Alpha");
    addRecord(1, TC::B, {2024, 2, 1}, "2", "10", "5");
    // Copies row 1 into the remaining rows and sets the count by hand, which fills the file
    // without going through addRecord.
    for (int r = 2; r <= kMaxRecords; ++r) {
        tables.RecordFigures[r] = tables.RecordFigures[1];
        tables.RecordInfo[r] = tables.RecordInfo[1];
    }
    tables.RecordCount = kMaxRecords;
    RecordEntrySession& s = open();
    note(s.selectFund(1));
    note(s.correct());
    typeAndLeave(EC::Price, "3");
    // The first call tries to save the correction and is refused. The second begins a new entry
    // without a message, since the limit is checked on saving. That explains two messages for
    // three calls.
    note(s.addOrSave());
    note(s.addOrSave());
    enter("F", "", "", "4");
    note(s.addOrSave());
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& m : messages)
        EXPECT_EQ(
            m.text,
            QStringLiteral(
                "Files are limited to 1000 records\r\nYou will have to start a new\r\nFile."));
    // The corrected price of 3 was not stored even though a correction needs no extra row.
    EXPECT_EQ(figure(1, RecordColumn::Price), QStringLiteral("2"));
    EXPECT_TRUE(s.isEnabled(EC::Commission)); // this refusal leaves the cells enabled
    EXPECT_EQ(tables.FileChanged, 0);
}

// The argument is what the name prompt returned: nullopt for cancel, an empty string for no input.
// Both leave the funds alone and raise no message.
TEST_F(RecordEntrySessionTest, NewFundsAreNamedByThePromptAndLimitedToThirty)
{
    RecordEntrySession& s = open();
    note(s.addNewFund(std::nullopt)); // the prompt cancelled
    note(s.addNewFund(QString()));    // nothing typed
    EXPECT_EQ(tables.FundCount, 0);
    note(s.addNewFund(QStringLiteral("Gamma \"Growth\"")));
    ASSERT_EQ(tables.FundCount, 1);
    // Quotation marks are removed from the name before it is stored.
    EXPECT_EQ(tables.FundNames[1],
              (FundNameRow{QStringLiteral("Gamma Growth"), QStringLiteral(" 1")}));
    EXPECT_TRUE(last.fundsListed);
    EXPECT_EQ(s.listedFund(), 1);
    EXPECT_TRUE(s.isEntering());
    EXPECT_EQ(tables.FileChanged, 0); // a fund alone changes nothing worth saving
    // A cash dividend of 40 is stored with a book value of -40.
    enter("C", "", "", "", "40");
    note(s.addOrSave());
    EXPECT_EQ(figure(1, RecordColumn::BookValue), QStringLiteral("-40"));
    note(s.addNewFund(QStringLiteral("1"))); // a name like any other
    ASSERT_EQ(tables.FundCount, 2);
    EXPECT_EQ(tables.FundNames[2].name, QStringLiteral("1"));

    // Fills the remaining funds directly in the tables, so that the session meets the limit on its
    // next call.
    while (tables.FundCount < kMaxFunds)
        addFund("More");
    note(s.addNewFund(QStringLiteral("One too many")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].text,
        QStringLiteral("Funds are limited to 30. \r\nYou will have to start a new\r\n File."));
    EXPECT_EQ(tables.FundCount, kMaxFunds);
}

TEST_F(RecordEntrySessionTest, NextAndPreviousStopAtTheEndsOfTheFund)
{
    addFund("Alpha");
    addFund("Beta");
    // The rows alternate between the funds: 1 and 3 are Alpha's, 2 is Beta's. The record number
    // counts within the fund, so row 3 is shown as " 2".
    addRecord(1, TC::B, {2024, 1, 1}, "1", "10");
    addRecord(2, TC::B, {2024, 1, 2}, "2", "20");
    addRecord(1, TC::B, {2024, 1, 3}, "3", "30");
    RecordEntrySession& s = open();
    note(s.selectFund(1));
    note(s.next());
    EXPECT_EQ(s.shownRow(), 3); // Beta's record is passed over
    EXPECT_EQ(s.recordNumberText(), QStringLiteral(" 2"));
    // There is nothing after row 3. The session beeps, disables the button and keeps the current
    // record.
    note(s.next());
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(s.nextEnabled());
    EXPECT_EQ(s.currentRecord(), 3);
    // Moving back makes the next button usable again, so the disabled state lasts only while the
    // end is reached.
    note(s.previous());
    EXPECT_TRUE(s.nextEnabled());
    EXPECT_EQ(s.shownRow(), 1);
    note(s.previous());
    EXPECT_EQ(beeps, 2);
    EXPECT_FALSE(s.previousEnabled());
    // The previous button has just been disabled, so the focus moves to the one that still works.
    EXPECT_EQ(last.focus, EC::NextButton);
}

TEST_F(RecordEntrySessionTest, DeletingMarksTheFileChangedAndAnEmptyFundClosesTheForm)
{
    addFund("Alpha");
    addFund("Beta");
    addRecord(1, TC::B, {2024, 5, 1}, "1", "1");
    addRecord(2, TC::B, {2024, 3, 1}, "2", "1");
    RecordEntrySession& s = open();
    note(s.selectFund(1));
    // Deletes Alpha's only record. The fund itself stays listed, with empty cells and no current
    // record.
    note(s.deleteShown());
    EXPECT_EQ(tables.RecordCount, 1);
    EXPECT_EQ(tables.FileChanged, 1);
    EXPECT_TRUE(last.stored);
    EXPECT_EQ(s.text(EC::Type), QString());
    EXPECT_EQ(s.currentRecord(), 0);

    // Reset so that the last check sees the effect of the second delete alone.
    tables.FileChanged = 0;
    // With no record left to show, the same command removes the fund and asks for the form to
    // close. Beta moves up to fund 1 and its record follows.
    note(s.deleteShown());
    EXPECT_TRUE(last.closeForm);
    EXPECT_EQ(tables.FundCount, 1);
    EXPECT_EQ(tables.FundNames[1].name, QStringLiteral("Beta"));
    EXPECT_EQ(tables.fundOfRecord(1), 1);
    EXPECT_EQ(tables.FileChanged, 0); // deleting an empty fund is no change worth saving
    EXPECT_TRUE(s.close());
}

} // namespace
} // namespace tv
