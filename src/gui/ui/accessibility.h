#pragma once

class QString;
class QWidget;

namespace tv {

// What assistive technology (a screen reader, through AT-SPI) reads for the program's
// controls where Qt's own reading falls short, installed once on the application:
// - A result label (one that keeps its written text, see keepWrittenText) reads as its
//   accessible name, the caption it answers, with the figure it shows as its value and its
//   text. Qt reads such a label by its name alone, so the figure was lost.
// - A drop-down list reads as its accessible name, or else the caption of the label whose
//   buddy it is, with the chosen entry as its value. Qt on Linux reads the chosen entry as the
//   list's name ("Monthly"), whatever name it was given.
void installAccessibility();

// Names control for a screen reader; an editable drop-down list's typing box is named with it,
// since a reader announces that box, not the list around it.
void nameControl(QWidget& control, const QString& name);

// The caption a label gives the control it labels, as a screen reader should say it: without
// its access-key ampersand and its blank runs.
QString accessibleCaption(const QString& labelText);

} // namespace tv
