// The edit controls of the main window, a line edit or a plain text edit, seen through one
// interface: the standard edit commands and the states that enable them.
#pragma once

#include "lines_edit.h"

#include <QLineEdit>

namespace edit_control {

inline bool IsEdit(const QWidget* Widget) {
    return qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const TLinesEdit*>(Widget);
}

/// Calls Do with Target as the edit control it is; nothing for another widget.
template <class Command> void OnEdit(QWidget* Target, Command&& Do) {
    if (auto* line = qobject_cast<QLineEdit*>(Target))
        Do(line);
    else if (auto* text = qobject_cast<TLinesEdit*>(Target))
        Do(text);
}

inline bool HasSelection(const QLineEdit* Edit) {
    return Edit->hasSelectedText();
}
inline bool HasSelection(const TLinesEdit* Edit) {
    return Edit->textCursor().hasSelection();
}
inline bool CanUndo(const QLineEdit* Edit) {
    return Edit->isUndoAvailable();
}
inline bool CanUndo(const TLinesEdit* Edit) {
    return Edit->IsUndoAvailable();
}
inline bool CanRedo(const QLineEdit* Edit) {
    return Edit->isRedoAvailable();
}
inline bool CanRedo(const TLinesEdit* Edit) {
    return Edit->IsRedoAvailable();
}

inline void DeleteSelection(QLineEdit* Edit) {
    if (Edit->hasSelectedText()) Edit->del();
}
inline void DeleteSelection(TLinesEdit* Edit) {
    Edit->textCursor().removeSelectedText();
}

} // namespace edit_control
