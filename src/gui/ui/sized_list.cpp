#include "gui/ui/sized_list.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
// The room QComboBox keeps beside an icon, and the least height of its text.
constexpr int kIconGap = 4;
constexpr int kLeastTextHeight = 14;
constexpr int kTextHeightGap = 2;
} // namespace

SizedList::SizedList(QWidget* parent)
    : QComboBox(parent)
{
}

void SizedList::setWidthInCharacters(int characters)
{
    setMinimumContentsLength(std::max(characters, 0));
    updateGeometry();
}

QSize SizedList::sizeHint() const
{
    return minimumContentsLength() > 0 ? sizedHint() : QComboBox::sizeHint();
}

QSize SizedList::minimumSizeHint() const
{
    return minimumContentsLength() > 0 ? sizedHint() : QComboBox::minimumSizeHint();
}

// Room for that many widest characters and an icon, whether the entries have icons or not,
// within the style's frame and arrow.
QSize SizedList::sizedHint() const
{
    const QFontMetrics& metrics = fontMetrics();
    const QSize icon = iconSize();
    const int textHeight
        = std::max(int(std::ceil(QFontMetricsF(metrics).height())), kLeastTextHeight)
        + kTextHeightGap;
    const QSize contents(minimumContentsLength() * metrics.horizontalAdvance(u'X') + icon.width()
                             + kIconGap,
                         std::max(textHeight, icon.height() + kTextHeightGap));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

} // namespace tv
