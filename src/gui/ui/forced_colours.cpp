#include "gui/ui/forced_colours.h"

#include <QPalette>
#include <QWidget>

namespace tv {

void paintAsInput(QWidget& box)
{
    QPalette palette = box.palette();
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

} // namespace tv
