// What the main window's actions do, and how they are updated while the application is idle.
#include "async_workbench.h"
#include "customize_dialog.h"
#include "find_replace_dialog.h"
#include "unit1.h"
#include "unit2.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace {
// The standard edit commands work on whichever edit control has the focus.
template <class Command> void OnFocusedEdit(Command&& Do) {
    QWidget* focused = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        Do(line);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(focused))
        Do(text);
}

bool HasSelection(const QLineEdit* Edit) {
    return Edit->hasSelectedText();
}
bool HasSelection(const QPlainTextEdit* Edit) {
    return Edit->textCursor().hasSelection();
}
bool CanUndo(const QLineEdit* Edit) {
    return Edit->isUndoAvailable();
}
bool CanUndo(const QPlainTextEdit* Edit) {
    return Edit->document()->isUndoAvailable();
}

void DeleteSelection(QLineEdit* Edit) {
    if (Edit->hasSelectedText()) Edit->del();
}
void DeleteSelection(QPlainTextEdit* Edit) {
    Edit->textCursor().removeSelectedText();
}
} // namespace

// The document commands, from New to printing, are in document_commands.cpp.

void TForm1::FileExit1Execute() {
    close();
}

void TForm1::EditUndo1Execute() {
    OnFocusedEdit([](auto* edit) { edit->undo(); });
}
void TForm1::EditCut1Execute() {
    OnFocusedEdit([](auto* edit) { edit->cut(); });
}
void TForm1::EditCopy1Execute() {
    OnFocusedEdit([](auto* edit) { edit->copy(); });
}
void TForm1::EditPaste1Execute() {
    OnFocusedEdit([](auto* edit) { edit->paste(); });
}
void TForm1::EditSelectAll1Execute() {
    OnFocusedEdit([](auto* edit) { edit->selectAll(); });
}
void TForm1::EditDelete1Execute() {
    OnFocusedEdit([](auto* edit) {
        if (!edit->isReadOnly()) DeleteSelection(edit);
    });
}

void TForm1::FontEdit1Execute() {
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, Memo1->font(), this);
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
QPlainTextEdit* TForm1::SearchTarget() const {
    auto* focused = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    return focused ? focused : Memo1;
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

// The page is not looked for: opening a missing one fails as the desktop decides.
void TForm1::HelpHelp1Execute() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(applicationDir_ + QStringLiteral("/Help.htm")));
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
    bool edit = false, selection = false, writable = false, undo = false;
    OnFocusedEdit([&](auto* focused) {
        edit = true;
        selection = HasSelection(focused);
        writable = !focused->isReadOnly();
        undo = writable && CanUndo(focused);
    });
    EditUndo1->setEnabled(undo);
    EditCut1->setEnabled(selection && writable);
    EditCopy1->setEnabled(selection);
    EditPaste1->setEnabled(writable);
    EditSelectAll1->setEnabled(edit);
    EditDelete1->setEnabled(selection && writable);
}
