// Moving around the main window from the keyboard: F6 and Shift+F6 take the focus from one area
// to the next (the editor, the result bar, the page shown, and the graph while it floats), and
// Ctrl+Tab and Ctrl+Shift+Tab turn the pages.
#include "main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

namespace {
bool TakesFocus(const QWidget* Widget) {
    return Widget->isVisible() && Widget->isEnabled() && (Widget->focusPolicy() & Qt::TabFocus);
}

// Area itself, or the first widget inside it that Tab would reach; none when nothing there takes
// the focus.
QWidget* FocusTarget(QWidget* Area) {
    if (TakesFocus(Area)) return Area;
    for (QWidget* w = Area->nextInFocusChain(); w != Area; w = w->nextInFocusChain())
        if (Area->isAncestorOf(w) && TakesFocus(w)) return w;
    return nullptr;
}

// Of Areas, the index of the one that holds Focused; Areas.size() when none does.
qsizetype AreaHolding(const QList<QWidget*>& Areas, const QWidget* Focused) {
    for (qsizetype i = 0; i < Areas.size(); ++i)
        if (Focused && (Areas[i] == Focused || Areas[i]->isAncestorOf(Focused))) return i;
    return Areas.size();
}
} // namespace

void TForm1::ViewNextPane1Execute() {
    FocusNextArea(false);
}
void TForm1::ViewPreviousPane1Execute() {
    FocusNextArea(true);
}
void TForm1::ViewNextPage1Execute() {
    ShowPage(1);
}
void TForm1::ViewPreviousPage1Execute() {
    ShowPage(-1);
}

// From outside every area, the first one forward and the last one back.
void TForm1::FocusNextArea(bool Backwards) {
    QList<QWidget*> areas{Memo1, Edit1, PageControl1->currentWidget()};
    if (TabSheet3->window() != this) areas.append(TabSheet3);
    areas.removeAll(nullptr);
    const qsizetype count = areas.size();
    const qsizetype from = AreaHolding(areas, QApplication::focusWidget());
    const qsizetype step = Backwards ? count - 1 : 1;
    qsizetype index = from == count ? (Backwards ? 0 : count - 1) : from;
    for (qsizetype tried = 0; tried < count; ++tried) {
        index = (index + step) % count;
        QWidget* target = FocusTarget(areas[index]);
        if (!target) continue;
        target->activateWindow();
        target->setFocus(Qt::ShortcutFocusReason);
        return;
    }
}

void TForm1::ShowPage(int Offset) {
    const int count = PageControl1->count();
    if (count > 0)
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + Offset + count) % count);
}
