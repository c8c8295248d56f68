#include "domain/common/figure_typing.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(FigureTyping, TheFirstKeyReplacesTheFigureAndLeavingCommitsWhatWasTyped)
{
    FigureTyping typing;
    EXPECT_FALSE(
        typing.left(QStringLiteral("12")).typed); // nothing typed: the box keeps its figure

    const FigureTyping::Key refused = typing.keyTyped('x', FigureKeys::Numeric);
    EXPECT_FALSE(refused.emptyFirst); // a refused key leaves the box as it was
    EXPECT_FALSE(refused.passes);
    EXPECT_FALSE(typing.isTyping());
    const FigureTyping::Key digit = typing.keyTyped('5', FigureKeys::Numeric);
    EXPECT_TRUE(digit.emptyFirst); // the first key kept replaces the figure
    EXPECT_TRUE(digit.passes);
    EXPECT_FALSE(typing.keyTyped('x', FigureKeys::Numeric).passes);
    EXPECT_TRUE(typing.isTyping()); // a refused key does not end the typing either
    EXPECT_FALSE(typing.keyTyped('2', FigureKeys::Numeric).emptyFirst);
    const FigureTyping::Commit commit = typing.left(QStringLiteral("5.25"));
    EXPECT_TRUE(commit.typed);
    EXPECT_EQ(commit.figure, Fixed::fromRaw(52500));
    EXPECT_FALSE(typing.isTyping());

    typing.edited(); // a paste counts as typing
    const FigureTyping::Commit huge = typing.left(QStringLiteral("99999999999999999999"));
    EXPECT_TRUE(huge.typed);
    EXPECT_EQ(huge.figure, std::nullopt);
}

TEST(FigureTyping, EscapeGivesBackWhatTheBoxShowedBeforeTheTyping)
{
    FigureTyping typing;
    EXPECT_EQ(typing.escaped(), std::nullopt); // not typing: Escape keeps its usual meaning

    typing.keyTyped('7', FigureKeys::Integer, QStringLiteral("   30"));
    typing.keyTyped('5', FigureKeys::Integer, QStringLiteral("7"));
    EXPECT_EQ(typing.escaped(), QStringLiteral("   30"));
    EXPECT_FALSE(typing.isTyping());
    EXPECT_FALSE(typing.left(QStringLiteral("   30")).typed); // nothing left to commit

    typing.edited(QStringLiteral("$1,000.00")); // Delete before the first key
    typing.keyTyped('9', FigureKeys::Numeric, QStringLiteral("$,000.00"));
    EXPECT_EQ(typing.escaped(), QStringLiteral("$1,000.00"));

    // A change from elsewhere has no text to give back.
    typing.edited();
    EXPECT_EQ(typing.escaped(), std::nullopt);
    EXPECT_TRUE(typing.isTyping());
    typing.reset();
    EXPECT_EQ(typing.escaped(), std::nullopt);
}

TEST(FigureTyping, FiltersPassDigitsBackspaceAnd127AndThePeriodOnlyForNumericBoxes)
{
    for (const int key : {int('0'), int('9'), 8, 127}) {
        EXPECT_TRUE(figureKeyPasses(key, FigureKeys::Numeric)) << key;
        EXPECT_TRUE(figureKeyPasses(key, FigureKeys::Integer)) << key;
    }
    EXPECT_TRUE(figureKeyPasses('.', FigureKeys::Numeric));
    EXPECT_FALSE(figureKeyPasses('.', FigureKeys::Integer));
    for (const int key : {int('-'), int(','), int('a'), int(' '), int('"'), 13})
        EXPECT_FALSE(figureKeyPasses(key, FigureKeys::Numeric)) << key;
}

} // namespace
} // namespace tv
