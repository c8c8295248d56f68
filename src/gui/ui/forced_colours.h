#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace tv {

// The colours the program forces on a box. A forced background always comes with a forced
// text colour, so a box reads the same under a light or a dark desktop theme.
inline const QColor kInputYellow{255, 255, 0};
inline const QColor kResultWhite{255, 255, 255};
inline const QColor kForcedText{0, 0, 0};

// An input box (a text box or a drop-down list): black on yellow.
void paintAsInput(QWidget& box);
// A result box that fills its background (a label): black on colour, white by default.
void paintAsResult(QWidget& box, const QColor& background = kResultWhite);
// A help box: the theme's own calm colours for a tooltip, never a colour of its own.
void paintAsHelp(QWidget& box);

// A dark desktop theme's palette (with the Fusion style), the one the forced colours are
// checked against and the dark pictures are taken with.
QPalette darkThemePalette();

} // namespace tv
