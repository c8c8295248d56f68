/*
 * Joins a fixed list of paragraphs into one help text, with no input and no state.
 */
#include "domain/networth/net_worth_help.h"

#include <QStringList>

namespace tv {

QString netWorthHelpText()
{
    // Two of these rules rest on code elsewhere and have to change with it: CalculateSheets drops
    // a row whose name is empty but keeps one whose name is a blank, and isSubTotalName picks out
    // the sub-total rows, ignoring upper and lower case.
    const QStringList paragraphs = {
        QStringLiteral("Open File or start a new file. Load NetSampl.KXW to try out the various "
                       "features."),
        QStringLiteral("To start new file, Click on either spreadsheet, choose cell by clicking on "
                       "it or use arrow keys. Selected Cell will show dotted line around it, enter "
                       "your data."),
        QStringLiteral("Place category names in first column and values in the second column. "
                       "Delete an entry with the Backspace key."),
        QStringLiteral("Enter the exact words Sub Total in first column at the end of each group "
                       "where you want it to appear."),
        QStringLiteral("Empty rows are not allowed, for a blank row enter a space in column one. "
                       "(It's no longer empty). To remove a row, delete all entries in that row "
                       "then Calculate."),
        QStringLiteral("Column two will only accept figures and the period key as the decimal "
                       "separator. Names or Values can be changed at any time."),
        QStringLiteral("To insert a row, Click the row where it is required then the Insert Blank "
                       "Line button, type in the row number shown in the Dialog box then OK."),
        QStringLiteral("You must Calculate after any changes, to reformat the spreadsheet and "
                       "Totals."),
        QString(70, u' ') + QStringLiteral("End"),
    };
    // The separator is two line breaks, one to end the paragraph and one for the empty line after
    // it. join() puts it between paragraphs, so nothing follows "End".
    return QStringLiteral("\r\n") + paragraphs.join(QStringLiteral("\r\n\r\n"));
}

} // namespace tv
