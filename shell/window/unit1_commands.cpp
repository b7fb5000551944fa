// What the main window's actions do, and how they are updated while the application is idle.
#include "async_workbench.h"
#include "customize_dialog.h"
#include "find_replace_dialog.h"
#include "help_window.h"
#include "unit1.h"
#include "unit2.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace {
bool IsEdit(const QWidget* Widget) {
    return qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const TLinesEdit*>(Widget);
}

// The standard edit commands work on the edit control that the user was in.
template <class Command> void OnEdit(QWidget* Target, Command&& Do) {
    if (auto* line = qobject_cast<QLineEdit*>(Target))
        Do(line);
    else if (auto* text = qobject_cast<TLinesEdit*>(Target))
        Do(text);
}

bool HasSelection(const QLineEdit* Edit) {
    return Edit->hasSelectedText();
}
bool HasSelection(const TLinesEdit* Edit) {
    return Edit->textCursor().hasSelection();
}
bool CanUndo(const QLineEdit* Edit) {
    return Edit->isUndoAvailable();
}
bool CanUndo(const TLinesEdit* Edit) {
    return Edit->IsUndoAvailable();
}
bool CanRedo(const QLineEdit* Edit) {
    return Edit->isRedoAvailable();
}
bool CanRedo(const TLinesEdit* Edit) {
    return Edit->IsRedoAvailable();
}

void DeleteSelection(QLineEdit* Edit) {
    if (Edit->hasSelectedText()) Edit->del();
}
void DeleteSelection(TLinesEdit* Edit) {
    Edit->textCursor().removeSelectedText();
}
} // namespace

// The document commands, from New to printing, are in document_commands.cpp.

void TForm1::FileExit1Execute() {
    close();
}

// The menu bar takes the focus while its menus are opened from the keyboard; the edit actions
// then still work on the control that had it before.
QWidget* TForm1::EditTarget() const {
    QWidget* focused = QApplication::focusWidget();
    return focused && IsEdit(focused) && focused->window() == this ? focused : editTarget_.data();
}

void TForm1::RememberEditTarget(QWidget* Focused) {
    if (Focused && IsEdit(Focused) && Focused->window() == this) editTarget_ = Focused;
}

void TForm1::EditUndo1Execute() {
    OnEdit(EditTarget(), [](auto* edit) { edit->undo(); });
}
void TForm1::EditRedo1Execute() {
    OnEdit(EditTarget(), [](auto* edit) { edit->redo(); });
}
void TForm1::EditCut1Execute() {
    OnEdit(EditTarget(), [](auto* edit) { edit->cut(); });
}
void TForm1::EditCopy1Execute() {
    OnEdit(EditTarget(), [](auto* edit) { edit->copy(); });
}
void TForm1::EditPaste1Execute() {
    OnEdit(EditTarget(), [](auto* edit) { edit->paste(); });
}
void TForm1::EditSelectAll1Execute() {
    OnEdit(EditTarget(), [](auto* edit) { edit->selectAll(); });
}
void TForm1::EditDelete1Execute() {
    OnEdit(EditTarget(), [](auto* edit) {
        if (!edit->isReadOnly()) DeleteSelection(edit);
    });
}

// The dialog starts from the face the editor shows, which may stand in for the family it asked
// for: a family the dialog does not list would start it from its own default.
void TForm1::FontEdit1Execute() {
    QFont shown = Memo1->font();
    shown.setFamily(QFontInfo(shown).family());
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, shown, this);
    // There is no character set to force here: the chosen font is used as chosen.
    if (accepted) Memo1->setFont(font);
}

TFindReplaceDialog* TForm1::FindDialog() {
    if (!findDialog_) {
        findDialog_ = new TFindReplaceDialog(this);
        findDialog_->OnNotFound = [this](const QString& Message) {
            StatusBar1->showMessage(Message);
        };
    }
    return findDialog_;
}

// The output pane can be searched as well as the editor.
TLinesEdit* TForm1::SearchTarget() const {
    auto* target = qobject_cast<TLinesEdit*>(EditTarget());
    return target ? target : Memo1;
}

void TForm1::SearchFind1Execute() {
    FindDialog()->Open(TFindReplaceDialog::TMode::Find, SearchTarget());
}

void TForm1::SearchFindNext1Execute() {
    if (!FindDialog()->HasFindText()) return SearchFind1Execute();
    FindDialog()->Target = SearchTarget();
    FindDialog()->FindNext();
}

void TForm1::SearchReplace1Execute() {
    FindDialog()->Open(TFindReplaceDialog::TMode::Replace, SearchTarget());
}

void TForm1::SearchFindFirst1Execute() {
    FindDialog()->Open(TFindReplaceDialog::TMode::FindFirst, SearchTarget());
}

void TForm1::CustomizeActionBars1Execute() {
    QList<QAction*> commands;
    for (QAction* action : actions())
        if (action->property("category").isValid()) commands.append(action);
    auto* dialog = new TCustomizeDialog({ActionToolBar1, ActionToolBar2}, commands, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

QMenu* TForm1::createPopupMenu() {
    auto* menu = new QMenu(this);
    menu->addActions({ViewMenu1, ViewToolBar1});
    menu->addSeparator();
    menu->addActions({ViewList1, ViewGraph1, ViewOut1});
    return menu;
}

void TForm1::ShowBarMenu(QWidget* Bar, const QPoint& Position) {
    QMenu* menu = createPopupMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Bar->mapToGlobal(Position));
}

void TForm1::ViewMenu1Execute() {
    ActionMainMenuBar1->setVisible(ViewMenu1->isChecked());
}
void TForm1::ViewToolBar1Execute() {
    ActionToolBar1->setVisible(ViewToolBar1->isChecked());
}

// A pane action that became checked shows its page; one that became unchecked hides all pages.
void TForm1::ShowPane(QAction* Action, int Page) {
    PageControl1->setVisible(Action->isChecked());
    if (Action->isChecked()) PageControl1->setCurrentIndex(Page);
}

void TForm1::ViewOut1Execute() {
    ShowPane(ViewOut1, 0);
}
void TForm1::ViewList1Execute() {
    ShowPane(ViewList1, 1);
}
void TForm1::ViewGraph1Execute() {
    ShowPane(ViewGraph1, 2);
}

// Where no desktop handler opens the page, it shows in a window of our own.
void TForm1::HelpHelp1Execute() {
    const QUrl page = QUrl::fromLocalFile(applicationDir_ + QStringLiteral("/Help.htm"));
    if (OpenUrl(page)) return;
    if (!helpWindow_) helpWindow_ = NewHelpWindow(page, this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void TForm1::HelpAbout1Execute() {
    if (!Form2) Form2 = new TForm2(this);
    Form2->exec();
}

void TForm1::ApplicationIdle() {
    UpdatePaneAction(ViewOut1, 0);
    UpdatePaneAction(ViewList1, 1);
    UpdatePaneAction(ViewGraph1, 2);
    UpdateEditActions();
    FileSave1Update();
}

void TForm1::UpdatePaneAction(QAction* Action, int Page) {
    Action->setChecked(!PageControl1->isHidden() && PageControl1->currentIndex() == Page);
}

void TForm1::UpdateEditActions() {
    bool edit = false, selection = false, writable = false, undo = false, redo = false;
    OnEdit(EditTarget(), [&](auto* target) {
        edit = true;
        selection = HasSelection(target);
        writable = !target->isReadOnly();
        undo = writable && CanUndo(target);
        redo = writable && CanRedo(target);
    });
    EditUndo1->setEnabled(undo);
    EditRedo1->setEnabled(redo);
    EditCut1->setEnabled(selection && writable);
    EditCopy1->setEnabled(selection);
    EditPaste1->setEnabled(writable);
    EditSelectAll1->setEnabled(edit);
    EditDelete1->setEnabled(selection && writable);
}
