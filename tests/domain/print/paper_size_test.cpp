/*
 * Table test for how three locale strings choose the paper: the first one that is not empty
 * decides alone, and its territory gives Letter for US and CA and A4 otherwise.
 */
#include "domain/print/paper_size.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(PaperSize, LetterInTheUnitedStatesAndCanadaA4Elsewhere)
{
    // A value without a territory still ends the search: with lcAll "C" the lang en_US is not
    // looked at, and A4 is expected.
    const struct {
        const char* name;
        const char* lcAll;
        const char* lcPaper;
        const char* lang;
        PaperSize paper;
    } cases[] = {
        {"United States", "", "", "en_US.UTF-8", PaperSize::Letter},
        {"Canada, French", "", "", "fr_CA.UTF-8", PaperSize::Letter},
        {"United States, Spanish", "", "", "es_US", PaperSize::Letter},
        {"Britain", "", "", "en_GB.UTF-8", PaperSize::A4},
        {"Germany with a modifier", "", "", "de_DE@euro", PaperSize::A4},
        {"Mexico", "", "", "es_MX.UTF-8", PaperSize::A4},
        {"LC_PAPER before LANG", "", "en_US.UTF-8", "de_DE.UTF-8", PaperSize::Letter},
        {"LC_ALL before LC_PAPER", "en_GB.UTF-8", "en_US.UTF-8", "en_US.UTF-8", PaperSize::A4},
        {"C names no territory", "C", "", "en_US.UTF-8", PaperSize::A4},
        {"C.UTF-8 names no territory", "", "", "C.UTF-8", PaperSize::A4},
        {"nothing set", "", "", "", PaperSize::A4},
    };
    for (const auto& c : cases) {
        // The row's name is added to a failure, as all rows share this one expectation.
        EXPECT_EQ(userPaperSize(QString::fromLatin1(c.lcAll), QString::fromLatin1(c.lcPaper),
                                QString::fromLatin1(c.lang)),
                  c.paper)
            << c.name;
    }
}

} // namespace
} // namespace tv
