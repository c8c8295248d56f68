/*
 * Sorts typed keys into kept and refused through one shared test, which the two public filters
 * call with or without the period.
 */
#include "ui/key_filters.h"

#include "ui/interaction.h"

namespace tv {

namespace {
int filter(int key, bool allowPeriod, Interaction& interaction)
{
    // Enter (13) and a minus sign match nothing here, so both beep and give 0.
    const bool passes = key == kKeyBackspace || key == kKeyDeleteChar
        || (key >= '0' && key <= '9') || (allowPeriod && key == '.');
    if (passes)
        return key;
    interaction.beep();
    return 0;
}
} // namespace

int NumericKeyFilter(int key, Interaction& interaction)
{
    return filter(key, true, interaction);
}

int IntegerKeyFilter(int key, Interaction& interaction)
{
    return filter(key, false, interaction);
}

} // namespace tv
