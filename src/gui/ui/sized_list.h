#pragma once

#include <QComboBox>

namespace tv {

// A drop-down box as wide as a text of a set number of characters, whatever its entries: the
// size QComboBox gives with its AdjustToMinimumContentsLengthWithIcon policy. Setting that
// policy arms a 20 ms timer in the box that does nothing for it, so a window of such boxes
// kept the program busy for 20 ms after it had opened; this box gives the same size without
// the policy.
class SizedList : public QComboBox {
public:
    explicit SizedList(QWidget* parent = nullptr);

    // The width, in characters; 0 sizes the box to its entries, as any QComboBox.
    void setWidthInCharacters(int characters);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize sizedHint() const;
};

} // namespace tv
