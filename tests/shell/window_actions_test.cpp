// The main window's actions: menus, tool bars, hints, the view toggles, pane selection, help,
// find and replace, and the customise dialog.
#include "control_bar.h"
#include "customize_dialog.h"
#include "find_replace_dialog.h"
#include "line_document.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace {

// An item's caption as the menu shows it, without the short cut; "-" for a separator.
QStringList Captions(const QList<QAction*>& Items) {
    // A menu text may carry its short cut after a tab: "&Print\tCtrl+P" becomes "&Print".
    QStringList captions;
    for (const QAction* item : Items)
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text().section('\t', 0, 0));
    return captions;
}

// Lists object names in place of captions, with the same "-" for a separator, so one comparison
// covers the order and the grouping of a bar.
QStringList Names(const QList<QAction*>& Items) {
    QStringList names;
    for (const QAction* item : Items)
        names << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
    return names;
}

// The caption must match exactly, with its ampersand. The result is null when no item has that
// caption, and also when the item found has no menu.
QMenu* MenuOf(QMenuBar* Bar, const QString& Caption) {
    for (QAction* item : Bar->actions())
        if (item->text() == Caption) return item->menu();
    return nullptr;
}

TEST_F(WindowTest, MenusShowTheActionsInOrderWithTheirMenuCaptions) {
    const std::vector<std::pair<QString, QStringList>> menus = {
        {"&File",
         {"&New", "&Open...", "Open &Recent", "Exa&mples", "&Save", "Save &As...", "-", "&Print",
          "Page Set&up...", "-", "&Include", "-", "E&xit"}},
        {"&Edit",
         {"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "Select &All", "&Delete", "-",
          "Select &Font..."}},
        {"&View",
         {"&Menu", "&ToolBar", "-", "&Variable List", "&Graph", "&Sliders", "&Output list", "-",
          "Next pa&ne", "Pre&vious pane", "Ne&xt page", "Previous pa&ge"}},
        {"&Search", {"&Find...", "Find &Next", "&Replace", "F&ind First"}},
        {"&Tools", {"C&alculate", "&Stop calculation", "-", "&Customize"}},
        {"&Graph",
         {"&Save", "Co&py picture", "&Print...", "-", "&Move", "S&cale", "&Rotate", "M&aximize",
          "-", "Reset &view"}},
        {"&Help", {"Help", "-", "&About..."}},
    };
    Start();
    QStringList titles;
    for (const QAction* menu : form->ActionMainMenuBar1->actions()) titles << menu->text();
    EXPECT_EQ(titles,
              (QStringList{"&File", "&Edit", "&View", "&Search", "&Tools", "&Graph", "&Help"}));
    for (const auto& [title, items] : menus) {
        QMenu* menu = MenuOf(form->ActionMainMenuBar1, title);
        // Ends the test when a menu is missing, because the next line reads its actions through
        // the pointer.
        ASSERT_NE(menu, nullptr) << title.toStdString();
        EXPECT_EQ(Captions(menu->actions()), items) << title.toStdString();
    }
    // A caption of the menu's own leaves the action's caption as it was.
    EXPECT_EQ(form->FilePrintSetup1->text(), "Print");
    EXPECT_EQ(form->ViewOut1->text(), "Output list");
    // Separators count in the index: six commands and the first "-" come before it, so 7 is the
    // print command. The menu's text has an ampersand and a short cut that the action's own text
    // lacks.
    EXPECT_EQ(MenuOf(form->ActionMainMenuBar1, "&File")->actions()[7]->text(), "&Print\tCtrl+P");
}

TEST_F(WindowTest, ToolBarsShowTheirActionsInOrder) {
    Start();
    EXPECT_EQ(Names(form->ActionToolBar1->actions()),
              (QStringList{"FileNew1", "FileOpen1", "FileSave1", "-", "EditCut1", "EditCopy1",
                           "EditPaste1", "-", "EditUndo1", "-", "ToolsStop1"}));
    EXPECT_EQ(Names(form->ActionToolBar2->actions()),
              (QStringList{"FileSaveAs2", "GraphPrint1", "-", "GraphMove1", "GraphScale1",
                           "GraphRotate1", "GraphMax1"}));
    EXPECT_EQ(form->ActionToolBar1->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(WindowTest, HintsSplitIntoToolTipAndStatusTip) {
    // Each case names an action as a pointer to a member of the form, so the table can be built
    // before Start has run.
    struct Case {
        QAction* TForm1::*Action;
        const char *ToolTip, *StatusTip, *ShortCut, *Category;
    };
    // Most hints have a short part for the tool tip and a longer one for the status bar. "Print
    // Setup" and "Rotating" have one part, which must then appear in both places.
    const Case cases[] = {
        {&TForm1::FileNew1, "New", "Create a new file", "Ctrl+N", "File"},
        {&TForm1::FilePrintSetup1, "Print Setup", "Print Setup", "Ctrl+P", "File"},
        {&TForm1::EditDelete1, "Delete", "Erases the selection", "Del", "Edit"},
        {&TForm1::SearchFindNext1, "Find Next", "Repeats the last find", "F3", "Search"},
        {&TForm1::FileSaveAs2, "Save Graph", "Saves the active file with a new name", "", "Graph"},
        {&TForm1::GraphRotate1, "Rotating", "Rotating", "", "Graph"},
    };
    Start();
    for (const Case& c : cases) {
        // A pointer to member is applied to the plain pointer that get() returns.
        const QAction* action = form.get()->*c.Action;
        EXPECT_EQ(action->toolTip(), c.ToolTip) << c.ToolTip;
        EXPECT_EQ(action->statusTip(), c.StatusTip) << c.ToolTip;
        // An empty string makes an empty key sequence, so the two Graph cases also check that
        // their actions have no short cut.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.ShortCut))) << c.ToolTip;
        EXPECT_EQ(action->property("category").toString(), c.Category) << c.ToolTip;
    }
}

TEST_F(WindowTest, EveryImageIndexHasAnIcon) {
    Start();
    for (QAction* action : form->actions()) {
        // An action without this property would read as 0, not as a negative index, and so would
        // be expected to have an icon. Only a negative index stands for no image.
        const int image = action->property("imageIndex").toInt();
        EXPECT_EQ(action->icon().isNull(), image < 0) << action->objectName().toStdString();
    }
    for (int page = 0; page < form->PageControl1->count(); ++page)
        EXPECT_FALSE(form->PageControl1->tabIcon(page).isNull()) << page;
}

TEST_F(WindowTest, GraphModesCheckOneAtATimeAlsoThroughTheMenu) {
    Start();
    EXPECT_TRUE(form->GraphMove1->isChecked());
    // Counting the separator, index 4 is "&Move" and index 5 is "S&cale". The checks look at the
    // menu's items as well as the form's actions, so the two must agree about which mode is on.
    QList<QAction*> items = MenuOf(form->ActionMainMenuBar1, "&Graph")->actions();
    items[5]->trigger(); // "S&cale"
    EXPECT_TRUE(form->GraphScale1->isChecked());
    EXPECT_FALSE(form->GraphMove1->isChecked());
    EXPECT_TRUE(items[5]->isChecked());
    EXPECT_FALSE(items[4]->isChecked());
    // Choosing the mode that is already on must not switch it off, or no mode would be left
    // checked.
    items[5]->trigger();
    EXPECT_TRUE(form->GraphScale1->isChecked());
    EXPECT_TRUE(items[5]->isChecked());
}

TEST_F(WindowTest, UncheckingTheShownPaneHidesAllPagesUntilAPaneIsChosen) {
    Start();
    // The pages are output 0, variable list 1, graph 2 and sliders 3. The first trigger brings
    // page 0 to the front and checks its action.
    form->ViewOut1->trigger();
    EXPECT_FALSE(form->PageControl1->isHidden());
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(form->ViewOut1->isChecked());
    // The same action, now checked, is triggered again. That hides the whole page control instead
    // of moving to another page, and leaves all four pane actions unchecked.
    form->ViewOut1->trigger();
    EXPECT_TRUE(form->PageControl1->isHidden());
    for (QAction* pane : {form->ViewOut1, form->ViewList1, form->ViewGraph1, form->ViewSliders1})
        EXPECT_FALSE(pane->isChecked()) << pane->objectName().toStdString();
    // Choosing any pane while the pages are hidden has to show the page control again as well as
    // select the page; here that is page 2.
    form->ViewGraph1->trigger();
    EXPECT_FALSE(form->PageControl1->isHidden());
    EXPECT_EQ(form->PageControl1->currentIndex(), 2);
}

TEST_F(WindowTest, ClickingATabChecksItsPaneAtOnce) {
    Start();
    EXPECT_TRUE(form->ViewGraph1->isChecked());
    QTabBar* tabs = form->PageControl1->tabBar();
    tabs->setCurrentIndex(2);
    // Clicks the middle of the tab itself, as a user would, and checks the actions right after it
    // without settling. An update left for a later pass of the event loop would fail here.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(form->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(form->ViewList1->isChecked());
    EXPECT_FALSE(form->ViewOut1->isChecked());
    EXPECT_FALSE(form->ViewGraph1->isChecked());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    EXPECT_TRUE(form->ViewSliders1->isChecked());
    EXPECT_FALSE(form->ViewList1->isChecked());
}

TEST_F(WindowTest, ViewTogglesHideTheMenuAndToolBarAndTheirRows) {
    Start();
    form->activateWindow();
    // Key events and short cuts depend on the active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Measured with both rows shown; the checks below compare against this height.
    const int height = form->ControlBar1->height();
    form->ViewMenu1->trigger();
    EXPECT_TRUE(form->ActionMainMenuBar1->isHidden());
    form->ViewToolBar1->trigger();
    EXPECT_TRUE(form->ActionToolBar1->isHidden());
    // The menu bar and the tool bar each give up a row, so the control bar loses two row heights.
    // It gets them back when both are shown again.
    EXPECT_EQ(form->ControlBar1->height(), height - 2 * TControlBar::RowSize);
    // The short cuts stay while the menu bar is hidden.
    form->Memo1->setFocus();
    // The key goes to the form while its menu bar is hidden, so Ctrl+F must not depend on a
    // visible menu.
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    const QDialog* find = form->findChild<QDialog*>();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    form->ViewMenu1->trigger();
    form->ViewToolBar1->trigger();
    EXPECT_FALSE(form->ActionMainMenuBar1->isHidden());
    EXPECT_EQ(form->ControlBar1->height(), height);
}

TEST_F(WindowTest, HelpOpensThePageBesideTheExecutable) {
    Start();
    // Made before the action is triggered, so that it collects the file URL the help command
    // opens.
    UrlRecorder files(QStringLiteral("file"));
    form->HelpHelp1->trigger();
    ASSERT_EQ(files.Urls.size(), 1);
    EXPECT_EQ(files.Urls[0], QUrl::fromLocalFile(dir.filePath("Help.htm")));
}

TEST_F(WindowTest, FindAndFindFirstSelectOccurrences) {
    struct Case {
        const char* What;
        bool MatchCase, WholeWord, Up;
        int From;
        std::vector<int> Found; // selection starts of successive finds, on from the other end
    };
    // The text is 31 characters long and has "alpha" at 0, at 17 inside "alphabet" and at 26 in
    // capitals. Matching case drops 26, and whole words drop 17. Searching up starts at 31, the
    // end of the text. The last number of each found list is the find that wraps round, and -1
    // means that nothing is found.
    const Case cases[] = {
        {"alpha", false, false, false, 0, {0, 17, 26, 0}},
        {"alpha", true, false, false, 0, {0, 17, 0}},
        {"alpha", false, true, false, 0, {0, 26, 0}},
        {"alpha", false, false, true, 31, {26, 17, 0, 26}},
        {"omega", false, false, false, 0, {-1}},
    };
    Start();
    form->Memo1->Lines().SetLines(QStringLiteral("alpha beta gamma alphabet ALPHA"));
    TFindReplaceDialog* dialog = form->FindDialog();
    for (const Case& c : cases) {
        form->SearchFind1->trigger();
        dialog->FindText->setText(QString::fromLatin1(c.What));
        dialog->MatchCase->setChecked(c.MatchCase);
        dialog->WholeWord->setChecked(c.WholeWord);
        (c.Up ? dialog->Up : dialog->Down)->setChecked(true);
        // textCursor returns a copy, so the new position takes effect only with setTextCursor.
        // Setting the position also drops the selection left by the case before.
        QTextCursor caret = form->Memo1->textCursor();
        caret.setPosition(c.From);
        form->Memo1->setTextCursor(caret);
        for (int start : c.Found) {
            // The finds run on from one another: each starts at the selection the last one made,
            // so the order of the numbers in Found matters.
            const bool found = dialog->FindNext();
            EXPECT_EQ(found, start >= 0) << c.What << " " << start;
            if (found) {
                EXPECT_EQ(form->Memo1->textCursor().selectionStart(), start);
            }
        }
        // The first occurrence is at 0 whichever way the search was going, so the case that
        // searches up expects 0 too. For "omega" nothing is selected, and the caret is still at 0
        // where the case put it.
        EXPECT_EQ(dialog->FindFirst(), c.Found.front() >= 0);
        EXPECT_EQ(form->Memo1->textCursor().selectionStart(), 0);
    }
}

// Past the last occurrence Find Next goes on from the start, and the status bar says so; up, past
// the first from the end.
TEST_F(WindowTest, FindNextRepeatsTheLastFindAndGoesOnFromTheOtherEnd) {
    Start();
    form->Memo1->Lines().SetLines(QStringLiteral("x := 1; x := x + 1"));
    form->SearchFindNext1->trigger(); // nothing looked for yet: asks what to look for
    TFindReplaceDialog* dialog = form->FindDialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Mode(), TFindReplaceDialog::TMode::Find);
    dialog->FindText->setText(QStringLiteral("x"));
    // Opening the dialog must not decide where the search begins; from the start of the text the
    // first find is the x at 0.
    form->Memo1->moveCursor(QTextCursor::Start);
    const QString atEnd = "Reached the end of the text, continued from the start";
    const QString atStart = "Reached the start of the text, continued from the end";
    std::vector<std::pair<int, QString>> steps;
    // Clears the status bar before each find, so that a message about going on from the other end
    // cannot be recorded again for a later step. The dialog's own status text must match the
    // bar's.
    const auto findNext = [&] {
        form->StatusBar1->clearMessage();
        form->SearchFindNext1->trigger();
        steps.emplace_back(form->Memo1->textCursor().selectionStart(),
                           form->StatusBar1->currentMessage());
        EXPECT_EQ(dialog->Status->text(), steps.back().second);
    };
    // The x stands at 0, 8 and 13. Five finds down give 0, 8, 13, then 0 with the message, then 8.
    for (int i = 0; i < 5; ++i) findNext();
    dialog->Up->setChecked(true);
    // From the x at 8, the first find up reaches 0, and the second goes on from the end to 13 with
    // the other message.
    for (int i = 0; i < 2; ++i) findNext();
    EXPECT_EQ(steps, (std::vector<std::pair<int, QString>>{
                         {0, ""}, {8, ""}, {13, ""}, {0, atEnd}, {8, ""}, {0, ""}, {13, atStart}}));
    // A text that occurs nowhere gives its own message, not the one about going on from the other
    // end.
    dialog->FindText->setText(QStringLiteral("y"));
    form->SearchFindNext1->trigger();
    EXPECT_EQ(form->StatusBar1->currentMessage(), "Cannot find \"y\"");
}

TEST_F(WindowTest, ReplaceAndReplaceAllChangeTheEditorAndRecalculate) {
    Start();
    form->Memo1->Lines().SetLines(QStringLiteral("a := 2; b := a * a; b + a"));
    // b is 2 * 2 = 4, and 4 + 2 gives 6. With 3 in place of 2 it is 9 + 3 = 12.
    EXPECT_EQ(Result(), "6");
    form->SearchReplace1->trigger();
    TFindReplaceDialog* dialog = form->FindDialog();
    EXPECT_EQ(dialog->Mode(), TFindReplaceDialog::TMode::Replace);
    EXPECT_TRUE(dialog->ReplaceText->isVisible());
    dialog->FindText->setText(QStringLiteral("2"));
    dialog->ReplaceText->setText(QStringLiteral("3"));
    form->Memo1->moveCursor(QTextCursor::Start);
    EXPECT_TRUE(dialog->Replace());  // selects the first "2"
    // The return value tells whether another occurrence is selected, not whether the text changed:
    // this call replaces the 2 and still returns false.
    EXPECT_FALSE(dialog->Replace()); // replaces it; no other is left
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "a := 3; b := a * a; b + a");
    EXPECT_EQ(Result(), "12");
    dialog->FindText->setText(QStringLiteral("a"));
    dialog->ReplaceText->setText(QStringLiteral("side"));
    dialog->WholeWord->setChecked(true);
    // The four are the assignment to a, both factors and the last term. Renaming them all leaves
    // the result at 12.
    EXPECT_EQ(dialog->ReplaceAll(), 4);
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "side := 3; b := side * side; b + side");
    EXPECT_EQ(Result(), "12");
    // A single undo brings back all four names, so ReplaceAll has to make its changes as one undo
    // step.
    form->Memo1->undo();
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "a := 3; b := a * a; b + a");
}

TEST_F(WindowTest, CustomizeRearrangesAToolBar) {
    Start();
    QList<QAction*> commands;
    for (QAction* action : form->actions()) commands << action;
    // The dialog is not run; the test calls its methods directly, and the tool bars are expected
    // to change after each call with nothing to accept.
    TCustomizeDialog dialog({form->ActionToolBar1, form->ActionToolBar2}, commands);
    // Index 1 is the second bar in the list given to the dialog, ActionToolBar2.
    dialog.BarList->setCurrentIndex(1);
    // The search is recursive because the commands may lie below the top level of the tree.
    const QList<QTreeWidgetItem*> found = dialog.Commands->findItems(
        QStringLiteral("Reset view"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    dialog.Commands->setCurrentItem(found[0]);
    // Row 6 is GraphMax1, the last button, as the separator takes a row too. The new command goes
    // in after it.
    dialog.Buttons->setCurrentRow(6);
    dialog.AddCommand();
    EXPECT_EQ(Names(form->ActionToolBar2->actions()),
              (QStringList{"FileSaveAs2", "GraphPrint1", "-", "GraphMove1", "GraphScale1",
                           "GraphRotate1", "GraphMax1", "GraphReset1"}));
    // Acts on the button just added, so AddCommand must leave it as the current one. One place up
    // puts GraphReset1 before GraphMax1.
    dialog.MoveButton(-1);
    dialog.Buttons->setCurrentRow(0);
    // The separator goes in after row 0, which moves the old one from row 2 to row 3, the row
    // removed next.
    dialog.AddSeparator();
    dialog.Buttons->setCurrentRow(3);
    dialog.RemoveButton(); // the old separator
    EXPECT_EQ(Names(form->ActionToolBar2->actions()),
              (QStringList{"FileSaveAs2", "-", "GraphPrint1", "GraphMove1", "GraphScale1",
                           "GraphRotate1", "GraphReset1", "GraphMax1"}));
    // Changes to the chosen bar must not reach the other one.
    EXPECT_FALSE(form->ActionToolBar1->actions().contains(form->GraphReset1));
}

TEST_F(WindowTest, EditCommandsWorkOnTheFocusedEditControl) {
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Memo1->Lines().SetLines(QStringLiteral("1 + 2"));
    form->Memo1->setFocus();
    // With the focus in the editor but nothing selected there is nothing to cut.
    EXPECT_FALSE(form->EditCut1->isEnabled());
    form->EditSelectAll1->trigger();
    EXPECT_TRUE(form->EditCut1->isEnabled());
    form->EditDelete1->trigger();
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "");
    // Deleting through the action recalculates just as typing does, and an empty text gives this
    // message in place of a value.
    EXPECT_EQ(Result(), "Empty source code");
    form->EditUndo1->trigger();
    EXPECT_EQ(form->Memo1->Lines().AllLines(), "1 + 2");
    EXPECT_EQ(Result(), "3");
    // The editor keeps its own keys: Delete without a selection takes the next character.
    form->Memo1->moveCursor(QTextCursor::Start);
    QTest::keyClick(form->Memo1, Qt::Key_Delete);
    EXPECT_EQ(form->Memo1->Lines().AllLines(), " + 2");
    // Moving the focus makes the same actions work on the result bar: Select All now selects
    // there, which enables Copy.
    form->Edit1->setFocus();
    form->EditSelectAll1->trigger();
    EXPECT_TRUE(form->EditCopy1->isEnabled());
    EXPECT_FALSE(form->EditCut1->isEnabled()); // the result bar is read-only
}

// The edit actions and Save follow the control that the user is in and its state as they
// change, with no pass of the event loop in between.
TEST_F(WindowTest, EditActionsAndSaveFollowTheEditTargetAtOnce) {
    struct Case {
        const char* Step;
        // Each step acts on the state that the steps before it left, so the rows cannot be
        // reordered or run alone.
        std::function<void()> Make;
        bool Undo, Redo, Cut, Copy, Paste, SelectAll, Save;
    };
    Start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Undoing the only edit returns to the text as it started, so Save goes off again while Redo
    // comes on. The visits to the result bar and the output pane must leave the editor's undo
    // history alone: Redo is off there and on again once the editor has the focus.
    const std::vector<Case> cases = {
        {"start", [] {}, false, false, false, false, true, true, false},
        {"typed", [&] { form->Memo1->InsertLines(u"1 + 2"); }, true, false, false, false, true,
         true, true},
        {"selected", [&] { form->Memo1->selectAll(); }, true, false, true, true, true, true, true},
        {"undone", [&] { form->Memo1->undo(); }, false, true, false, false, true, true, false},
        {"result bar", [&] { form->Edit1->setFocus(); }, false, false, false, false, false, true,
         false},
        {"result bar selected", [&] { form->Edit1->selectAll(); }, false, false, false, true, false,
         true, false},
        {"output pane", [&] { form->Memo2->setFocus(); }, false, false, false, false, false, true,
         false},
        {"editor again", [&] { form->Memo1->setFocus(); }, false, true, false, false, true, true,
         false},
        {"redone", [&] { form->Memo1->redo(); }, true, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        // Nothing settles between the step and the checks, so the actions have to be up to date
        // when the step returns.
        c.Make();
        EXPECT_EQ(form->EditUndo1->isEnabled(), c.Undo) << c.Step;
        EXPECT_EQ(form->EditRedo1->isEnabled(), c.Redo) << c.Step;
        EXPECT_EQ(form->EditCut1->isEnabled(), c.Cut) << c.Step;
        // Delete has no column of its own; it is expected to be enabled exactly when Cut is.
        EXPECT_EQ(form->EditDelete1->isEnabled(), c.Cut) << c.Step;
        EXPECT_EQ(form->EditCopy1->isEnabled(), c.Copy) << c.Step;
        EXPECT_EQ(form->EditPaste1->isEnabled(), c.Paste) << c.Step;
        EXPECT_EQ(form->EditSelectAll1->isEnabled(), c.SelectAll) << c.Step;
        EXPECT_EQ(form->FileSave1->isEnabled(), c.Save) << c.Step;
    }
}

// However the menu bar was hidden, the keyboard and every bar's context menu bring it back.
TEST_F(WindowTest, AHiddenMenuBarCanBeShownAgain) {
    Start();
    form->ViewMenu1->trigger();
    ASSERT_TRUE(form->ActionMainMenuBar1->isHidden());
    // The short cut has to work from the form, since the menu that holds the command is hidden.
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(form->ActionMainMenuBar1->isHidden());

    for (QWidget* bar : {static_cast<QWidget*>(form->ActionToolBar1),
                         static_cast<QWidget*>(form->ActionToolBar2)}) {
        // The pass before, or the key above, has shown the menu bar, so this trigger hides it
        // again.
        form->ViewMenu1->trigger();
        ASSERT_TRUE(form->ActionMainMenuBar1->isHidden());
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                bar->mapToGlobal(QPoint(5, 5)));
        // sendEvent delivers the click before it returns, and the menu must be open by then. A
        // menu run in a loop of its own would hold the test here.
        QCoreApplication::sendEvent(bar, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << bar->objectName().toStdString();
        EXPECT_EQ(Names(menu->actions()),
                  (QStringList{"ViewMenu1", "ViewToolBar1", "-", "ViewList1", "ViewGraph1",
                               "ViewSliders1", "ViewOut1"}));
        // The first entry is ViewMenu1, the way back to the menu bar.
        menu->actions().constFirst()->trigger();
        // Triggering an action in code does not close its menu. Left open, it could be taken for
        // the next bar's menu.
        menu->close();
        EXPECT_FALSE(form->ActionMainMenuBar1->isHidden());
    }
}

// Many lines and a long one, which the pane holds in shared blocks and in pieces.
TEST_F(WindowTest, OutputPaneIsReadOnlyButCopyable) {
    Start();
    // Three times the piece length, so the line is too long for a single piece.
    const QString longLine(3 * TLineDocument::PieceLength, u'a');
    Insert("i := 0; While(i < 3000, (Out(i); i := i + 1)); Out(\"" + longLine + "\")");
    // Each number of the loop is followed by "; " and a line break, while the last output has the
    // line break alone.
    QString expected;
    for (int i = 0; i < 3000; ++i) expected += QString::number(i) + "; \n";
    expected += longLine + "\n";
    const QString output = Output();
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of lines.
    EXPECT_TRUE(output == expected);
    // 3000 numbers, the long line and the empty line after the last line break make 3002.
    EXPECT_EQ(form->Memo2->Lines().LineCount(), 3002);
    // Far fewer blocks than lines shows that the lines share blocks. A block for each line would
    // give thousands.
    EXPECT_LT(form->Memo2->textCursor().document()->blockCount(), 20);
    form->Memo2->setFocus();
    // Letters, Backspace and Return each try to change the pane; its text must still equal the
    // output taken before.
    QTest::keyClicks(form->Memo2, QStringLiteral("typed"));
    QTest::keyClick(form->Memo2, Qt::Key_Backspace);
    QTest::keyClick(form->Memo2, Qt::Key_Return);
    EXPECT_TRUE(form->Memo2->Lines().AllLines() == output);
    form->EditSelectAll1->trigger();
    EXPECT_FALSE(form->EditPaste1->isEnabled());
    EXPECT_FALSE(form->EditCut1->isEnabled());
    ASSERT_TRUE(form->EditCopy1->isEnabled());
    // The clipboard must hold the lines as they were put out, with no breaks added or lost where
    // blocks and pieces meet.
    form->EditCopy1->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text() == output);
}

// Where the desktop opens nothing, F1 shows the page in a window of our own.
TEST_F(WindowTest, HelpShowsInAWindowOfItsOwnWhereTheDesktopOpensNothing) {
    Start();
    WriteFile("Help.htm", "<html><body><h1>Formulas</h1></body></html>");
    // The pass where the desktop opens the page comes first, as it expects no visible browser; in
    // the other order the window from the failing pass could still be open.
    for (const bool desktopOpens : {true, false}) {
        QList<QUrl> asked;
        // Stands in for the desktop: it notes the URL asked for and answers whether it was opened.
        // The desktop must be asked once in both passes, also when it refuses.
        form->OpenUrl = [&](const QUrl& Url) {
            asked << Url;
            return desktopOpens;
        };
        QTest::keyClick(form.get(), Qt::Key_F1);
        EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(dir.filePath("Help.htm"))});
        const auto* browser = form->findChild<QTextBrowser*>();
        // No browser at all counts as not shown, so the first pass holds whether or not the window
        // has been made.
        EXPECT_EQ(browser && browser->isVisible(), !desktopOpens) << desktopOpens;
        if (browser) {
            EXPECT_EQ(browser->toPlainText(), "Formulas");
        }
    }
}

// The editor asks for "Courier New", which may be shown by a face of another name.
TEST_F(WindowTest, FontDialogStartsFromTheFontTheEditorShows) {
    Start();
    // QFontInfo tells which font is really in use, where the QFont holds the one asked for.
    const QFontInfo shown(form->Memo1->font());
    QString family;
    // Set up before the trigger, because the font dialog is modal and has to be answered while the
    // action is still running. If the dialog is of another kind, family stays empty and the
    // comparison below fails.
    AnswerNextModal([&](QWidget* Dialog) {
        if (auto* fonts = qobject_cast<QFontDialog*>(Dialog))
            family = QFontInfo(fonts->currentFont()).family();
        static_cast<QDialog*>(Dialog)->accept();
    });
    form->FontEdit1->trigger();
    EXPECT_EQ(family, shown.family());
    // Accepting the dialog with nothing changed must leave the editor with the same face and the
    // same fixed pitch.
    EXPECT_EQ(QFontInfo(form->Memo1->font()).family(), shown.family());
    EXPECT_EQ(QFontInfo(form->Memo1->font()).fixedPitch(), shown.fixedPitch());
}

} // namespace
