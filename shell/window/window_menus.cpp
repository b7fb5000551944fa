// The main window's menus and tool bars, built from tables of its actions: an item that names
// no action of the window does not compile.
#include "main_window.h"
#include "menu_caption_item.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <vector>

namespace {
/// A menu or tool bar item: one of the window's actions, under a caption of the menu's own
/// where Caption is set; no action stands for a separator.
struct TItem {
    // A pointer to a member names a field of the window rather than an action, so the tables can
    // be built before any window exists. The field is read only when a menu or bar is filled,
    // through Window.*item.Action.
    QAction* TForm1::*Action = nullptr;
    // Null puts the action itself in the menu under its own text. Only menus look at this;
    // FillToolBar ignores it.
    const char* Caption = nullptr;
};
// Both members are null, and the null Action is what the fill functions test for.
constexpr TItem Separator{};

struct TMenuRow {
    const char* Caption;
    std::vector<TItem> Items;
};

// Menus and their items appear in the order of the rows. The ampersand marks the access key: in
// the Graph menu "&Move" takes M, so "M&aximize" uses A.
const std::vector<TMenuRow> MenuRows = {
    {"&File",
     {{&TForm1::FileNew1},
      {&TForm1::FileOpen1},
      {&TForm1::FileRecent1},
      {&TForm1::FileExamples1},
      {&TForm1::FileSave1},
      {&TForm1::FileSaveAs1},
      Separator,
      {&TForm1::FilePrintSetup1, "&Print"},
      {&TForm1::FilePageSetup1},
      Separator,
      {&TForm1::FileInclude1, "&Include"},
      Separator,
      {&TForm1::FileExit1}}},
    {"&Edit",
     {{&TForm1::EditUndo1},
      {&TForm1::EditRedo1},
      Separator,
      {&TForm1::EditCut1},
      {&TForm1::EditCopy1},
      {&TForm1::EditPaste1},
      {&TForm1::EditSelectAll1},
      {&TForm1::EditDelete1},
      Separator,
      {&TForm1::FontEdit1}}},
    {"&View",
     {{&TForm1::ViewMenu1, "&Menu"},
      {&TForm1::ViewToolBar1, "&ToolBar"},
      Separator,
      {&TForm1::ViewList1, "&Variable List"},
      {&TForm1::ViewGraph1, "&Graph"},
      {&TForm1::ViewSliders1, "&Sliders"},
      {&TForm1::ViewOut1, "&Output list"},
      Separator,
      {&TForm1::ViewNextPane1},
      {&TForm1::ViewPreviousPane1},
      {&TForm1::ViewNextPage1},
      {&TForm1::ViewPreviousPage1}}},
    {"&Search",
     {{&TForm1::SearchFind1},
      {&TForm1::SearchFindNext1},
      {&TForm1::SearchReplace1},
      {&TForm1::SearchFindFirst1}}},
    {"&Tools",
     {{&TForm1::ToolsCalculate1},
      {&TForm1::ToolsStop1},
      Separator,
      {&TForm1::CustomizeActionBars1}}},
    {"&Graph",
     {{&TForm1::FileSaveAs2},
      {&TForm1::GraphCopy1},
      {&TForm1::GraphPrint1, "&Print..."},
      Separator,
      {&TForm1::GraphMove1, "&Move"},
      {&TForm1::GraphScale1, "S&cale"},
      {&TForm1::GraphRotate1, "&Rotate"},
      {&TForm1::GraphMax1, "M&aximize"},
      Separator,
      {&TForm1::GraphReset1}}},
    {"&Help", {{&TForm1::HelpHelp1}, Separator, {&TForm1::HelpAbout1, "&About..."}}},
};

const std::vector<TItem> ToolBarItems = {{&TForm1::FileNew1},   {&TForm1::FileOpen1},
                                         {&TForm1::FileSave1},  Separator,
                                         {&TForm1::EditCut1},   {&TForm1::EditCopy1},
                                         {&TForm1::EditPaste1}, Separator,
                                         {&TForm1::EditUndo1},  Separator,
                                         {&TForm1::ToolsStop1}};
const std::vector<TItem> GraphToolBarItems = {
    {&TForm1::FileSaveAs2}, {&TForm1::GraphPrint1},  Separator,           {&TForm1::GraphMove1},
    {&TForm1::GraphScale1}, {&TForm1::GraphRotate1}, {&TForm1::GraphMax1}};

// The window's actions must already be created, since their pointers are read here.
void FillToolBar(QToolBar* Bar, const std::vector<TItem>& Items, TForm1& Window) {
    for (const TItem& item : Items) {
        if (!item.Action)
            Bar->addSeparator();
        else
            Bar->addAction(Window.*item.Action);
    }
}

// An item that shows the action under its own caption; the graph modes' items check like the
// modes themselves, one at a time.
QAction* CaptionedItem(QAction* Action, const char* Caption, QMenu* Menu, QActionGroup* ModeItems) {
    QAction* item = MenuCaptionItem(Action, QString::fromUtf8(Caption), Menu);
    // The caption's item is an action apart from the one it shows, so it needs a group of its own
    // to be exclusive. Whatever group the original is in, its item lands in this one; captioned
    // actions from a second group would exclude the modes' items too.
    if (Action->actionGroup()) ModeItems->addAction(item);
    return item;
}

// Three cases: {} gives a separator, {&TForm1::FileNew1} adds the shared action itself, and
// {&TForm1::FilePrintSetup1, "&Print"} goes through CaptionedItem.
void FillMenu(QMenu* Menu, const std::vector<TItem>& Items, TForm1& Window,
              QActionGroup* ModeItems) {
    for (const TItem& item : Items) {
        if (!item.Action)
            Menu->addSeparator();
        else if (!item.Caption)
            Menu->addAction(Window.*item.Action);
        else
            Menu->addAction(CaptionedItem(Window.*item.Action, item.Caption, Menu, ModeItems));
    }
}
} // namespace

// Runs after createControls, which makes the three bars filled here. A second call would append
// every menu and button again.
void TForm1::createMenus() {
    auto* modeItems = new QActionGroup(this);
    for (const auto& [caption, items] : MenuRows)
        FillMenu(ActionMainMenuBar1->addMenu(QString::fromLatin1(caption)), items, *this,
                 modeItems);
    FillToolBar(ActionToolBar1, ToolBarItems, *this);
    FillToolBar(ActionToolBar2, GraphToolBarItems, *this);
}

// The view toggles, offered by every bar's context menu.
QMenu* TForm1::createPopupMenu() {
    // Each call makes a new menu, which the caller must dispose of. Deleting it leaves the actions
    // alone, as the menu does not own them.
    auto* menu = new QMenu(this);
    menu->addActions({ViewMenu1, ViewToolBar1});
    menu->addSeparator();
    menu->addActions({ViewList1, ViewGraph1, ViewSliders1, ViewOut1});
    return menu;
}

void TForm1::ShowBarMenu(QWidget* Bar, const QPoint& Position) {
    QMenu* menu = createPopupMenu();
    // Without this, every right click would leave another menu behind as a child of the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup returns at once while the menu is still open, so the menu has to live on the heap.
    // Position is in the bar's own coordinates and popup wants those of the screen.
    menu->popup(Bar->mapToGlobal(Position));
}
