/*
 * Runs one dialog in three modes over a line editor. Open sets mode and target, and ShowMode fits
 * the captions and visible controls to the mode. The searches build their options with Flags, let
 * the target look, and hand the resulting cursor to SelectFound, which selects it or reports the
 * failure through Say. Target is a QPointer and turns null when the editor is destroyed, so the
 * searches and replacements test it first.
 */
#include "find_replace_dialog.h"

#include "line_document.h"
#include "lines_edit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

TFindReplaceDialog::TFindReplaceDialog(QWidget* Parent) : QDialog(Parent) {
    CreateControls();
    // The mode is read at the click, so one connection serves all modes.
    connect(FindButton, &QPushButton::clicked, this,
            [this] { mode_ == TMode::FindFirst ? FindFirst() : FindNext(); });
    connect(ReplaceButton, &QPushButton::clicked, this, &TFindReplaceDialog::Replace);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &TFindReplaceDialog::ReplaceAll);
}

void TFindReplaceDialog::CreateControls() {
    FindText = new QLineEdit(this);
    ReplaceText = new QLineEdit(this);
    WholeWord = new QCheckBox(tr("Match &whole word only"), this);
    MatchCase = new QCheckBox(tr("Match &case"), this);
    auto* direction = new QGroupBox(tr("Direction"), this);
    // Sharing the group box as parent makes the two buttons exclude each other.
    Up = new QRadioButton(tr("&Up"), direction);
    Down = new QRadioButton(tr("&Down"), direction);
    Down->setChecked(true);
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(Up);
    directions->addWidget(Down);
    direction_ = direction;
    FindButton = new QPushButton(this);
    FindButton->setDefault(true);
    ReplaceButton = new QPushButton(tr("&Replace"), this);
    ReplaceAllButton = new QPushButton(tr("Replace &All"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    // Closing hides the dialog without destroying it, so texts and options are kept for the next
    // search.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    Status = new QLabel(this);
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(FindText);
    replaceLabel_ = new QLabel(tr("Re&place with:"), this);
    replaceLabel_->setBuddy(ReplaceText);

    auto* grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(FindText, 0, 1);
    grid->addWidget(replaceLabel_, 1, 0);
    grid->addWidget(ReplaceText, 1, 1);
    grid->addWidget(WholeWord, 2, 0, 1, 2);
    grid->addWidget(MatchCase, 3, 0, 1, 2);
    grid->addWidget(direction, 4, 0, 1, 2);
    grid->addWidget(Status, 5, 0, 1, 3);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {FindButton, ReplaceButton, ReplaceAllButton, cancel})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);
}

void TFindReplaceDialog::Open(TMode Mode, TLinesEdit* Target) {
    mode_ = Mode;
    this->Target = Target;
    ShowMode();
    show();
    raise();
    activateWindow();
    FindText->setFocus();
    FindText->selectAll();
}

void TFindReplaceDialog::ShowMode() {
    const bool replace = mode_ == TMode::Replace;
    setWindowTitle(replace                     ? tr("Replace")
                   : mode_ == TMode::FindFirst ? tr("Find First")
                                               : tr("Find"));
    FindButton->setText(mode_ == TMode::FindFirst ? tr("Find &First") : tr("&Find Next"));
    for (QWidget* part : std::initializer_list<QWidget*>{replaceLabel_, ReplaceText, ReplaceButton,
                                                         ReplaceAllButton})
        part->setVisible(replace);
    direction_->setVisible(!replace);
    Status->clear();
}

bool TFindReplaceDialog::HasFindText() const {
    return !FindText->text().isEmpty();
}

QTextDocument::FindFlags TFindReplaceDialog::Flags() const {
    QTextDocument::FindFlags flags;
    if (MatchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    if (WholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
    // Replace mode hides the direction but leaves Up as it was, so a choice made in Find is
    // ignored here.
    if (Up->isChecked() && mode_ != TMode::Replace) flags |= QTextDocument::FindBackward;
    return flags;
}

void TFindReplaceDialog::Say(const QString& Message) {
    Status->setText(Message);
    // An empty message wipes an old one from the dialog but is not passed on.
    if (OnMessage && !Message.isEmpty()) OnMessage(Message);
}

bool TFindReplaceDialog::SelectFound(const QTextCursor& Found, const QString& Message) {
    // A null cursor means not found; the editor's selection then stays as it is.
    if (Found.isNull()) {
        Say(tr("Cannot find \"%1\"").arg(FindText->text()));
        return false;
    }
    Say(Message);
    Target->setTextCursor(Found);
    Target->ensureCursorVisible();
    return true;
}

// Beyond the last occurrence (the first, searching up) the search goes on from the other end.
bool TFindReplaceDialog::FindNext() {
    if (!Target || !HasFindText()) return false;
    const QTextCursor found = Target->Find(FindText->text(), Target->textCursor(), Flags());
    if (!found.isNull()) return SelectFound(found);
    const bool up = Flags().testFlag(QTextDocument::FindBackward);
    QTextCursor otherEnd = Target->textCursor();
    // The second search starts at the very end or start, so a sole occurrence that is already
    // selected is found again. The message about going on is shown when this search succeeds;
    // otherwise SelectFound says that there is none.
    otherEnd.movePosition(up ? QTextCursor::End : QTextCursor::Start);
    return SelectFound(Target->Find(FindText->text(), otherEnd, Flags()),
                       up ? tr("Reached the start of the text, continued from the end")
                          : tr("Reached the end of the text, continued from the start"));
}

bool TFindReplaceDialog::FindFirst() {
    if (!Target || !HasFindText()) return false;
    QTextCursor start = Target->textCursor();
    // A copy of the cursor is moved, so the editor's own caret stays put if nothing is found. A
    // backward search from position 0 would find nothing, so that flag is masked off below.
    start.setPosition(0);
    return SelectFound(
        Target->Find(FindText->text(), start, Flags() & ~QTextDocument::FindBackward));
}

bool TFindReplaceDialog::SelectionIsFindText() const {
    const Qt::CaseSensitivity sensitivity =
        MatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Callers must have tested Target. With MatchCase off, a selected "Total" counts as "total".
    return Target->textCursor().hasSelection() &&
           Target->SelectedLines().compare(FindText->text(), sensitivity) == 0;
}

bool TFindReplaceDialog::Replace() {
    if (!Target || !HasFindText()) return false;
    // When the selection is something else, this press just finds an occurrence, and the next one
    // replaces it and moves on. The result tells whether another was found, not whether one was
    // replaced.
    if (SelectionIsFindText()) Target->InsertLines(ReplaceText->text());
    return FindNext();
}

int TFindReplaceDialog::ReplaceAll() {
    if (!Target || !HasFindText()) return 0;
    // One edit block: one undo step, and one change of the text for the cycle.
    QTextCursor at = Target->textCursor();
    at.setPosition(0);
    at.beginEditBlock();
    int count = 0;
    // Each search goes on from the cursor of the last insertion and does not wrap, so the loop
    // ends when nothing follows. Flags searches forward in Replace mode, as a start at 0 needs.
    for (QTextCursor found = Target->Find(FindText->text(), at, Flags()); !found.isNull();
         found = Target->Find(FindText->text(), found, Flags())) {
        Target->Lines().InsertLines(found, ReplaceText->text());
        ++count;
    }
    at.endEditBlock();
    return count;
}
