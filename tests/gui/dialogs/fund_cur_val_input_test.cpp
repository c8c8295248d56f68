#include "gui/dialogs/fund_cur_val_input.h"

#include "domain/state/app_state.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

QLineEdit* box(QDialog& d)
{
    return d.findChild<QLineEdit*>(QStringLiteral("CurVal"));
}
QPushButton* button(QDialog& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST(FundCurValInput, PromptFollowsDialogModeAndLineNumberIsReset)
{
    struct Case {
        DialogMode mode;
        int line;
        QString prompt;
    };
    const QString price = QStringLiteral("   Current Price per         Share");
    for (const Case& c : {
             Case{DialogMode::AssetsLine, 7,
                  QStringLiteral("   Insert a blank line       at line number 7 ?")},
             Case{DialogMode::LiabilitiesLine, 12,
                  QStringLiteral("   Insert a blank line       at line number 12 ?")},
             Case{DialogMode::None, 7, price},
             Case{DialogMode::Cancelled, 3, price},
             // Modes of the file dialog and the records view ask for the price: no mode has
             // the number of another.
             Case{DialogMode::PortfolioFiles, 4, price},
             Case{DialogMode::NetWorthFiles, 5, price},
             Case{DialogMode::RecordsView, 6, price},
         }) {
        SCOPED_TRACE(int(c.mode));
        test::ScriptedInteraction interaction;
        DialogValues values;
        values.DialogMode = c.mode;
        values.LineNumber = c.line;
        FundCurValInput dialog(values, interaction);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.prompt);
        EXPECT_EQ(label->buddy(), box(dialog));
        EXPECT_EQ(values.LineNumber, 0);
        EXPECT_EQ(values.DialogMode, c.mode); // the caller resets it
    }
}

TEST(FundCurValInput, ControlsAndCaption)
{
    test::ScriptedInteraction interaction;
    DialogValues values;
    FundCurValInput dialog(values, interaction);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Input "));
    ASSERT_NE(box(dialog), nullptr);
    EXPECT_EQ(button(dialog, "Accept")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(button(dialog, "NoAccept")->text(), QStringLiteral("&Cancel"));
}

TEST(FundCurValInput, OnlyFigureKeysAreTakenAndOthersBeep)
{
    test::ScriptedInteraction interaction;
    DialogValues values;
    FundCurValInput dialog(values, interaction);
    QTest::keyClicks(box(dialog), QStringLiteral("3a.5 x"));
    EXPECT_EQ(box(dialog)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(interaction.beeps, 3); // "a", the blank and "x"
    QTest::keyClick(box(dialog), Qt::Key_Backspace);
    EXPECT_EQ(box(dialog)->text(), QStringLiteral("3."));
    EXPECT_EQ(interaction.beeps, 3);

    // A paste gets no further than typed keys.
    box(dialog)->clear();
    box(dialog)->insert(QStringLiteral("abc"));
    EXPECT_EQ(box(dialog)->text(), QString());

    QTest::keyClicks(box(dialog), QStringLiteral("12.25"));
    QTest::mouseClick(button(dialog, "Accept"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(values.ValueInputText, QStringLiteral("12.25"));
}

TEST(FundCurValInput, CancelAndTitleBarCloseGiveAnEmptyText)
{
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar);
        test::ScriptedInteraction interaction;
        DialogValues values;
        values.ValueInputText = QStringLiteral("4.00");
        FundCurValInput dialog(values, interaction);
        dialog.show();
        QTest::keyClicks(box(dialog), QStringLiteral("9"));
        if (titleBar)
            dialog.close();
        else
            QTest::mouseClick(button(dialog, "NoAccept"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(values.ValueInputText, QString());
    }
}

TEST(FundCurValInput, EnterMovesToOkAndASecondEnterAccepts)
{
    test::ScriptedInteraction interaction;
    DialogValues values;
    FundCurValInput dialog(values, interaction);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(box(dialog), QStringLiteral("20"));
    QTest::keyClick(box(dialog), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), button(dialog, "Accept"));
    EXPECT_EQ(interaction.beeps, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(values.ValueInputText, QStringLiteral("20"));
}

} // namespace
} // namespace tv
