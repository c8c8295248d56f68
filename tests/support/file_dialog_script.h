#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <functional>

namespace tv::test {

// A dialog script for the program's file dialog: types name (a path relative to the listed
// directory, if it has one) into the name box and presses Open or Save.
inline std::function<void(QDialog&)> typeFileName(const QString& name)
{
    return [name](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("TextBox"))->setText(name);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("DlgButton0")), Qt::LeftButton);
    };
}

} // namespace tv::test
