// Rearranges the tool bars' buttons: any action onto any bar, separators, order, removal. The
// window remembers the bars as they are at a clean end.
#pragma once

#include <QDialog>
#include <QList>

class QAction;
class QComboBox;
class QListWidget;
class QToolBar;
class QTreeWidget;

class TCustomizeDialog : public QDialog {
public:
    /// Actions are offered by their "category" property, in the order given.
    TCustomizeDialog(const QList<QToolBar*>& Bars, const QList<QAction*>& Actions,
                     QWidget* Parent = nullptr);

    QComboBox* BarList;
    QTreeWidget* Commands;
    QListWidget* Buttons;

    /// Puts the chosen command on the chosen bar after the chosen button, or at the end.
    void AddCommand();
    void AddSeparator();
    void RemoveButton();
    /// Moves the chosen button Step places along the bar.
    void MoveButton(int Step);

private:
    void CreateControls();
    void FillCommands(const QList<QAction*>& Actions);
    void ShowButtons(int Current);
    QToolBar* Bar() const;
    QAction* ChosenCommand() const;
    /// The button before which an addition goes: the one after the chosen button.
    QAction* InsertionPoint() const;

    QList<QToolBar*> bars_;
};
