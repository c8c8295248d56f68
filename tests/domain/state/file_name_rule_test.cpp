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
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameRule(c.kind).accepts(QString::fromLatin1(c.name)), c.accepted) << c.name;
    }
}

} // namespace
} // namespace tv
