#pragma once

#include <QTextEdit>

namespace tv {

// The entry help of the record entry form: a read-only text whose lines stand exactly one form
// row apart, paged with PgDn and PgUp 18 lines at a time. A page never runs past the start of a
// sample block, so each block, once paged to, fills the page from its top: its first line half a
// line below the box's top edge and every sample value beside its input cell.
class EntryHelpBox : public QTextEdit {
    Q_OBJECT
public:
    static constexpr int kPageLines = 18;

    explicit EntryHelpBox(QWidget* parent = nullptr);

    // The help text (CR LF line breaks) with its lines linePitch pixels apart; the box is made
    // one page high and wide enough that no sample line wraps.
    void setHelp(const QString& text, int linePitch);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void page(bool down);

    int m_linePitch = 0;
};

} // namespace tv
