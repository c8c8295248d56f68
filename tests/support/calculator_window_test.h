#pragma once

// The fixture the calculator window tests share: a fresh AppState and scripted seam, the
// window opened on them (active, deleted on close) with a driver, and closed after the test.

#include "domain/state/app_state.h"
#include "support/calculator_driver.h"
#include "support/scripted_interaction.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tv::test {

template <class Window> class CalculatorWindowTest : public ::testing::Test {
protected:
    // Opens the window on the fixture's state, which a test may set first.
    void openWindow()
    {
        m_form = new Window(m_state, m_ui);
        m_form->setAttribute(Qt::WA_DeleteOnClose);
        m_form->show();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
        m_driver.emplace(*m_form);
    }
    void TearDown() override
    {
        if (m_form)
            m_form->close();
        QTest::qWait(0);
    }
    CalculatorDriver& m_do() { return *m_driver; }

    AppState m_state;
    ScriptedInteraction m_ui;
    QPointer<Window> m_form;
    std::optional<CalculatorDriver> m_driver;
};

// The same with the window opened before each test.
template <class Window> class OpenCalculatorTest : public CalculatorWindowTest<Window> {
protected:
    void SetUp() override { this->openWindow(); }
};

} // namespace tv::test
