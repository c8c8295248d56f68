#include "gui/ui/accessibility.h"

#include "gui/ui/captions.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace tv {

namespace {

// The caption of the label whose buddy control is, if one is.
QString buddyCaption(const QWidget& control)
{
    for (const QLabel* label : control.window()->findChildren<QLabel*>()) {
        if (label->buddy() == &control)
            return accessibleCaption(label->text());
    }
    return {};
}

// The name given to control, or else its label's caption.
QString givenName(const QWidget& control)
{
    return control.accessibleName().isEmpty() ? buddyCaption(control) : control.accessibleName();
}

// A label. A result label is named by its caption, its figure as value and as read-only text;
// a caption reads as itself.
class ResultLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // A result nobody named reads as its figure, which the program's tests refuse; a
            // caption reads as itself.
            if (!isResult())
                return widget()->accessibleName().isEmpty() ? accessibleCaption(figure())
                                                            : widget()->accessibleName();
            return givenName(*widget()).isEmpty() ? figure() : givenName(*widget());
        case QAccessible::Value:
            return isResult() ? figure() : QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The figure is read, never edited or selected.
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        return figure().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(figure().size()); }
    QRect characterRect(int offset) const override
    {
        // Each character in its place along the label's one line.
        const QFontMetrics metrics(widget()->font());
        const QString shown = figure();
        const QRect box = widget()->contentsRect();
        const int left = box.left() + metrics.horizontalAdvance(shown.left(offset));
        const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
        const QRect local(left, box.top(), width, metrics.height());
        return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // A caption labels its buddy, as Qt's own reading of a label says.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> found
            = QAccessibleWidget::relations(match);
        QWidget* buddy = static_cast<const QLabel*>(widget())->buddy();
        if (buddy && (match & QAccessible::Labelled))
            if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(buddy))
                found.append({labelled, QAccessible::Labelled});
        return found;
    }

private:
    // Decided as it is read: a label is marked as a result once it exists.
    bool isResult() const { return keepsWrittenText(*widget()); }
    QString figure() const { return static_cast<const QLabel*>(widget())->text(); }
};

// A drop-down list: named by what it chooses, its chosen entry as its value.
class ChoiceListAccessible : public QAccessibleWidget {
public:
    explicit ChoiceListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* list = static_cast<const QComboBox*>(widget());
        switch (t) {
        case QAccessible::Name:
            return givenName(*list);
        case QAccessible::Value:
            return list->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* programAccessible(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<QLabel*>(object))
        return new ResultLabelAccessible(label);
    if (auto* list = qobject_cast<QComboBox*>(object))
        return new ChoiceListAccessible(list);
    return nullptr;
}

} // namespace

QString accessibleCaption(const QString& labelText)
{
    QString caption = captionText(labelText, CaptionLines::One);
    // "&&" shows one ampersand; a single one marks the access key.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption.simplified();
}

void nameControl(QWidget& control, const QString& name)
{
    control.setAccessibleName(name);
    if (auto* list = qobject_cast<QComboBox*>(&control); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(name);
}

void installAccessibility()
{
    // The factories installed last are asked first; this one answers only for its kinds.
    // Removing it first keeps it installed once.
    QAccessible::removeFactory(programAccessible);
    QAccessible::installFactory(programAccessible);
}

} // namespace tv
