#pragma once

#include <QKeySequence>
#include <QObject>

class QAbstractButton;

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

// Gives a window's command button a standard key beside its access key: F1 for its help,
// Ctrl+P for its print command, Ctrl+O and Ctrl+S for opening and saving its file, Ctrl+Q for
// ending the program. The key works while the button is visible and enabled in the active
// window and behaves as the access key does: the box being edited commits first.
void addCommandKey(QAbstractButton& button, const QKeySequence& key);

// Installs one SharedKeyBehaviour, owned by the application object, on the running
// QApplication. Calling it again does nothing more.
void installSharedKeyBehaviour();

} // namespace tv
