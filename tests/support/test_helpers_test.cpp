#include "support/test_helpers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

TEST(TestHelpers, FiguresAreReadFromTheirText)
{
    EXPECT_EQ(fx("1234.5").raw(), 12'345'000);
    EXPECT_EQ(fx("-0.0001").raw(), -1);
    EXPECT_EQ(figure("7"), fx("7.0000"));
}

// A mistyped figure in a test fails that test with the text it could not read and stands for 0,
// so the test goes on and reports its other checks instead of stopping the whole program.
TEST(TestHelpers, MistypedFigureFailsTheTestAndGivesZero)
{
    for (const char* text : {"1,234.5", "12.3.4", "", "$5", "7 "}) {
        Fixed read = Fixed::fromRaw(1);
        EXPECT_NONFATAL_FAILURE(read = fx(text), std::string("no figure: \"") + text + '"');
        EXPECT_TRUE(read.isZero()) << text;
        EXPECT_NONFATAL_FAILURE(read = figure(text), "no figure");
    }
}

TEST(TestHelpers, AStepThatGaveNothingFailsTheTestAndGivesAnEmptyValue)
{
    EXPECT_EQ(present(std::optional<QString>(QStringLiteral("read")), "a read"),
              QStringLiteral("read"));
    QString value = QStringLiteral("untouched");
    EXPECT_NONFATAL_FAILURE(value = present(std::optional<QString>(), "the sample file"),
                            "nothing from the sample file");
    EXPECT_TRUE(value.isEmpty());
}

TEST(TestHelpers, MissingGoldenFileFailsTheTestAndMatchesNoOutput)
{
    EXPECT_FALSE(golden(QStringLiteral("reports/courier-58-lines-two-pages.txt")).isEmpty());
    QString text;
    EXPECT_NONFATAL_FAILURE(text = golden(QStringLiteral("reports/no-such-printout.txt")),
                            "missing golden file");
    EXPECT_TRUE(text.startsWith(QStringLiteral("<missing golden file"))) << text.toStdString();
}

} // namespace
} // namespace tv::test
