// What the main window's commands do, besides the edit commands and those that the document and
// the graph carry out.
#include "customize_dialog.h"
#include "find_replace_dialog.h"
#include "help_window.h"
#include "main_window.h"
#include "unit2.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

// The document and graph commands are handed on in window_forwarders.cpp.

void TForm1::FileExit1Execute() {
    close();
}

TFindReplaceDialog* TForm1::FindDialog() {
    if (!findDialog_) {
        findDialog_ = new TFindReplaceDialog(this);
        findDialog_->OnMessage = [this](const QString& Message) {
            StatusBar1->showMessage(Message);
        };
    }
    return findDialog_;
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
void TForm1::ShowPane(QAction* Action, QWidget* Sheet) {
    PageControl1->setVisible(Action->isChecked());
    if (Action->isChecked()) PageControl1->setCurrentWidget(Sheet);
    UpdatePaneActions();
}

void TForm1::ViewOut1Execute() {
    ShowPane(ViewOut1, TabSheet1);
}
void TForm1::ViewList1Execute() {
    ShowPane(ViewList1, TabSheet2);
}
void TForm1::ViewGraph1Execute() {
    ShowPane(ViewGraph1, TabSheet3);
}
void TForm1::ViewSliders1Execute() {
    ShowPane(ViewSliders1, TabSheet4);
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
