// The standard edit commands, which work on the edit control that the user was in, and the
// editor's font.
#include "edit_control.h"
#include "main_window.h"

#include <QFontDialog>
#include <QFontInfo>

using edit_control::DeleteSelection;
using edit_control::OnEdit;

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
