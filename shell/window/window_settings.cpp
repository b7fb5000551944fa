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
#include <QFont>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {
// Both saving and restoring go through these names. Changing one orphans the value already stored
// under the old name, and the window then starts as if that setting had not been saved.
const QString PlaceKey = QStringLiteral("window/place");
const QString MaximizedKey = QStringLiteral("window/maximized");
const QString SplitterKey = QStringLiteral("window/splitter");
const QString MenuBarKey = QStringLiteral("window/menuBar");
const QString ToolBarKey = QStringLiteral("window/toolBar");
const QString PagesKey = QStringLiteral("window/pages");
const QString PageKey = QStringLiteral("window/page");
const QString MainBarKey = QStringLiteral("toolBars/main");
const QString GraphBarKey = QStringLiteral("toolBars/graph");
const QString FontKey = QStringLiteral("editor/font");
const QString ModeKey = QStringLiteral("graph/mode");
const QString PopOutKey = QStringLiteral("graph/window");
const QString ImmediateKey = QStringLiteral("calculation/immediate");
const QString Separator = QStringLiteral("-");

// The pages by the number they have while the graph is docked.
std::array<QWidget*, 4> Sheets(const TForm1& Window) {
    // The index in this array is what PageKey stores, so a new order would make a number stored
    // earlier open another page.
    return {Window.TabSheet1, Window.TabSheet2, Window.TabSheet3, Window.TabSheet4};
}

std::array<QAction*, 3> GraphModes(const TForm1& Window) {
    // Stored by object name, not by index, so the order here is free.
    return {Window.GraphMove1, Window.GraphScale1, Window.GraphRotate1};
}

// The bar's buttons by their actions' names, "-" for a separator.
QStringList BarItems(const QToolBar& Bar) {
    QStringList items;
    for (const QAction* action : Bar.actions())
        items << (action->isSeparator() ? Separator : action->objectName());
    return items;
}

// Names of actions that this window no longer has are left out.
void FillBar(QToolBar& Bar, const QStringList& Items, const QList<QAction*>& Commands) {
    // An empty list leaves the bar empty, which is why RestoreBars calls this only for a bar whose
    // key is stored.
    Bar.clear();
    for (const QString& item : Items) {
        if (item == Separator) {
            Bar.addSeparator();
            continue;
        }
        // A name alone is not enough: the action must also carry a "category" property to get onto
        // a bar. The stored order decides the order on the bar, not that of Commands.
        for (QAction* command : Commands)
            if (command->objectName() == item && command->property("category").isValid())
                Bar.addAction(command);
    }
}

// setChecked() does not emit triggered(), so Execute is called directly once the new state is set.
// Without a stored value neither happens, and the toggle stays as the window made it.
void RestoreToggle(const QSettings& Settings, const QString& Key, QAction* Toggle,
                   void (TForm1::*Execute)(), TForm1& Window) {
    const QVariant value = Settings.value(Key);
    if (!value.isValid()) return;
    Toggle->setChecked(value.toBool());
    (Window.*Execute)();
}

// A missing or unreadable place becomes a null rectangle, which is not valid, and the window is
// left where it is. The place is set before the maximized flag, so that the window has a normal
// size to go back to.
void RestorePlace(const QSettings& Settings, TForm1& Window) {
    const QRect place = Settings.value(PlaceKey).toRect();
    if (place.isValid()) PlaceWindow(Window, place);
    if (Settings.value(MaximizedKey).toBool())
        Window.setWindowState(Window.windowState() | Qt::WindowMaximized);
}

void RestoreBars(const QSettings& Settings, TForm1& Window) {
    RestoreToggle(Settings, MenuBarKey, Window.ViewMenu1, &TForm1::ViewMenu1Execute, Window);
    RestoreToggle(Settings, ToolBarKey, Window.ViewToolBar1, &TForm1::ViewToolBar1Execute, Window);
    const std::pair<QToolBar*, QString> bars[] = {{Window.ActionToolBar1, MainBarKey},
                                                  {Window.ActionToolBar2, GraphBarKey}};
    // contains() tells a bar the user emptied, which is restored empty, from one that was not
    // stored, which keeps its buttons.
    for (const auto& [bar, key] : bars)
        if (Settings.contains(key))
            FillBar(*bar, Settings.value(key).toStringList(), Window.actions());
}

void RestorePages(const QSettings& Settings, TForm1& Window) {
    // With nothing stored, 2 selects TabSheet3. The range check drops numbers such as -1 or 4 that
    // would index outside the four sheets.
    const int page = Settings.value(PageKey, 2).toInt();
    if (page >= 0 && page < int(Sheets(Window).size()))
        Window.PageControl1->setCurrentWidget(Sheets(Window)[size_t(page)]);
    Window.PageControl1->setHidden(!Settings.value(PagesKey, true).toBool());
}

void RestoreModes(const QSettings& Settings, TForm1& Window) {
    QFont font;
    // The condition itself fills font; when the stored text does not parse, the editor keeps the
    // font it has.
    if (Settings.contains(FontKey) && font.fromString(Settings.value(FontKey).toString()))
        Window.Memo1->setFont(font);
    const QString mode = Settings.value(ModeKey).toString();
    // trigger() runs what is connected to the action, as a click does, where setChecked() would
    // change just the mark. A mode already checked is not triggered again.
    for (QAction* action : GraphModes(Window))
        if (action->objectName() == mode && !action->isChecked()) action->trigger();
    const QRect popOut = Settings.value(PopOutKey).toRect();
    if (popOut.isValid()) Window.Graph().PopOutPlace = popOut;
    Window.CheckBox1->setChecked(Settings.value(ImmediateKey, true).toBool());
}
} // namespace

void TForm1::SaveSettings() const {
    const auto settings = UserSettings();
    // A maximized or full-screen window has the screen's size, not its own. Skipping it leaves the
    // last normal place in the settings for the next start.
    if (!isMaximized() && !isFullScreen()) settings->setValue(PlaceKey, WindowPlace(*this));
    settings->setValue(MaximizedKey, isMaximized());
    settings->setValue(SplitterKey, Splitter1->saveState());
    settings->setValue(MenuBarKey, ViewMenu1->isChecked());
    settings->setValue(ToolBarKey, ViewToolBar1->isChecked());
    // isHidden() tells whether the pages themselves were hidden; isVisible() would also be false
    // when just the window around them is not shown.
    settings->setValue(PagesKey, !PageControl1->isHidden());
    const auto sheets = Sheets(*this);
    // The page is looked up in Sheets, so TabSheet3 is stored as 2 whatever its tab's current
    // index. A current widget outside the four leaves the stored number alone.
    const auto page = std::find(sheets.begin(), sheets.end(), PageControl1->currentWidget());
    if (page != sheets.end()) settings->setValue(PageKey, int(page - sheets.begin()));
    settings->setValue(MainBarKey, BarItems(*ActionToolBar1));
    settings->setValue(GraphBarKey, BarItems(*ActionToolBar2));
    settings->setValue(FontKey, Memo1->font().toString());
    for (const QAction* mode : GraphModes(*this))
        if (mode->isChecked()) settings->setValue(ModeKey, mode->objectName());
    // With no place to report, the one stored earlier is kept.
    if (const std::optional<QRect> popOut = graph_->CurrentPopOutPlace())
        settings->setValue(PopOutKey, *popOut);
    settings->setValue(ImmediateKey, CheckBox1->isChecked());
}

// Size and place come first, so the splitter and the bars are restored into a window that already
// has its size. restoreState() refuses an empty array, so a missing splitter entry changes
// nothing.
void TForm1::RestoreSettings() {
    const auto settings = UserSettings();
    RestorePlace(*settings, *this);
    Splitter1->restoreState(settings->value(SplitterKey).toByteArray());
    RestoreBars(*settings, *this);
    RestorePages(*settings, *this);
    UpdatePaneActions();
    RestoreModes(*settings, *this);
}
