#pragma once

// Checks, on a main menu with every part registered, that a menu button opens its window
// shown, and that closing the window leaves the menu showing.

#include "app/bakgnd.h"
#include "app/menu_main.h"
#include "app/part_registry.h"
#include "state/app_state.h"
#include "support/scripted_interaction.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tv::test {

template <class Window>
void expectMenuButtonOpens(const QString& button)
{
    AppState state;
    ScriptedInteraction ui;
    Backdrop backdrop;
    MenuMain menu(state, ui, backdrop);
    registerParts(menu, state, ui);
    menu.show();
    QTest::mouseClick(menu.findChild<QPushButton*>(button), Qt::LeftButton);
    QPointer<QWidget> part = menu.openPart();
    ASSERT_NE(qobject_cast<Window*>(part.data()), nullptr);
    EXPECT_TRUE(part->isVisible());
    part->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return part.isNull(); }));
    EXPECT_TRUE(menu.isVisible());
}

} // namespace tv::test
