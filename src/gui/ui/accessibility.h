#pragma once

class QString;
class QTextEdit;
class QWidget;

namespace tv {

// What assistive technology (a screen reader, through AT-SPI) reads for the program's
// controls where Qt's own reading falls short, installed once on the application:
// - A result label (one that keeps its written text, see keepWrittenText) reads as its
//   accessible name, the caption it answers, with the figure it shows as its value and its
//   text. Qt reads such a label by its name alone, so the figure was lost.
// - A drop-down list reads as its accessible name, or else the caption of the label whose
//   buddy it is, with the chosen entry as its value. Qt on Linux reads the chosen entry as the
//   list's name ("Monthly"), whatever name it was given. The list of its entries and (when
//   editable) its typing box are its children, and it opens its list on request.
// - A text marked with readAsDocument reads as a read-only document whose heading blocks
//   (<h1> to <h6>) are its first children, each read as a heading with the heading's text as its
//   name, which a reader lists and moves to (its focus action scrolls the text there). Qt reads a
//   text browser as one static text without structure.
void installAccessibility();

// Marks text, a read-only rich text such as the help, to be read as a document with headings.
void readAsDocument(QTextEdit& text);

// Names control for a screen reader; an editable drop-down list's typing box is named with it,
// since a reader announces that box, not the list around it.
void nameControl(QWidget& control, const QString& name);

// The caption a label gives the control it labels, as a screen reader should say it: without
// its access-key ampersand and its blank runs.
QString accessibleCaption(const QString& labelText);

} // namespace tv
