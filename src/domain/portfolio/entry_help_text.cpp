/*
 * Builds one long text from fixed paragraphs, with the caller's date string as the only variable
 * part. Each piece goes through add() with the number of line breaks that follow it, and take()
 * hands over the result. The counts are layout: each of the six sample blocks adds up to 18
 * breaks, so the samples start 18 lines apart. Changing a count or adding a line inside a block
 * shifts everything below it.
 */
#include "domain/portfolio/entry_help_text.h"

namespace tv {

namespace {
// Appends texts each followed by a number of CR LF line breaks.
class HelpText {
public:
    // A count of n leaves n - 1 blank lines before the next text: 0 continues on the same line, 1
    // starts the next line, 3 leaves two lines empty. Returning the object lets one block be
    // written as a chain.
    HelpText& add(QStringView text, int lineBreaks)
    {
        m_text += text;
        for (int i = 0; i < lineBreaks; ++i)
            m_text += u"\r\n";
        return *this;
    }
    // Moves the text out, so it has to be the last call on the object.
    QString take() { return std::move(m_text); }

private:
    QString m_text;
};
} // namespace

QString entryHelpText(const QString& today)
{
    // The leading space lines the date up with the other sample values, which start with one too.
    const QString dated = u' ' + today;
    HelpText h;
    h.add(u"On startup the edit/display form on left will be blank, if you have loaded a file "
          u"then click on DnArrow beside Name of Fund to see list of funds in the file, select a "
          u"company by clicking on it and its records will be shown.",
          2);
    h.add(u"You must use the Add New Fund, Add Record or Correct Record buttons to activate the "
          u"record form for data entry  - all toolbar buttons will disappear and be replaced "
          u"with Save Record button.",
          2);
    h.add(u"Your Computer Date Format is ", 0).add(today, 2);
    h.add(u"Use PgDn key in this help box to lineup sample entries with input boxes. These cover "
          u"all types of trades and other information.",
          2);
    h.add(u"              To Create a New File.", 2);
    h.add(u"With no file loaded. Click Add New Fund, type the company name, OK, then the "
          u"Transaction Type Code and your data in the input boxes shown, click Save Record.",
          2);
    h.add(u"Add more funds to the file at anytime by clicking Add New Fund.", 2);
    h.add(u"To add additional records to a company, select it from the fund list so that it "
          u"shows in the Name of Fund box. Click Add Record and enter your data then click Save "
          u"Record.",
          2);
    h.add(u"Save your file with Save Current File to Disk or retrieve one with Open a File from "
          u"Disk from the Fund Management Menu.",
          2);

    // One sample block per code; the blank lines line the values up with the input cells.
    h.add(u" Shows data entry for shares Bought.", 3)
        .add(u" B", 2)
        .add(dated, 2)
        .add(u" 10.00", 3)
        .add(u" 100", 2)
        .add(u" 50.00 or 0", 6);
    h.add(u" Shows data entry for shares Sold.", 3)
        .add(u" S", 2)
        .add(dated, 2)
        .add(u" 10", 3)
        .add(u" 100", 2)
        .add(u" 50.00 or 0", 6);
    // The 9 breaks pass the lines where the Bought sample has 10.00, 100 and 50.00 (the last is 2
    // + 3 + 2 = 7 below the date) and put the amount two lines lower still. The closing 4 brings
    // the block to 18: 3 + 2 + 9 + 4.
    h.add(u" Shows data entry for total Cash Dividends.", 3)
        .add(u" C", 2)
        .add(dated, 9)
        .add(u" 100.00", 4);
    // A heading of two lines splits its breaks into 1 + 2, which keeps the code on the same line
    // as under a one-line heading with 3.
    h.add(u" Shows data entry for shares received as", 1)
        .add(u" Dividends. (Mainly used by Mutual Funds).", 2)
        .add(u" D", 2)
        .add(dated, 2)
        .add(u" 10.00", 3)
        .add(u" 10", 4)
        .add(u" Also use for stock splits, enter the Price", 1)
        .add(u" of each Share as: 0.0001 and the total", 1)
        .add(u" Number of Shares received.", 2);
    // The 7 breaks after the date put the fee on the line where the Bought and Sold samples show
    // "50.00 or 0".
    h.add(u" Shows data entry for a cash Fee charged", 1)
        .add(u" that was not part of a trade.", 2)
        .add(u" F", 2)
        .add(dated, 7)
        .add(u" 100 ", 6);
    h.add(u" Shows data entry for Units/Shares sold to", 1)
        .add(u" pay Management Fee. (Mutual Funds).", 2)
        .add(u" U", 2)
        .add(dated, 2)
        .add(u" 10.00", 3)
        .add(u" 5", 3)
        .add(u" Also use for reverse stock splits (where the", 1)
        .add(u" number of shares are reduced), enter the", 1)
        .add(u" Price of each Share as: 0.0001 and the", 1)
        .add(u" total Number of Shares reduction.", 2);

    h.add(u"Record: Clicking Previous or Next will scroll through the selected Fund and show its "
          u"records and number.",
          2);
    h.add(u"Correct Record: With the record displayed.", 1)
        .add(u"click Correct Record button. Only cells used by that transaction type code will "
             u"be active. ",
             1)
        .add(u"Make your changes then click Save Record.", 2);
    h.add(u"Name or Type Code cannot be changed.", 2)
        .add(u"Click Delete Record to delete record shown.", 2);
    h.add(u"To Delete a Fund Name all records in Fund must be deleted first. With no records "
          u"left in Fund, Delete Record will delete the Fund Name from File.",
          2);
    h.add(u"Book Value: A positive figure represents cash paid out by you, a negative figure "
          u"cash received and .00 a none cash transaction.",
          2);
    h.add(u"It is important to choose the right code for a transaction as this code is used by "
          u"the program to calculate results.",
          2)
        .add(u"The 6 codes cover all possible transactions - most people will use only 3 of "
             u"them.",
             2);
    h.add(u"Load the file DtaSampl.KXS and try out all the features.", 2)
        .add(u"For greater detail read 'How to use the Program'.", 2);
    // No break follows, so "End" is the last line of the text.
    h.add(QString(30, u' '), 0).add(u"End", 0);
    return h.take();
}

} // namespace tv
