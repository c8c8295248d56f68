/*
 * Checks the file name rule of each kind from two sides: which names accepts() lets through, and
 * what savedName() makes of a name as typed. Letter case does not matter when accepting, while an
 * added extension is in capitals.
 */
#include "domain/state/file_name_rule.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(FileNameRule, TheNameFromItsFirstPeriodOnMustBeTheKindsExtensionInAnyLetterCase)
{
    struct Case {
        const char* name;
        FileKind kind;
        bool accepted;
    };
    const Case cases[] = {
        {"plan.kxs", FileKind::Portfolio, true},
        {"Plan.Kxs", FileKind::Portfolio, true},
        {"DtaSampl.KXS", FileKind::Portfolio, true},
        {"*.kxs", FileKind::Portfolio, true}, // a pattern passes; the dialog then lists by it
        {"plan", FileKind::Portfolio, false},
        {"plan.txt", FileKind::Portfolio, false},
        {"plan.kxs.txt", FileKind::Portfolio, false},
        {"plan.old.kxs", FileKind::Portfolio, false}, // the first period counts
        {".kxs", FileKind::Portfolio, true},
        {"house.kxw", FileKind::Portfolio, false},
        {"house.kxw", FileKind::NetWorth, true},
        {"house.kxs", FileKind::NetWorth, false},
    };
    // The name is printed on failure, as all rows share this one check.
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameRule(c.kind).accepts(QString::fromLatin1(c.name)), c.accepted) << c.name;
    }
}

TEST(FileNameRule, ANameSavedWithoutAnyExtensionTakesTheKinds)
{
    const FileNameRule portfolio = fileNameRule(FileKind::Portfolio);
    EXPECT_EQ(portfolio.savedName(QStringLiteral("mynet")), QStringLiteral("mynet.KXS"));
    EXPECT_EQ(fileNameRule(FileKind::NetWorth).savedName(QStringLiteral("mynet")),
              QStringLiteral("mynet.KXW"));
    // These come back unchanged: a name with a period, even with another kind's extension, and
    // also a wildcard or an empty name, though "pl?n" and "" have no period.
    for (const char* asTyped : {"plan.txt", "plan.kxs", "*.kxs", "pl?n", ""})
        EXPECT_EQ(portfolio.savedName(QString::fromLatin1(asTyped)), QString::fromLatin1(asTyped));
}

} // namespace
} // namespace tv
