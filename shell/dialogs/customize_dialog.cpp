/*
 * Lets the user rearrange tool bars, working directly on the live QToolBar objects, so each change
 * takes effect at once and closing the dialog has nothing to apply. The tree offers commands by
 * category, and the list mirrors the chosen bar. A row of the list serves as an index into the
 * bar's actions, so every edit ends in ShowButtons, which rebuilds the list and selects a row.
 */
#include "customize_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {
QString Caption(const QAction* Action) {
    return QString(Action->text()).remove('&');
}
} // namespace

TCustomizeDialog::TCustomizeDialog(const QList<QToolBar*>& Bars, const QList<QAction*>& Actions,
                                   QWidget* Parent)
    : QDialog(Parent), bars_(Bars) {
    setWindowTitle(tr("Customize"));
    CreateControls();
    for (QToolBar* bar : bars_) BarList->addItem(bar->windowTitle());
    FillCommands(Actions);
    // Connected only after the bars are added, since adding the first one already changes the
    // current index. The first fill is therefore called by hand.
    connect(BarList, &QComboBox::currentIndexChanged, this, [this] { ShowButtons(0); });
    ShowButtons(0);
}

void TCustomizeDialog::CreateControls() {
    BarList = new QComboBox(this);
    Commands = new QTreeWidget(this);
    Commands->setHeaderHidden(true);
    Buttons = new QListWidget(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Commands:"), this), 0, 0);
    grid->addWidget(Commands, 1, 0, 2, 1);
    grid->addWidget(BarList, 0, 2);
    grid->addWidget(Buttons, 1, 2, 2, 1);
    auto* column = new QVBoxLayout;
    const std::pair<QString, std::function<void()>> commands[] = {
        {tr("&Add >"), [this] { AddCommand(); }},
        {tr("&Separator"), [this] { AddSeparator(); }},
        {tr("< &Remove"), [this] { RemoveButton(); }},
        {tr("Move &Up"), [this] { MoveButton(-1); }},
        {tr("Move &Down"), [this] { MoveButton(1); }},
        {tr("&Close"), [this] { close(); }},
    };
    for (const auto& [caption, command] : commands) {
        auto* button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, command);
        column->addWidget(button);
    }
    column->addStretch();
    grid->addLayout(column, 1, 1);
}

void TCustomizeDialog::FillCommands(const QList<QAction*>& Actions) {
    QMap<QString, QTreeWidgetItem*> categories;
    for (QAction* action : Actions) {
        const QString category = action->property("category").toString();
        // A reference into the map: a new category starts as a null pointer, and the heading
        // assigned through it is found again by later actions.
        QTreeWidgetItem*& heading = categories[category];
        if (!heading) heading = new QTreeWidgetItem(Commands, {category});
        auto* item = new QTreeWidgetItem(heading, {Caption(action)});
        item->setIcon(0, action->icon());
        // Stored as QObject*, the type that ChosenCommand must ask for to get it back.
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(action)));
    }
    Commands->expandAll();
}

QToolBar* TCustomizeDialog::Bar() const {
    // Null when there are no bars, as the index is then -1 and value() gives a default for an
    // index out of range.
    return bars_.value(BarList->currentIndex());
}

QAction* TCustomizeDialog::ChosenCommand() const {
    const QTreeWidgetItem* item = Commands->currentItem();
    // Category headings carry no action, so choosing one gives null, just like choosing nothing.
    return item ? qobject_cast<QAction*>(item->data(0, Qt::UserRole).value<QObject*>()) : nullptr;
}

QAction* TCustomizeDialog::InsertionPoint() const {
    // The action after the selected row, or null behind the last one, which makes the bar append.
    // With no row selected the index is 0, the front. Callers must have checked Bar() first.
    return Bar()->actions().value(Buttons->currentRow() + 1);
}

void TCustomizeDialog::ShowButtons(int Current) {
    Buttons->clear();
    if (!Bar()) return;
    for (const QAction* action : Bar()->actions()) {
        auto* item = new QListWidgetItem(
            action->isSeparator() ? tr("- separator -") : Caption(action), Buttons);
        item->setIcon(action->icon());
    }
    // After the last of three buttons is removed, row 2 becomes row 1; on an empty bar the result
    // is -1, no selection.
    Buttons->setCurrentRow(std::min(Current, Buttons->count() - 1));
}

void TCustomizeDialog::AddCommand() {
    QAction* command = ChosenCommand();
    if (!Bar() || !command) return;
    // A command already on the bar moves; right in front of the insertion point it stays.
    if (QAction* before = InsertionPoint(); before != command) Bar()->insertAction(before, command);
    // The position is looked up afterwards because a move shifts the others: on A B C with C
    // selected, adding A gives B C A, with A in row 2, not 3.
    ShowButtons(int(Bar()->actions().indexOf(command)));
}

void TCustomizeDialog::AddSeparator() {
    if (!Bar()) return;
    QAction* separator = Bar()->insertSeparator(InsertionPoint());
    ShowButtons(int(Bar()->actions().indexOf(separator)));
}

void TCustomizeDialog::RemoveButton() {
    QAction* button = Bar() ? Bar()->actions().value(Buttons->currentRow()) : nullptr;
    if (!button) return;
    const int row = Buttons->currentRow();
    Bar()->removeAction(button);
    // Separators belong to their bar; actions belong to the window and stay.
    if (button->isSeparator() && button->parent() == Bar()) button->deleteLater();
    // The same row now holds the button that followed, so repeated removal works down the bar.
    ShowButtons(row);
}

void TCustomizeDialog::MoveButton(int Step) {
    if (!Bar()) return;
    QList<QAction*> buttons = Bar()->actions();
    const int from = Buttons->currentRow(), to = from + Step;
    if (from < 0 || to < 0 || to >= buttons.size()) return;
    // Taking the button out of this copy first makes index to name the action it must precede.
    // Moving A down in A B C leaves B C, so A goes before C; moving B down leaves A C, where index
    // 2 gives null and B is appended.
    QAction* button = buttons.takeAt(from);
    Bar()->removeAction(button);
    Bar()->insertAction(buttons.value(to), button);
    ShowButtons(to);
}
