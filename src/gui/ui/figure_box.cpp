#include "gui/ui/figure_box.h"

#include "gui/ui/focus_leaving.h"
#include "gui/ui/forced_colours.h"
#include "gui/ui/key_filters.h"
#include "gui/ui/sized_list.h"

#include <QColor>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

namespace tv {

namespace {

void paintYellow(QWidget& widget)
{
    paintAsInput(widget);
}

// Only the keys are a way into the box: no context menu, no dropped text.
void closeSideDoors(QLineEdit& editor)
{
    editor.setContextMenuPolicy(Qt::NoContextMenu);
    editor.setAcceptDrops(false);
}

} // namespace

FigureBox::FigureBox(QWidget* control, QLineEdit* editor, SizedList* list, Handler& handler)
    : QObject(control)
    , m_control(control)
    , m_editor(editor)
    , m_list(list)
    , m_handler(handler)
{
    // Figures are right-aligned with blanks, so they line up only in a fixed-pitch font.
    m_control->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    paintYellow(*m_control);
    if (m_editor != m_control)
        paintYellow(*m_editor);
    closeSideDoors(*m_editor);
    m_editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_control->installEventFilter(this);
    connect(m_editor, &QLineEdit::textEdited, this, [this] { m_handler.figureTextChanged(*this); });
    if (m_list)
        connect(m_list, &QComboBox::activated, this, [this] { m_handler.figurePicked(*this); });
}

FigureBox* FigureBox::createList(const QString& name, const QStringList& samples, Handler& handler,
                                 QWidget* parent)
{
    auto* list = new SizedList(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->addItems(samples);
    return new FigureBox(list, list->lineEdit(), list, handler);
}

FigureBox* FigureBox::createPlain(const QString& name, Handler& handler, QWidget* parent)
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(name);
    return new FigureBox(editor, editor, nullptr, handler);
}

QString FigureBox::name() const
{
    return m_control->objectName();
}

QString FigureBox::text() const
{
    return m_editor->text();
}

void FigureBox::setText(const QString& text)
{
    m_editor->setText(text);
}

void FigureBox::setSamples(const QStringList& samples)
{
    if (!m_list)
        return;
    const QString shown = m_editor->text();
    m_list->clear();
    m_list->addItems(samples);
    m_editor->setText(shown);
}

void FigureBox::setFocus()
{
    m_control->setFocus(Qt::OtherFocusReason);
}

void FigureBox::focusSelected()
{
    setFocus();
    m_editor->selectAll();
}

void FigureBox::setWidthInCharacters(int characters)
{
    if (m_list) {
        m_list->setWidthInCharacters(characters + 1);
        return;
    }
    // A line edit's size hint is 17 "x" wide plus its frame and margins.
    const QFontMetrics metrics(m_editor->font());
    const int around = m_editor->sizeHint().width() - metrics.horizontalAdvance(QString(17, u'x'));
    m_editor->setMinimumWidth(metrics.horizontalAdvance(QString(characters + 1, u'0'))
                              + std::max(around, 0));
}

void FigureBox::detach()
{
    m_control->removeEventFilter(this);
    disconnect(m_editor, nullptr, this, nullptr);
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
}

bool FigureBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control)
        return false;
    if (event->type() == QEvent::FocusOut) {
        // Another window (a message box) taking the focus, or the box's own list opening,
        // does not leave the box.
        if (focusReallyLeft(*event))
            m_handler.figureLeft(*this);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->key() == Qt::Key_Delete) {
        m_handler.figureDeletePressed(*this);
        return false;
    }
    if (keyEvent->key() == Qt::Key_Escape && keyEvent->modifiers() == Qt::NoModifier) {
        // Not taken: the editor ignores it and it goes on to the window.
        return m_handler.figureEscapePressed(*this);
    }
    const int code = typedKeyCode(*keyEvent, TypedKeys::Any);
    if (code == 0)
        return false;
    // A kept key goes on to the editor, which inserts it (or, for Backspace, deletes); a
    // decimal comma goes in as the period.
    return keyTypedAs(*m_editor, code, m_handler.figureKeyTyped(*this, code));
}

} // namespace tv
