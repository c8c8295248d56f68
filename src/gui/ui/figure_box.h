#pragma once

#include "gui/ui/sized_list.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace tv {

// A yellow figure box of the calculator windows: either an editable drop-down box with a list
// of sample figures (a QComboBox) or a plain text box (a QLineEdit). The box itself decides
// nothing: it hands every event of its life cycle to its handler, which keeps the window's
// state and says which typed key the box inserts. Key codes are those of ui/key_filters.h.
//
// The adapter is a child of its control; control() is the widget named as the box, the one
// that takes the focus and the keys, and the one a label names as buddy.
class FigureBox : public QObject {
    Q_OBJECT
public:
    class Handler {
    public:
        // A typed character (Enter 13, Backspace 8, 127 or the character's code). Returns the
        // key the box inserts; 0 inserts nothing. The box's text may be changed meanwhile.
        virtual int figureKeyTyped(FigureBox& box, int key) = 0;
        // The Delete key, before the box deletes the character at the cursor.
        virtual void figureDeletePressed(FigureBox& box) = 0;
        // The Escape key. True when the handler took it (a figure being typed is given back);
        // false lets it go on to the window (a dialog closes).
        virtual bool figureEscapePressed(FigureBox& box) = 0;
        // An entry was chosen from the drop-down list; the box already shows it.
        virtual void figurePicked(FigureBox& box) = 0;
        // The focus left the box (not merely the window, and not for the box's own list).
        virtual void figureLeft(FigureBox& box) = 0;
        // The text changed by other means than keys (pasting with the mouse).
        virtual void figureTextChanged(FigureBox& box) = 0;

    protected:
        ~Handler() = default;
    };

    // An editable drop-down box offering samples; typing does not complete from the list.
    static FigureBox* createList(const QString& name, const QStringList& samples, Handler& handler,
                                 QWidget* parent = nullptr);
    // A plain text box.
    static FigureBox* createPlain(const QString& name, Handler& handler, QWidget* parent = nullptr);

    QWidget* control() const { return m_control; }
    QLineEdit* editor() const { return m_editor; }
    // The drop-down box; null for a plain text box.
    QComboBox* list() const { return m_list; }

    QString name() const;
    QString text() const;
    void setText(const QString& text);
    void setSamples(const QStringList& samples);
    void setFocus();
    // Gives the box the focus with its whole text selected, as a refused figure is shown.
    void focusSelected();
    // Makes the box wide enough to show a text of this many characters whole.
    void setWidthInCharacters(int characters);
    // The handler is going: the box calls it no more. A handler's destructor calls this for
    // each of its boxes, which outlive it as children of its widgets: the focus leaving a
    // box as the window's children are deleted would otherwise call a handler already gone.
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FigureBox(QWidget* control, QLineEdit* editor, SizedList* list, Handler& handler);

    QWidget* m_control;
    QLineEdit* m_editor;
    SizedList* m_list;
    Handler& m_handler;
};

} // namespace tv
