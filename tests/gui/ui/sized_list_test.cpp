#include "gui/ui/sized_list.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QFontDatabase>
#include <QWidget>

#include <gtest/gtest.h>

namespace tv {
namespace {

struct SizeCase {
    const char* name;
    int characters;
    bool editable;
    bool fixedFont;
    bool fontAfterSizing;
};

void prepare(QComboBox& box, const SizeCase& c, bool font)
{
    box.setEditable(c.editable);
    // An entry far wider than the box: the box keeps to its characters all the same.
    box.addItems({QStringLiteral("1"), QStringLiteral("a sample far wider than the box itself")});
    if (font && c.fixedFont)
        box.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

// The same size as QComboBox gives a box for that many characters with its own policy, so no
// window changes size.
TEST(SizedList, IsSizedAsQComboBoxSizesABoxForThatManyCharacters)
{
    const SizeCase cases[] = {
        {"editable figure list, fixed-pitch font", 13, true, true, false},
        {"editable, font changed after sizing", 9, true, true, true},
        {"selection list, the window's font", 12, false, false, false},
        {"one character", 1, false, true, false},
        {"no width: sized to its entries", 0, true, true, false},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        SizedList sized(&window);
        QComboBox reference(&window);
        prepare(sized, c, !c.fontAfterSizing);
        prepare(reference, c, !c.fontAfterSizing);
        sized.setWidthInCharacters(c.characters);
        if (c.characters > 0) {
            reference.setMinimumContentsLength(c.characters);
            reference.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        }
        if (c.fontAfterSizing) {
            prepare(sized, {c.name, 0, c.editable, c.fixedFont, false}, true);
            prepare(reference, {c.name, 0, c.editable, c.fixedFont, false}, true);
        }
        EXPECT_EQ(sized.sizeHint(), reference.sizeHint());
        EXPECT_EQ(sized.minimumSizeHint(), reference.minimumSizeHint());
        window.show();
        EXPECT_EQ(sized.sizeHint(), reference.sizeHint()) << "once shown";
    }
}

int timersOfPopup(const QComboBox& box)
{
    return int(
        QAbstractEventDispatcher::instance()->registeredTimers(box.view()->parentWidget()).size());
}

// The box's size waits for nothing: once the window is built, no timer of the box is left to
// keep the program busy (QComboBox's own policy leaves one).
TEST(SizedList, LeavesNoTimerRunning)
{
    QWidget window;
    SizedList sized(&window);
    sized.setEditable(true);
    sized.setWidthInCharacters(10);
    QComboBox reference(&window);
    reference.setEditable(true);
    reference.setMinimumContentsLength(10);
    reference.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EXPECT_EQ(timersOfPopup(sized), 0);
    EXPECT_EQ(timersOfPopup(reference), 1);
}

} // namespace
} // namespace tv
