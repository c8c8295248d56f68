#pragma once

// Drives a calculator window in the GUI tests as a user does: clicks into a box, types,
// leaves it with Tab, clicks buttons, answers the print header prompt.

#include "support/scripted_interaction.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace tv::test {

class CalculatorDriver {
public:
    explicit CalculatorDriver(QWidget& window)
        : m_window(window)
    {
    }

    // The line editor of a figure box (a drop-down box's own editor), found by its name.
    QLineEdit* editor(const QString& name) const
    {
        if (auto* list = m_window.findChild<QComboBox*>(name))
            return list->lineEdit();
        auto* edit = m_window.findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << name.toStdString();
        return edit;
    }
    QWidget* control(const QString& name) const
    {
        auto* found = m_window.findChild<QWidget*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QPushButton* button(const QString& name) const
    {
        auto* found = m_window.findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString& name) const { return editor(name)->text(); }

    void enter(const QString& name) const { control(name)->setFocus(Qt::MouseFocusReason); }
    void type(const QString& name, const QString& keys) const
    {
        enter(name);
        QTest::keyClicks(control(name), keys);
    }
    void leave(const QString& name) const { QTest::keyClick(control(name), Qt::Key_Tab); }
    // Types a figure into a box and leaves it, which commits the figure.
    void set(const QString& name, const QString& keys) const
    {
        type(name, keys);
        leave(name);
    }
    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

private:
    QWidget& m_window;
};

// Answers the print header prompt with a line and presses its Continue button.
inline std::function<void(QDialog&)> headerAnswer(const QString& line)
{
    return [line](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("InFName"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, line);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Acept")), Qt::LeftButton);
    };
}

} // namespace tv::test
