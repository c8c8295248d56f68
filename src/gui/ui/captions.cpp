#include "gui/ui/captions.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>

namespace tv {

namespace {

const char* const kKeepsWrittenText = "tvKeepsWrittenText";
// A wrapping label is widened to its longest line only up to this many average characters;
// a longer line is a sentence meant to wrap at the label's width.
constexpr int kMostUnbrokenCharacters = 48;
// The blanks that mark a line break in a caption written for the old screen: in a label, and
// in a grid's heading.
constexpr int kLineBreakBlanks = 3;
constexpr int kHeadingBreakBlanks = 2;

bool isCaptionLabel(const QLabel& label)
{
    if (label.textFormat() == Qt::RichText || label.textFormat() == Qt::MarkdownText)
        return false;
    return label.textFormat() == Qt::PlainText || !Qt::mightBeRichText(label.text());
}

// Never cut, never broken where the caption is not: as wide as its longest line (within
// reason) and as tall as its lines at that width.
void fitWrappingLabel(QLabel& label)
{
    label.setWordWrap(false);
    const int unbroken = label.sizeHint().width();
    label.setWordWrap(true);
    if (unbroken <= label.fontMetrics().averageCharWidth() * kMostUnbrokenCharacters)
        label.setMinimumWidth(std::max(label.minimumWidth(), unbroken));
    if (label.minimumWidth() > 0)
        label.setMinimumHeight(label.heightForWidth(label.minimumWidth()));
}

} // namespace

QString captionText(const QString& written, CaptionLines lines)
{
    const int breakAt = lines == CaptionLines::Heading ? kHeadingBreakBlanks
        : lines == CaptionLines::Several               ? kLineBreakBlanks
                                                       : 0;
    QStringList shown;
    for (const QString& line : QString(written).remove(u'\r').split(u'\n')) {
        QString current;
        int blanks = 0;
        for (const QChar c : line) {
            if (c == u' ') {
                ++blanks;
                continue;
            }
            if (blanks > 0 && !current.isEmpty()) {
                if (breakAt > 0 && blanks >= breakAt) {
                    shown.append(current);
                    current.clear();
                } else {
                    current += u' ';
                }
            }
            blanks = 0;
            current += c;
        }
        shown.append(current);
    }
    return shown.join(u'\n');
}

void applyCaptionRule(QWidget& widget)
{
    if (keepsWrittenText(widget))
        return;
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (!isCaptionLabel(*label))
            return;
        const QString shown = captionText(
            label->text(), label->wordWrap() ? CaptionLines::Several : CaptionLines::One);
        if (shown != label->text())
            label->setText(shown);
        if (label->wordWrap() && !shown.isEmpty())
            fitWrappingLabel(*label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        const QString shown = captionText(button->text(), CaptionLines::One);
        if (shown != button->text())
            button->setText(shown);
    } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        const QString shown = captionText(frame->title(), CaptionLines::One);
        if (shown != frame->title())
            frame->setTitle(shown);
    }
}

void setCaption(QWidget& widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(&widget))
        frame->setTitle(text);
    applyCaptionRule(widget);
}

void keepWrittenText(QWidget& label)
{
    label.setProperty(kKeepsWrittenText, true);
}

bool keepsWrittenText(const QWidget& widget)
{
    return widget.property(kKeepsWrittenText).toBool();
}

bool CaptionRule::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (!qobject_cast<QMessageBox*>(widget->window()))
            applyCaptionRule(*widget);
    }
    return QObject::eventFilter(watched, event);
}

void installCaptionRule()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<CaptionRule*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new CaptionRule(app));
}

} // namespace tv
