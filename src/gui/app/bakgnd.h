#pragma once

#include <QWidget>

namespace tv {

// The plain background window behind every other window of the program. It has no controls;
// the main menu and the parts are transient windows of it, so they stay above it, and the
// main menu decides what closing it means.
class Backdrop : public QWidget {
    Q_OBJECT
public:
    explicit Backdrop(QWidget* parent = nullptr);
};

} // namespace tv
