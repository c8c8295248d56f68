#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace tv {

// How a caption shows. The program's captions were written for a screen of fixed-width
// labels, where a run of blanks pushed the rest of the caption onto the label's next line.
// Here:
// - Several lines (a word-wrapping label): a run of three or more blanks is the line break it
//   stood for; a run of two was spacing and is one blank.
// - Heading (a grid's heading): the columns were a word or two wide, so a run of two blanks
//   already broke the line ("Gain or  Loss $").
// - One line (a button, a frame's title, a label that does not wrap): every run is one blank.
// In all, the blanks at either end of a line go.
enum class CaptionLines { One, Several, Heading };

QString captionText(const QString& written, CaptionLines lines);

// Shows the caption of widget (a label, a button or a frame's title) by the rule above. A
// word-wrapping label becomes at least as wide as its longest line and as tall as its lines,
// so it is never cut and never breaks a line where its caption does not. A label that shows
// a figure or a user's text is left alone (see keepWrittenText). Other widgets are left alone.
void applyCaptionRule(QWidget& widget);
// Writes text into label and shows it by the rule, for a caption that changes while its
// window is open.
void setCaption(QWidget& widget, const QString& text);

// Marks a label that shows a figure, a file name or a user's text rather than a caption: its
// blanks are the figure's own and stay as written.
void keepWrittenText(QWidget& label);
bool keepsWrittenText(const QWidget& widget);

// Applies the rule to every widget as it is first polished, just before its window first
// shows it. A widget inside a message box keeps its text: a message is not a caption.
class CaptionRule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs one CaptionRule, owned by the application object, on the running QApplication.
// Calling it again does nothing more.
void installCaptionRule();

} // namespace tv
