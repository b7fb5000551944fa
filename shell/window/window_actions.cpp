// The main window's actions: captions, short cuts, images, hints and handlers.
#include "document_session.h"
#include "examples_menu.h"
#include "image_list.h"
#include "main_window.h"
#include "recent_files.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
// Plain actions cannot be checked. Toggle and Checked ones can, and differ only in their state at
// start: a Toggle starts unchecked, a Checked one checked.
enum class TKind { Plain, Toggle, Checked };

// One action as plain data. The table's rows are filled in by position, so a member added or moved
// here has to be added or moved in each row too.
struct TActionRow {
    // A pointer to a member, not to an action: the table exists without a window, and
    // createActions applies it to the window being built.
    QAction* TForm1::*Field;
    const char* Name;
    // Kept as the action's "category" property; CustomizeActionBars1Execute offers just the
    // window's actions that have one.
    const char* Category;
    const char* Caption;
    // Empty for none, but never null, because NewAction reads its first character.
    const char* ShortCut;
    // Rows may share an image: FileSave1 and FileSaveAs2 both use 8.
    int Image; // -1: none
    TKind Kind;
    // Takes no argument, so the checked flag that triggered() carries is dropped; a handler that
    // needs the state asks its action, as ViewMenu1Execute does.
    void (TForm1::*Execute)();
    // Either "tool tip|status text" or one text for both; see SetHint.
    const char* Hint;
};

// Gives a row its first two values from one word, so the member and its object name cannot differ:
// ACTION(FileNew1) becomes &TForm1::FileNew1, "FileNew1".
#define ACTION(name) &TForm1::name, #name
// EXECUTE(FileNew1) becomes &TForm1::FileNew1Execute, so a row whose handler is not declared does
// not compile.
#define EXECUTE(name) &TForm1::name##Execute

// A new action needs a row here and a field and an Execute method in TForm1. Its short cut must
// not be in another row: Qt finds a key sequence held by two enabled actions of one window
// ambiguous and triggers neither. The row order is also the order in which the actions are added
// to the window.
const TActionRow ActionRows[] = {
    {ACTION(FileNew1), "File", "&New", "Ctrl+N", 6, TKind::Plain, EXECUTE(FileNew1),
     "New|Create a new file"},
    {ACTION(FileOpen1), "File", "&Open...", "Ctrl+O", 7, TKind::Plain, EXECUTE(FileOpen1),
     "Open|Opens an existing file"},
    {ACTION(FileSave1), "File", "&Save", "Ctrl+S", 8, TKind::Plain, EXECUTE(FileSave1),
     "Save|Save current file"},
    {ACTION(FileSaveAs1), "File", "Save &As...", "", -1, TKind::Plain, EXECUTE(FileSaveAs1),
     "Save As|Saves the active file with a new name"},
    {ACTION(FilePrintSetup1), "File", "Print", "Ctrl+P", -1, TKind::Plain, EXECUTE(FilePrintSetup1),
     "Print Setup"},
    {ACTION(FilePageSetup1), "File", "Page Set&up...", "", -1, TKind::Plain,
     EXECUTE(FilePageSetup1), ""},
    {ACTION(FileInclude1), "File", "Include", "Ctrl+I", -1, TKind::Plain, EXECUTE(FileInclude1),
     "Include|Include in project exists unit"},
    {ACTION(FileExit1), "File", "E&xit", "", 43, TKind::Plain, EXECUTE(FileExit1),
     "Exit|Quits the application"},
    {ACTION(EditUndo1), "Edit", "&Undo", "Ctrl+Z", 3, TKind::Plain, EXECUTE(EditUndo1),
     "Undo|Reverts the last action"},
    {ACTION(EditRedo1), "Edit", "&Redo", "Ctrl+Shift+Z", -1, TKind::Plain, EXECUTE(EditRedo1),
     "Redo|Repeats the last action undone"},
    {ACTION(EditCut1), "Edit", "Cu&t", "Ctrl+X", 0, TKind::Plain, EXECUTE(EditCut1),
     "Cut|Cuts the selection and puts it on the Clipboard"},
    {ACTION(EditCopy1), "Edit", "&Copy", "Ctrl+C", 1, TKind::Plain, EXECUTE(EditCopy1),
     "Copy|Copies the selection and puts it on the Clipboard"},
    {ACTION(EditPaste1), "Edit", "&Paste", "Ctrl+V", 2, TKind::Plain, EXECUTE(EditPaste1),
     "Paste|Inserts Clipboard contents"},
    {ACTION(EditSelectAll1), "Edit", "Select &All", "Ctrl+A", -1, TKind::Plain,
     EXECUTE(EditSelectAll1), "Select All|Selects the entire document"},
    {ACTION(EditDelete1), "Edit", "&Delete", "Del", 5, TKind::Plain, EXECUTE(EditDelete1),
     "Delete|Erases the selection"},
    {ACTION(FontEdit1), "Edit", "Select &Font...", "", -1, TKind::Plain, EXECUTE(FontEdit1),
     "Font Select"},
    {ACTION(SearchFind1), "Search", "&Find...", "Ctrl+F", 54, TKind::Plain, EXECUTE(SearchFind1),
     "Find|Finds the specified text"},
    {ACTION(SearchFindNext1), "Search", "Find &Next", "F3", 55, TKind::Plain,
     EXECUTE(SearchFindNext1), "Find Next|Repeats the last find"},
    {ACTION(SearchReplace1), "Search", "&Replace", "", 56, TKind::Plain, EXECUTE(SearchReplace1),
     "Replace|Replaces specific text with different text"},
    {ACTION(SearchFindFirst1), "Search", "F&ind First", "", -1, TKind::Plain,
     EXECUTE(SearchFindFirst1), "Find First|Finds the first occurance of specified text"},
    {ACTION(ToolsCalculate1), "Tools", "C&alculate", "F9", -1, TKind::Plain,
     EXECUTE(ToolsCalculate1), "Calculate|Calculates the program again"},
    {ACTION(ToolsStop1), "Tools", "&Stop calculation", "", ImageStop, TKind::Plain,
     EXECUTE(ToolsStop1), "Stop calculation|Stops the calculation under way (Esc in the editor)"},
    {ACTION(CustomizeActionBars1), "Tools", "&Customize", "", -1, TKind::Plain,
     EXECUTE(CustomizeActionBars1), ""},
    {ACTION(ViewMenu1), "View", "Menu", "Ctrl+M", -1, TKind::Checked, EXECUTE(ViewMenu1), ""},
    {ACTION(ViewToolBar1), "View", "ToolBar", "", -1, TKind::Checked, EXECUTE(ViewToolBar1), ""},
    {ACTION(ViewList1), "View", "Variable List", "", -1, TKind::Toggle, EXECUTE(ViewList1), ""},
    {ACTION(ViewGraph1), "View", "Graph", "", -1, TKind::Toggle, EXECUTE(ViewGraph1), ""},
    {ACTION(ViewSliders1), "View", "Sliders", "", -1, TKind::Toggle, EXECUTE(ViewSliders1), ""},
    {ACTION(ViewOut1), "View", "Output list", "", -1, TKind::Toggle, EXECUTE(ViewOut1), ""},
    {ACTION(ViewNextPane1), "View", "Next pa&ne", "F6", -1, TKind::Plain, EXECUTE(ViewNextPane1),
     "Next pane|Moves the focus to the result bar, the page shown or the editor"},
    {ACTION(ViewPreviousPane1), "View", "Pre&vious pane", "Shift+F6", -1, TKind::Plain,
     EXECUTE(ViewPreviousPane1), "Previous pane|Moves the focus back"},
    {ACTION(ViewNextPage1), "View", "Ne&xt page", "Ctrl+Tab", -1, TKind::Plain,
     EXECUTE(ViewNextPage1), "Next page|Shows the next page of output, variables and graph"},
    {ACTION(ViewPreviousPage1), "View", "Previous pa&ge", "Ctrl+Shift+Tab", -1, TKind::Plain,
     EXECUTE(ViewPreviousPage1), "Previous page|Shows the page before"},
    {ACTION(GraphMove1), "Graph", "Move", "", 59, TKind::Checked, EXECUTE(GraphMove1), "Moving"},
    {ACTION(GraphScale1), "Graph", "Scale", "", 58, TKind::Toggle, EXECUTE(GraphScale1), "Scaling"},
    {ACTION(GraphRotate1), "Graph", "Rotate", "", 57, TKind::Toggle, EXECUTE(GraphRotate1),
     "Rotating"},
    {ACTION(GraphMax1), "Graph", "Maximize", "", ImageMaximize, TKind::Plain, EXECUTE(GraphMax1),
     "Maximize window"},
    {ACTION(GraphReset1), "Graph", "Reset &view", "", -1, TKind::Plain, EXECUTE(GraphReset1),
     "Reset view|Returns to the view at start"},
    {ACTION(FileSaveAs2), "Graph", "&Save", "", 8, TKind::Plain, EXECUTE(FileSaveAs2),
     "Save Graph|Saves the active file with a new name"},
    {ACTION(GraphCopy1), "Graph", "Co&py picture", "", 1, TKind::Plain, EXECUTE(GraphCopy1),
     "Copy picture|Copies the picture and puts it on the Clipboard"},
    {ACTION(GraphPrint1), "Graph", "Print", "", 14, TKind::Plain, EXECUTE(GraphPrint1),
     "Print Setup"},
    {ACTION(HelpHelp1), "Help", "Help", "F1", -1, TKind::Plain, EXECUTE(HelpHelp1), ""},
    {ACTION(HelpAbout1), "Help", "About...", "", -1, TKind::Plain, EXECUTE(HelpAbout1), ""},
};

#undef ACTION
#undef EXECUTE

// The tool tip is the hint's text before "|", the status bar's text the text after it.
void SetHint(QAction* Action, const QString& Hint) {
    // Without a hint the action keeps Qt's default tool tip, which is made from its caption, and
    // has no status text.
    if (Hint.isEmpty()) return;
    // In "New|Create a new file" the bar is at 3: left(3) gives "New" and mid(4) "Create a new
    // file". "Moving" has no bar, so indexOf gives -1 and both texts are "Moving".
    const qsizetype bar = Hint.indexOf('|');
    Action->setToolTip(bar < 0 ? Hint : Hint.left(bar));
    Action->setStatusTip(bar < 0 ? Hint : Hint.mid(bar + 1));
}

// Builds the action from its row alone. Parent owns it; storing it in its field, connecting it and
// adding it to the window are left to createActions.
QAction* NewAction(const TActionRow& Row, QObject* Parent) {
    auto* action = new QAction(QString::fromUtf8(Row.Caption), Parent);
    action->setObjectName(QString::fromLatin1(Row.Name));
    action->setProperty("category", QString::fromLatin1(Row.Category));
    // Set for every action, so -1 here also means no image.
    action->setProperty("imageIndex", Row.Image);
    if (*Row.ShortCut) action->setShortcut(QKeySequence(QString::fromLatin1(Row.ShortCut)));
    if (Row.Image >= 0) action->setIcon(ImageListIcon(Row.Image));
    SetHint(action, QString::fromUtf8(Row.Hint));
    // Checkable comes first, as a check mark counts only on a checkable action. setChecked emits
    // toggled() but not triggered(), so setting a state, here or in UpdatePaneActions, does not
    // run the handler.
    action->setCheckable(Row.Kind != TKind::Plain);
    action->setChecked(Row.Kind == TKind::Checked);
    return action;
}

} // namespace

// Fills the action fields of the window. applicationDir_ must be set before this runs, since the
// path of the examples is built here, at once.
void TForm1::createActions() {
    for (const TActionRow& row : ActionRows) {
        QAction* action = NewAction(row, this);
        // The fields hold no usable action before this loop, so whatever names one, such as the
        // group of graph modes, has to come after it.
        this->*row.Field = action;
        connect(action, &QAction::triggered, this, row.Execute);
        // Short cuts work while the menu bar or a tool bar is hidden.
        addAction(action);
    }
    // The callback reads document_ when a file is chosen, not now, so the document session may be
    // created after the actions.
    recent_ = new TRecentFiles([this](const QString& Path) { document_->OpenFile(Path); }, this);
    // A menu's menuAction() stands for the whole submenu, so it can be placed like any other
    // action. This one and the examples' are not in ActionRows and get no category here.
    FileRecent1 = recent_->Menu()->menuAction();
    FileExamples1 = NewExamplesMenu(
                        applicationDir_ + QStringLiteral("/examples"),
                        [this](const QString& Path) { document_->OpenExample(Path); }, this)
                        ->menuAction();
    // A QActionGroup is exclusive by default: checking one mode unchecks the others, and clicking
    // the checked one leaves it checked. GraphMove1 is the only Checked row of the three, so the
    // group starts with one mode set. The pane actions are not grouped, because unchecking one of
    // them has a meaning: ShowPane then hides the pages.
    auto* graphModes = new QActionGroup(this);
    for (QAction* mode : {GraphMove1, GraphScale1, GraphRotate1}) graphModes->addAction(mode);
    createMenus();
    ToolsStop1->setEnabled(false); // until a run takes long enough to be stopped
}
