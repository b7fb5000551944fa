// Which edit control the main window's edit and search commands work on, and the signals of
// that control that the edit actions follow.
#include "edit_control.h"
#include "main_window.h"

#include <QApplication>

using edit_control::IsEdit;

// The menu bar takes the focus while its menus are opened from the keyboard; the edit actions
// then still work on the control that had it before.
QWidget* TForm1::EditTarget() const {
    QWidget* focused = QApplication::focusWidget();
    return focused && IsEdit(focused) && focused->window() == this ? focused : editTarget_.data();
}

void TForm1::RememberEditTarget(QWidget* Focused) {
    if (Focused && IsEdit(Focused) && Focused->window() == this && Focused != editTarget_)
        WatchEditTarget(Focused);
    UpdateEditActions();
}

// A line edit has no signal for its undo state; its text changes with it.
void TForm1::WatchEditTarget(QWidget* Target) {
    for (const QMetaObject::Connection& connection : editTargetWatch_) disconnect(connection);
    editTargetWatch_.clear();
    editTarget_ = Target;
    const auto update = [this] { UpdateEditActions(); };
    if (auto* line = qobject_cast<QLineEdit*>(Target))
        editTargetWatch_ = {connect(line, &QLineEdit::selectionChanged, this, update),
                            connect(line, &QLineEdit::textChanged, this, update)};
    else if (auto* text = qobject_cast<TLinesEdit*>(Target))
        editTargetWatch_ = {connect(text, &QPlainTextEdit::copyAvailable, this, update),
                            connect(text, &QPlainTextEdit::undoAvailable, this, update),
                            connect(text, &QPlainTextEdit::redoAvailable, this, update)};
}

// The output pane can be searched as well as the editor.
TLinesEdit* TForm1::SearchTarget() const {
    auto* target = qobject_cast<TLinesEdit*>(EditTarget());
    return target ? target : Memo1;
}
