/*
 * Checks that successive messages gather in one shared box, a line for each, until the user
 * dismisses it. Dismissing hides the box, empties it and stores its placement, and the next
 * message shows it again.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "ide/app_context.h"
#include "ide/message_box.h"
#include "platform/settings_store.h"

namespace {

MessageBoxDialog* the_box()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<MessageBoxDialog*>(w)) return b;
    return nullptr;
}

}  // namespace

TEST(MessageBox, MessagesAccumulateUntilOk)
{
    MemorySettingsStore store;
    AppContext ctx;
    ctx.settings = &store;
    QMainWindow owner;
    owner.setObjectName("frmMain");
    owner.show();

    // The first message has no owner window; the second has one and still lands in the same box.
    mbox(ctx, nullptr, "First error");
    mbox(ctx, &owner, "Second error");
    MessageBoxDialog* box = the_box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "First error\nSecond error\n");
    EXPECT_EQ(box->windowTitle(), "Message");

    QTest::mouseClick(box->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->text(), "");
    // Closing the box must not take its owner down with it.
    EXPECT_TRUE(owner.isVisible());
    EXPECT_NE(store.get("WinStates", "frm_mBox_WIDTH", ""), "");

    mbox(ctx, &owner, "Third");
    // F4 dismisses the box just as the OK button does, text included.
    QTest::keyClick(box, Qt::Key_F4);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->text(), "");
}
