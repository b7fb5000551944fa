// What the main window remembers between starts: its place and size, the bars shown and what the
// tool bars hold, the splitter, the page shown, the editor's font, the graph's drag mode, the
// pop-out graph's place and "Immediate calculating". Stored at a clean end and put back at the
// next start; what the settings do not hold, or hold in a form that no longer fits, stays as the
// window starts without them.
#include "graph_pane.h"
#include "main_window.h"
#include "user_folders.h"
#include "window_place.h"

#include <QAction>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <utility>

namespace {
const QString Separator = QStringLiteral("-");

// The bar's buttons by their actions' names, "-" for a separator.
QStringList BarItems(const QToolBar& Bar) {
    QStringList items;
    for (const QAction* action : Bar.actions())
        items << (action->isSeparator() ? Separator : action->objectName());
    return items;
}

// Names of actions that this window no longer has are left out.
void FillBar(QToolBar& Bar, const QStringList& Items, const QList<QAction*>& Commands) {
    Bar.clear();
    for (const QString& item : Items) {
        if (item == Separator) {
            Bar.addSeparator();
            continue;
        }
        for (QAction* command : Commands)
            if (command->objectName() == item && command->property("category").isValid())
                Bar.addAction(command);
    }
}

void RestoreFlag(const QSettings& Settings, const QString& Key, QAction* Toggle,
                 void (TForm1::*Execute)(), TForm1& Window) {
    const QVariant value = Settings.value(Key);
    if (!value.isValid()) return;
    Toggle->setChecked(value.toBool());
    (Window.*Execute)();
}
} // namespace

void TForm1::SaveSettings() const {
    const auto settings = UserSettings();
    if (!isMaximized() && !isFullScreen())
        settings->setValue(QStringLiteral("window/place"), WindowPlace(*this));
    settings->setValue(QStringLiteral("window/maximized"), isMaximized());
    settings->setValue(QStringLiteral("window/splitter"), Splitter1->saveState());
    settings->setValue(QStringLiteral("window/menuBar"), ViewMenu1->isChecked());
    settings->setValue(QStringLiteral("window/toolBar"), ViewToolBar1->isChecked());
    settings->setValue(QStringLiteral("window/pages"), !PageControl1->isHidden());
    const std::array<const QWidget*, 3> sheets{TabSheet1, TabSheet2, TabSheet3};
    const auto page = std::find(sheets.begin(), sheets.end(), PageControl1->currentWidget());
    if (page != sheets.end())
        settings->setValue(QStringLiteral("window/page"), int(page - sheets.begin()));
    settings->setValue(QStringLiteral("toolBars/main"), BarItems(*ActionToolBar1));
    settings->setValue(QStringLiteral("toolBars/graph"), BarItems(*ActionToolBar2));
    settings->setValue(QStringLiteral("editor/font"), Memo1->font().toString());
    for (const QAction* mode : {GraphMove1, GraphScale1, GraphRotate1})
        if (mode->isChecked()) settings->setValue(QStringLiteral("graph/mode"), mode->objectName());
    if (const std::optional<QRect> popOut = graph_->CurrentPopOutPlace())
        settings->setValue(QStringLiteral("graph/window"), *popOut);
    settings->setValue(QStringLiteral("calculation/immediate"), CheckBox1->isChecked());
}

void TForm1::RestoreSettings() {
    const auto settings = UserSettings();
    const QRect place = settings->value(QStringLiteral("window/place")).toRect();
    if (place.isValid()) PlaceWindow(*this, place);
    if (settings->value(QStringLiteral("window/maximized")).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    Splitter1->restoreState(settings->value(QStringLiteral("window/splitter")).toByteArray());
    RestoreFlag(*settings, QStringLiteral("window/menuBar"), ViewMenu1, &TForm1::ViewMenu1Execute,
                *this);
    RestoreFlag(*settings, QStringLiteral("window/toolBar"), ViewToolBar1,
                &TForm1::ViewToolBar1Execute, *this);
    const std::array<QWidget*, 3> sheets{TabSheet1, TabSheet2, TabSheet3};
    const int page = settings->value(QStringLiteral("window/page"), 2).toInt();
    if (page >= 0 && page < int(sheets.size())) PageControl1->setCurrentWidget(sheets[page]);
    PageControl1->setHidden(!settings->value(QStringLiteral("window/pages"), true).toBool());
    UpdatePaneActions();
    const std::pair<QToolBar*, QString> bars[] = {
        {ActionToolBar1, QStringLiteral("toolBars/main")},
        {ActionToolBar2, QStringLiteral("toolBars/graph")}};
    for (const auto& [bar, key] : bars)
        if (settings->contains(key)) FillBar(*bar, settings->value(key).toStringList(), actions());
    QFont font;
    const QString fontKey = QStringLiteral("editor/font");
    if (settings->contains(fontKey) && font.fromString(settings->value(fontKey).toString()))
        Memo1->setFont(font);
    const QString mode = settings->value(QStringLiteral("graph/mode")).toString();
    for (QAction* action : {GraphMove1, GraphScale1, GraphRotate1})
        if (action->objectName() == mode && !action->isChecked()) action->trigger();
    const QRect popOut = settings->value(QStringLiteral("graph/window")).toRect();
    if (popOut.isValid()) graph_->PopOutPlace = popOut;
    CheckBox1->setChecked(settings->value(QStringLiteral("calculation/immediate"), true).toBool());
}
