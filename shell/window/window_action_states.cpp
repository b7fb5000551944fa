// The checked and enabled states of the main window's actions, each set when what it shows
// changes: the page control's page, the edit target's selection and undo state, the document's
// modified mark.
#include "document_session.h"
#include "edit_control.h"
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

using namespace edit_control;

// The page control is hidden and shown only by ShowPane, which updates the pane actions itself.
void TForm1::connectActionStates() {
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::UpdatePaneActions);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* Now) { RememberEditTarget(Now); });
    connect(document_, &TDocumentSession::ModifiedChanged, this, &TForm1::FileSave1Update);
    UpdatePaneActions();
    UpdateEditActions();
    FileSave1Update();
}

void TForm1::UpdatePaneActions() {
    const std::pair<QAction*, QWidget*> panes[] = {{ViewOut1, TabSheet1},
                                                   {ViewList1, TabSheet2},
                                                   {ViewGraph1, TabSheet3},
                                                   {ViewSliders1, TabSheet4}};
    for (const auto& [action, sheet] : panes)
        action->setChecked(!PageControl1->isHidden() && PageControl1->currentWidget() == sheet);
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

// Ctrl+S and the tool button do nothing on an unmodified document.
void TForm1::FileSave1Update() {
    FileSave1->setEnabled(document_->IsModified());
}
