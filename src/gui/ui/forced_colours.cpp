/*
 * Gives widgets their colours by copying the box's palette, changing a few roles and setting the
 * copy back, so the other roles stay as they were. The dark palette is only built and returned
 * here; applying it is up to the caller.
 */
#include "gui/ui/forced_colours.h"

#include <QPalette>
#include <QWidget>

namespace tv {

void paintAsInput(QWidget& box)
{
    QPalette palette = box.palette();
    // Text fields usually draw their background with Base and drop-down boxes with Button, so both
    // roles, and both text roles below, are set for either kind.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        palette.setColor(role, kInputYellow);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, kForcedText);
    box.setPalette(palette);
}

void paintAsResult(QWidget& box, const QColor& background)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, kForcedText);
    // A plain label does not fill its background, so without this the Window colour would not
    // show.
    box.setAutoFillBackground(true);
    box.setPalette(palette);
}

void paintAsHelp(QWidget& box)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    box.setPalette(palette);
}

QPalette darkThemePalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 70));
    dark.setColor(QPalette::ToolTipText, QColor(235, 235, 235));
    return dark;
}

} // namespace tv
