#pragma once

#include <QObject>

namespace tv {

// The key behaviour every window of the program shares, installed once on the application:
// - Enter on a focused button presses that button (a dialog's default button answers Enter
//   only while the focus is elsewhere), so Enter on Cancel never runs Save.
// - A button's access key (Alt+letter) first takes the focus to the button, so the box being
//   edited commits its figure, with its checks, exactly as if the button had been clicked.
class SharedKeyBehaviour : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs one SharedKeyBehaviour, owned by the application object, on the running
// QApplication. Calling it again does nothing more.
void installSharedKeyBehaviour();

} // namespace tv
