/*
 * Drives a small dialog with synthetic key presses to check that Enter presses the focused button
 * and not the default one, and that Alt access keys and added Ctrl command keys commit the box
 * being edited before the button's handler runs. The figure moves in two steps: editingFinished
 * copies the box's text to committed, and a click on Calculate copies committed to used. So used
 * shows whether the focus had left the box before the click came. The fixture gives each test a
 * fresh form, shown and active.
 */
#include "gui/ui/shared_key_behaviour.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tv {
namespace {

// A box that commits its figure when the focus leaves it, and a button that uses the
// committed figure: the shape of every calculator and entry form.
class CommitForm : public QDialog {
public:
    CommitForm()
    {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        use = new QPushButton(QStringLiteral("&Calculate"), this);
        cancel = new QPushButton(QStringLiteral("Cancel"), this);
        layout->addWidget(box);
        layout->addWidget(use);
        layout->addWidget(cancel);
        use->setDefault(true);
        connect(box, &QLineEdit::editingFinished, this, [this] { committed = box->text(); });
        connect(use, &QPushButton::clicked, this, [this] { used = committed; });
        connect(cancel, &QPushButton::clicked, this, [this] { cancelled = true; });
    }
    QLineEdit* box;
    QPushButton* use;
    QPushButton* cancel;
    // Starts as a value that no test types: a click that ran before the commit would put "old" in
    // used and fail the comparison.
    QString committed = QStringLiteral("old");
    QString used;
    bool cancelled = false;
};

class SharedKeyBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installSharedKeyBehaviour();
        form.show();
        form.activateWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no keys are sent to an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    CommitForm form;
};

TEST_F(SharedKeyBehaviourTest, EnterOnAFocusedButtonPressesItAndNotTheDefault)
{
    form.cancel->setFocus();
    QTest::keyClick(form.cancel, Qt::Key_Return);
    EXPECT_TRUE(form.cancelled);
    EXPECT_TRUE(form.used.isEmpty()) << "the default button stayed unpressed";
    EXPECT_TRUE(form.isVisible());
}

TEST_F(SharedKeyBehaviourTest, AnAccessKeyCommitsTheBoxBeingEditedBeforeTheButtonRuns)
{
    form.box->setFocus();
    QTest::keyClicks(form.box, QStringLiteral("5000"));
    QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(form.used, QStringLiteral("5000"));
    EXPECT_EQ(QApplication::focusWidget(), form.use);
}

TEST_F(SharedKeyBehaviourTest, ACommandKeyActsAsTheAccessKeyWhileItsButtonCanBePressed)
{
    addCommandKey(*form.use, QKeySequence::Print);
    form.box->setFocus();
    QTest::keyClicks(form.box, QStringLiteral("75"));
    QTest::keyClick(form.box, Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(form.used, QStringLiteral("75"));
    EXPECT_EQ(QApplication::focusWidget(), form.use);

    // A disabled or hidden command does not run.
    for (const bool hide : {false, true}) {
        // Emptied first, or the "75" from the earlier press would look like a new click.
        form.used.clear();
        form.box->setFocus();
        if (hide)
            form.use->hide();
        else
            form.use->setEnabled(false);
        QTest::keyClick(form.box, Qt::Key_P, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.used.isEmpty()) << (hide ? "hidden" : "disabled");
        // Both states are restored, so the second round starts with an enabled button and differs
        // only in its visibility.
        form.use->setEnabled(true);
        form.use->show();
    }
}

} // namespace
} // namespace tv
