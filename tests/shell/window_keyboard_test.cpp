// The window driven through the keyboard on a real X server: the focus, menus opened from the
// keyboard and the windows that dialogs belong to, none of which the offscreen platform models.
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <utility>
#include <vector>

namespace {

class KeyboardTest : public WindowTest {
protected:
    void StartActive() {
        Start();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    /// A key as the X server delivers it: to the window that has the focus, and from there to
    /// an open menu.
    static void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(QGuiApplication::focusWindow(), Key, Modifiers);
    }
    static void Type(const QString& Text) {
        for (const QChar c : Text) QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
    }
};

TEST_F(KeyboardTest, TheFirstKeysGoIntoTheEditor) {
    StartActive();
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
    Type("6*7");
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "6*7");
    EXPECT_EQ(Result(), "42");
}

TEST_F(KeyboardTest, AnOpenedDocumentTakesTheNextKeys) {
    StartActive();
    const QString path = WriteFile("demo.tlw", "2\r\n");
    form->Document().Dialogs.ChooseFileToOpen = [&](QWidget*) { return path; };
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), form->Edit1);
    Press(Qt::Key_O, Qt::ControlModifier);
    Press(Qt::Key_End, Qt::ControlModifier);
    Type("+1");
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "2+1");
    EXPECT_EQ(Result(), "3");
}

// While a menu opened from the keyboard has the focus, the edit actions stay those of the
// editor, where the text is selected.
TEST_F(KeyboardTest, EditMenuOpenedFromTheKeyboardWorksOnTheEditor) {
    const std::vector<
        std::pair<const char*, std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>>>
        ways = {
            {"AltE", {{Qt::Key_E, Qt::AltModifier}}},
            {"FileThenRight", {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_Right, Qt::NoModifier}}},
        };
    StartActive();
    Type("1+2");
    for (const auto& [name, keys] : ways) {
        SCOPED_TRACE(name);
        form->Memo1->setFocus();
        Press(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->clear();
        for (const auto& [key, modifiers] : keys) Press(key, modifiers);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), "&Edit");
        for (const QAction* action : {form->EditUndo1, form->EditCut1, form->EditCopy1,
                                      form->EditPaste1, form->EditSelectAll1, form->EditDelete1})
            EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        Press(Qt::Key_C);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::clipboard()->text(), "1+2");
    }
}

// The save dialog of the floating graph opens over the pop-out window, which it belongs to, and
// takes the keys.
TEST_F(KeyboardTest, SaveDialogOfTheFloatingGraphOpensOverIt) {
    StartActive();
    form->GraphMax1->trigger();
    QWidget* popOut = form->TabSheet3->window();
    ASSERT_NE(popOut, form.get());
    popOut->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(popOut));
    QWidget* dialogParent = nullptr;
    bool dialogActive = false;
    AnswerNextModal([&](QWidget* Dialog) {
        dialogParent = Dialog->parentWidget();
        dialogActive = QTest::qWaitForWindowActive(Dialog);
        static_cast<QDialog*>(Dialog)->reject();
    });
    QTest::mouseClick(form->ActionToolBar2->widgetForAction(form->FileSaveAs2), Qt::LeftButton);
    EXPECT_EQ(dialogParent, popOut);
    EXPECT_TRUE(dialogActive);
    form->GraphMax1->trigger();
}

} // namespace
