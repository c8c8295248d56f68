#pragma once

// Checks, on a main menu with every part registered, that a menu button opens its window
// shown, and that leaving the window brings the menu back.

#include "domain/state/app_state.h"
#include "gui/app/bakgnd.h"
#include "gui/app/menu_main.h"
#include "gui/app/part_registry.h"
#include "support/scripted_interaction.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace tv::test {

// The main menu with every part registered, shown.
struct RegisteredMenu {
    RegisteredMenu()
    {
        registerParts(main, state, ui);
        main.show();
    }
    AppState state;
    ScriptedInteraction ui;
    Backdrop backdrop;
    MenuMain main{state, ui, backdrop};
};

// Closes the menu's open part as its exit command would and waits until it is gone.
inline void leaveOpenPart(MenuMain& menu)
{
    QPointer<QWidget> part = menu.openPart();
    ASSERT_FALSE(part.isNull());
    ASSERT_TRUE(part->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return part.isNull(); }));
}

template <class Window> void expectMenuButtonOpens(const QString& button)
{
    RegisteredMenu menu;
    QTest::mouseClick(menu.main.findChild<QPushButton*>(button), Qt::LeftButton);
    QPointer<QWidget> part = menu.main.openPart();
    ASSERT_NE(qobject_cast<Window*>(part.data()), nullptr);
    EXPECT_TRUE(part->isVisible());
    part->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return part.isNull(); }));
    EXPECT_TRUE(menu.main.isVisible());
}

// The same for a window that hides the menu while open, left with its own exit button.
template <class Window>
void expectMenuButtonOpensAndExitReturns(const QString& button, const QString& exitButton)
{
    RegisteredMenu menu;
    QTest::mouseClick(menu.main.findChild<QPushButton*>(button), Qt::LeftButton);
    auto* part = qobject_cast<Window*>(menu.main.openPart());
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->isVisible());
    EXPECT_FALSE(menu.main.isVisible());
    QTest::mouseClick(part->template findChild<QPushButton*>(exitButton), Qt::LeftButton);
    QTRY_VERIFY(menu.main.isVisible());
    EXPECT_EQ(menu.main.openPart(), nullptr);
}

// For a window that several menu buttons open, each with its own title: the menu started up
// on an empty home folder, each button opens the window with its title and closing it leaves
// the menu showing.
template <class Window>
void expectMenuButtonsOpenWithTitles(
    std::initializer_list<std::pair<const char*, const char*>> buttonsAndTitles)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    AppState state;
    state.homeDirectory = home.path();
    ScriptedInteraction ui;
    Backdrop backdrop;
    MenuMain menu(state, ui, backdrop);
    registerParts(menu, state, ui);
    menu.startUp();
    menu.show();
    for (const auto& [button, title] : buttonsAndTitles) {
        SCOPED_TRACE(button);
        QTest::mouseClick(menu.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
        QPointer<QWidget> part = menu.openPart();
        ASSERT_NE(qobject_cast<Window*>(part.data()), nullptr);
        EXPECT_EQ(part->windowTitle(), QString::fromLatin1(title));
        ASSERT_TRUE(part->close());
        ASSERT_TRUE(QTest::qWaitFor([&] { return part.isNull(); }));
        EXPECT_TRUE(menu.isVisible());
    }
}

} // namespace tv::test
