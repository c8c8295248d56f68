#include "gui/ui/accessibility.h"

#include "gui/ui/captions.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <map>
#include <vector>

namespace tv {

namespace {

constexpr char kReadAsDocument[] = "tvReadAsDocument";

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

// A drop-down list: named by what it chooses, its chosen entry as its value. Its children are
// the list of its entries and, when it is editable, its typing box; it opens and closes its
// list on request. The popup that holds the list stays out of the tree, as in Qt's own reading.
class ChoiceListAccessible : public QAccessibleWidget {
public:
    explicit ChoiceListAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return givenName(*list());
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return list()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->lineEdit())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == list()->view())
            return 0;
        if (list()->lineEdit() && child->object() == list()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QLineEdit* box = list()->lineEdit();
        if (box && QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    // The typing box of an editable list has the focus the list is given.
    QAccessibleInterface* focusChild() const override
    {
        return list()->lineEdit() ? child(1) : nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (list()->view()->isVisible())
                list()->hidePopup();
            else
                list()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// Where a range of a text is shown, in the text's viewport.
QRect shownRange(const QTextEdit& text, int start, int end)
{
    QTextCursor cursor(text.document());
    cursor.setPosition(start);
    QRect shown = text.cursorRect(cursor);
    cursor.setPosition(end);
    return shown.united(text.cursorRect(cursor));
}

// Scrolls text so that the range from start to end shows, from the top of the view when it
// did not show before.
void showRange(QTextEdit& text, int start, int end)
{
    const QRect range = shownRange(text, start, end);
    if (!text.viewport()->rect().contains(range))
        text.verticalScrollBar()->setValue(text.verticalScrollBar()->value() + range.top());
}

// A heading block of a document, read as a heading named by its text. Its focus action moves
// the reader and the text there: the caret to the heading's start, the heading to the top.
class HeadingAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HeadingAccessible(QTextEdit& text, int blockNumber)
        : m_text(&text)
        , m_document(text.document())
        , m_blockNumber(blockNumber)
    {
    }

    int blockNumber() const { return m_blockNumber; }

    bool isValid() const override
    {
        return m_text && m_text->document() == m_document && block().isValid();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_text ? m_text->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_text ? QAccessible::queryAccessibleInterface(m_text.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? block().text().simplified() : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QTextBlock heading = block();
        const QRect shown
            = shownRange(*m_text, heading.position(), heading.position() + heading.length() - 1);
        return QRect(m_text->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::Heading; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        if (!isValid() || !m_text->isVisible()) {
            state.invisible = true;
            return state;
        }
        const QTextBlock heading = block();
        if (!m_text->viewport()->rect().intersects(
                shownRange(*m_text, heading.position(), heading.position())))
            state.offscreen = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString& action) override
    {
        if (action != setFocusAction() || !isValid())
            return;
        const QTextBlock heading = block();
        QTextCursor caret(heading);
        m_text->setTextCursor(caret);
        m_text->setFocus(Qt::OtherFocusReason);
        const QRect shown = shownRange(*m_text, heading.position(), heading.position());
        m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->value() + shown.top());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QTextBlock block() const
    {
        return m_document ? m_document->findBlockByNumber(m_blockNumber) : QTextBlock();
    }

    QPointer<QTextEdit> m_text;
    QPointer<QTextDocument> m_document;
    int m_blockNumber;
};

// A read-only rich text read as a document: its heading blocks are its first children (the
// text's own widgets, its scroll bars, follow), its text is read through the text interface.
class DocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentAccessible(QTextEdit* text)
        : QAccessibleWidget(text, QAccessible::Document)
    {
    }
    ~DocumentAccessible() override
    {
        for (const auto& [block, id] : m_headings)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    int childCount() const override
    {
        return int(headings().size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessible::Id> found = headings();
        if (index >= 0 && index < int(found.size()))
            return QAccessible::accessibleInterface(found[size_t(index)]);
        return QAccessibleWidget::child(index - int(found.size()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QAccessible::Id> found = headings();
        for (size_t i = 0; i < found.size(); ++i)
            if (QAccessible::accessibleInterface(found[i]) == child)
                return int(i);
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        return widgetIndex < 0 ? -1 : widgetIndex + int(found.size());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = edit().textCursor();
        const bool selected = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = selected ? cursor.selectionStart() : 0;
        *endOffset = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return edit().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit().textCursor();
        cursor.clearSelection();
        edit().setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit().textCursor();
        cursor.setPosition(bounded(startOffset));
        cursor.setPosition(bounded(endOffset), QTextCursor::KeepAnchor);
        edit().setTextCursor(cursor);
    }
    int cursorPosition() const override { return edit().textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = edit().textCursor();
        cursor.setPosition(bounded(position));
        edit().setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override
    {
        return edit().document()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override
    {
        return edit().document()->characterCount() - 1; // without the closing paragraph end
    }
    QRect characterRect(int offset) const override
    {
        const QRect shown = shownRange(edit(), bounded(offset), bounded(offset + 1));
        return QRect(edit().viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = edit().viewport()->mapFromGlobal(point);
        if (!edit().viewport()->rect().contains(local))
            return -1;
        return edit().cursorForPosition(local).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        showRange(edit(), bounded(startIndex), bounded(endIndex));
    }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QTextEdit& edit() const { return *static_cast<QTextEdit*>(widget()); }
    int bounded(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The ids of the heading blocks' readings, in the order of the text. A reading is made once
    // for a block and kept while that block is a heading.
    std::vector<QAccessible::Id> headings() const
    {
        std::vector<QAccessible::Id> found;
        std::map<int, QAccessible::Id> kept;
        const QTextDocument& document = *edit().document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() <= 0)
                continue;
            const auto known = m_headings.find(block.blockNumber());
            QAccessible::Id id = 0;
            if (known != m_headings.end() && QAccessible::accessibleInterface(known->second)
                && QAccessible::accessibleInterface(known->second)->isValid()) {
                id = known->second;
                m_headings.erase(known);
            } else {
                id = QAccessible::registerAccessibleInterface(
                    new HeadingAccessible(edit(), block.blockNumber()));
            }
            kept.emplace(block.blockNumber(), id);
            found.push_back(id);
        }
        for (const auto& [block, id] : m_headings)
            QAccessible::deleteAccessibleInterface(id);
        m_headings = std::move(kept);
        return found;
    }

    mutable std::map<int, QAccessible::Id> m_headings; // by block number
};

QAccessibleInterface* programAccessible(const QString&, QObject* object)
{
    if (auto* text = qobject_cast<QTextEdit*>(object);
        text && text->property(kReadAsDocument).toBool())
        return new DocumentAccessible(text);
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

void readAsDocument(QTextEdit& text)
{
    text.setProperty(kReadAsDocument, true);
}

void installAccessibility()
{
    // The factories installed last are asked first; this one answers only for its kinds.
    // Removing it first keeps it installed once.
    QAccessible::removeFactory(programAccessible);
    QAccessible::installFactory(programAccessible);
}

} // namespace tv
