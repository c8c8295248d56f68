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
    EXPECT_TRUE(refused.emptyFirst); // a refused first key still empties the box
    EXPECT_FALSE(refused.passes);
    const FigureTyping::Key digit = typing.keyTyped('5', FigureKeys::Numeric);
    EXPECT_FALSE(digit.emptyFirst);
    EXPECT_TRUE(digit.passes);
    const FigureTyping::Commit commit = typing.left(QStringLiteral("5.25"));
    EXPECT_TRUE(commit.typed);
    EXPECT_EQ(commit.figure, Fixed::fromRaw(52500));
    EXPECT_FALSE(typing.isTyping());

    typing.edited(); // a paste counts as typing
    const FigureTyping::Commit huge = typing.left(QStringLiteral("99999999999999999999"));
    EXPECT_TRUE(huge.typed);
    EXPECT_EQ(huge.figure, std::nullopt);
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
