// What the main window shows of where an error lies, what most likely caused it and of the values
// the last run left: the error's character marked in the editor, its line and column, the hint,
// and values under the pointer.
#include "code_editor.h"
#include "main_window.h"

#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolTip>

namespace {
QString LineAndColumn(const TLineColumn& Place) {
    return QStringLiteral("Line %1, column %2").arg(Place.Line).arg(Place.Column);
}

// An error just past a line's end, as a missing ")", marks the character before it.
QTextCursor MarkedCharacter(const TCodeEditor& Editor, const TLineColumn& Place) {
    QTextCursor cursor = Editor.CharacterCursor(Place.Line, Place.Column);
    if (!cursor.hasSelection() && Place.Column > 1)
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    return cursor;
}
} // namespace

void TForm1::Edit1DblClick() {
    Memo1->setFocus();
    const std::optional<TErrorPlace>& place = result_.ErrorPlace;
    if (!place) return; // no position: the caret stays where focusing left it
    if (place->InLibrary)
        StatusBar1->showMessage(QStringLiteral("The error lies in the standard library, line %1")
                                    .arg(place->Place.Line));
    else
        Memo1->SelectCharacter(place->Place.Line, place->Place.Column);
}

// While an engine error with a position stands, its character is underlined and the status bar
// says where it is.
void TForm1::ShowErrorPlace() {
    const std::optional<TErrorPlace>& place = result_.ErrorPlace;
    QList<QTextEdit::ExtraSelection> marks;
    if (place && !place->InLibrary) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = MarkedCharacter(*Memo1, place->Place);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(Qt::red);
        marks << mark;
    }
    Memo1->SetErrorMarks(marks);
    if (!place)
        ErrorPlaceLabel->clear();
    else if (place->InLibrary)
        ErrorPlaceLabel->setText(QStringLiteral("Standard library, ") +
                                 LineAndColumn(place->Place).toLower());
    else
        ErrorPlaceLabel->setText(LineAndColumn(place->Place));
}

// A hint longer than the bar shows in full as the label's tool tip.
void TForm1::ShowHint(const QString& Hint) {
    HintLabel->setText(Hint);
    HintLabel->setToolTip(Hint);
}

bool TForm1::ShowVariableToolTip(QHelpEvent* Event) {
    QTextCursor cursor = Memo1->cursorForPosition(Event->pos());
    cursor.select(QTextCursor::WordUnderCursor);
    const std::string word = cursor.selectedText().toStdString();
    for (const auto& [name, value] : result_.Variables) {
        if (name != word) continue;
        QToolTip::showText(Event->globalPos(),
                           QString::fromUtf8(name) + QStringLiteral(" = ") +
                               QString::fromUtf8(value),
                           Memo1->viewport());
        return true;
    }
    QToolTip::hideText();
    return true;
}
