#pragma once

#include <QPushButton>
#include <QString>

namespace tv {

// A window's command button, named for the tests and the access-key handling.
inline QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

} // namespace tv
