/*
 * Shows help text in lines of a fixed pixel height and replaces the scrolling of the page keys
 * with its own. setHelp() has to run before paging means anything, because page() measures its
 * jumps with the line pitch stored there.
 */
#include "gui/portfolio/entry_help_box.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
bool startsSampleBlock(const QTextBlock& block)
{
    return block.text().startsWith(u" Shows data entry");
}
} // namespace

EntryHelpBox::EntryHelpBox(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setTabChangesFocus(true);
    setAcceptRichText(false);
}

void EntryHelpBox::setHelp(const QString& text, int linePitch)
{
    m_linePitch = linePitch;
    // The width loop below splits at LF, so a CR left in would be measured as part of its line.
    const QString plain = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(plain);
    QTextBlockFormat pitch;
    pitch.setLineHeight(linePitch, QTextBlockFormat::FixedHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(pitch);
    verticalScrollBar()->setSingleStep(linePitch);

    // One page and the half line above it; sample lines (they start with a blank) never wrap.
    setFixedHeight(kPageLines * linePitch + linePitch / 2 + frameWidth());
    int widest = 0;
    for (const QString& line : plain.split(u'\n')) {
        if (line.startsWith(u' '))
            widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    }
    setMinimumWidth(widest + 2 * (frameWidth() + int(document()->documentMargin()) + 4)
                    + verticalScrollBar()->sizeHint().width());
}

void EntryHelpBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        page(event->key() == Qt::Key_PageDown);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void EntryHelpBox::page(bool down)
{
    QScrollBar* bar = verticalScrollBar();
    // With a pitch of 20 and a frame of 1, pad is 9 and a page is 360: a sample block whose top
    // lies at 200 gives start 191, so paging down from 0 stops at 191.
    const int pad = m_linePitch / 2 - frameWidth(); // the viewport starts below the frame
    const int now = bar->value();
    int target = now + (down ? 1 : -1) * kPageLines * m_linePitch;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!startsSampleBlock(block))
            continue;
        const int start
            = int(std::lround(document()->documentLayout()->blockBoundingRect(block).top())) - pad;
        // Each hit pulls the target closer, so the nearest sample block in the direction of travel
        // wins. The strict comparison with now skips the block already at the top, which would
        // otherwise hold the page still.
        if (down ? (start > now && start < target) : (start < now && start > target))
            target = start;
    }
    bar->setValue(std::clamp(target, 0, bar->maximum()));
}

} // namespace tv
