/*
 * Checks the layout of the data entry help text, built here for the fixed date 3/14/2024 so that
 * the result does not depend on the day of the run. One test looks at the line ends and the
 * closing word; the other splits the text at CR LF and finds six sample blocks by line offset. A
 * line added or dropped inside a block shifts what follows it and fails the second test.
 */
#include "domain/portfolio/entry_help_text.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tv {
namespace {

const QString kToday = QStringLiteral("3/14/2024");

QStringList helpLines()
{
    return entryHelpText(kToday).split(QStringLiteral("\r\n"));
}

TEST(EntryHelpText, BreaksLinesWithCrLfOnlyAndEndsWithEnd)
{
    const QString text = entryHelpText(kToday);
    EXPECT_EQ(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
    EXPECT_EQ(text.count(u'\r'), text.count(QStringLiteral("\r\n")));
    EXPECT_TRUE(text.endsWith(QString(30, u' ') + QStringLiteral("End")))
        << text.right(40).toStdString();
    EXPECT_TRUE(text.contains(u"Your Computer Date Format is 3/14/2024\r\n\r\nUse PgDn key"));
}

// Paged with PgDn, each sample block lies beside the input cells: the code on the type cell's
// line, the date on the date cell's, and each figure on the line of the cell it belongs in.
TEST(EntryHelpText, SampleValuesLineUpWithTheInputCells)
{
    const QStringList lines = helpLines();
    constexpr int kCode = 3, kDate = 5, kPrice = 7, kShares = 10, kCommission = 12,
                  kCashDividend = 14, kBlockLines = 18;
    struct Sample {
        const char* code;
        std::vector<std::pair<int, const char*>> figures;
    };
    const std::vector<Sample> samples = {
        {" B", {{kPrice, " 10.00"}, {kShares, " 100"}, {kCommission, " 50.00 or 0"}}},
        {" S", {{kPrice, " 10"}, {kShares, " 100"}, {kCommission, " 50.00 or 0"}}},
        {" C", {{kCashDividend, " 100.00"}}},
        {" D", {{kPrice, " 10.00"}, {kShares, " 10"}}},
        {" F", {{kCommission, " 100 "}}},
        {" U", {{kPrice, " 10.00"}, {kShares, " 5"}}},
    };
    const qsizetype first = lines.indexOf(QStringLiteral(" Shows data entry for shares Bought."));
    ASSERT_GE(first, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const qsizetype block = first + qsizetype(i) * kBlockLines;
        SCOPED_TRACE(samples[i].code);
        // kCashDividend, 14, is the largest offset read within a block, so this one bound covers
        // the lookups below.
        ASSERT_LT(block + kCashDividend, lines.size());
        EXPECT_TRUE(lines[block].startsWith(u" Shows data entry for"))
            << lines[block].toStdString();
        EXPECT_EQ(lines[block + kCode], QString::fromLatin1(samples[i].code));
        EXPECT_EQ(lines[block + kDate], u' ' + kToday);
        for (const auto& [offset, figure] : samples[i].figures)
            EXPECT_EQ(lines[block + offset], QString::fromLatin1(figure)) << "line +" << offset;
    }
    EXPECT_TRUE(lines[first + 6 * kBlockLines].startsWith(u"Record: Clicking Previous"));
}

} // namespace
} // namespace tv
