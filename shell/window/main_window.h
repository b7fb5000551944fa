// The main window: the editor with the result bar above it, and the output pane, the variable
// list and the graph pane beside it, driven by one set of actions shown in the menus and tool
// bars. It is a view of its workbench: it hands every change to the workbench's calculation
// thread and shows each complete run as it comes back; painting only shows. Its parts are in
// window_*.cpp, one concern each.
#pragma once

#include "code_editor.h"
#include "document.h"
#include "run_result.h"
#include "view_drag.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QCloseEvent;
class QFrame;
class QHelpEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TControlBar;
class TDiskWatch;
class TFindReplaceDialog;
class TDocumentSession;
class TForm2;
class TGraphPane;
class TPaintBox;
class TAsyncWorkbench;
class TRecentFiles;
class TRecoveryKeeper;
class TSlidersPane;
class TSyntaxHighlighter;
struct TFailure;
struct TLiteralPlace;
class TVariableList;
class QTextBrowser;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    /// ApplicationDir holds StdLib.tlw, Help.htm and new documents; TimeLimitSeconds bounds one
    /// evaluation. Starts with a new document, calculated once.
    explicit TForm1(const QString& ApplicationDir, double TimeLimitSeconds = 5,
                    QWidget* Parent = nullptr);
    ~TForm1() override;

    TAsyncWorkbench& Workbench() { return *workbench_; }
    /// The document in the editor: its name, and the commands that load, save and print it.
    TDocumentSession& Document() { return *document_; }
    /// The graph's drags, pop-out window, saving and printing.
    TGraphPane& Graph() { return *graph_; }
    /// The recovery file of the document's unsaved changes.
    TRecoveryKeeper& Recovery() { return *recovery_; }
    TRecentFiles& RecentFiles() { return *recent_; }
    /// The last complete run, as the window shows it.
    const TRunResult& ShownResult() const { return result_; }
    /// The about window; created on first use when nobody created it at start.
    TForm2* Form2 = nullptr;

    TControlBar* ControlBar1;
    QMenuBar* ActionMainMenuBar1;
    QToolBar* ActionToolBar1;
    QWidget* Panel1;
    QLabel* Label1;
    /// Where the standing engine error lies, in the status bar.
    QLabel* ErrorPlaceLabel;
    /// Where the pointer is over the graph, in the status bar.
    QLabel* CoordinatesLabel;
    /// What most likely went wrong in the last run, in the status bar; a message given meanwhile
    /// covers it until it is cleared.
    QLabel* HintLabel;
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QToolButton* CheckBox1;
    TCodeEditor* Memo1;
    /// Colours Memo1's text; told the names of the functions that each run defines.
    TSyntaxHighlighter* Highlighter;
    QSplitter* Splitter1;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    TLinesEdit* Memo2;
    QWidget* TabSheet2;
    TVariableList* ValueListEditor1;
    QWidget* TabSheet3;
    QToolBar* ActionToolBar2;
    QFrame* Panel2;
    TPaintBox* PaintBox1;
    QWidget* TabSheet4;
    /// A slider for each number that the program's top level assigns to a variable.
    TSlidersPane* SlidersPane1;
    QStatusBar* StatusBar1;

    QAction* FileNew1;
    QAction* FileOpen1;
    /// The examples submenu's item in the File menu.
    QAction* FileExamples1;
    /// The File menu's item of the recent documents' submenu.
    QAction* FileRecent1;
    QAction* FileSave1;
    QAction* FileSaveAs1;
    QAction* FilePrintSetup1;
    QAction* FilePageSetup1;
    QAction* FileInclude1;
    QAction* FileExit1;
    QAction* EditUndo1;
    QAction* EditRedo1;
    QAction* EditCut1;
    QAction* EditCopy1;
    QAction* EditPaste1;
    QAction* EditSelectAll1;
    QAction* EditDelete1;
    QAction* FontEdit1;
    QAction* SearchFind1;
    QAction* SearchFindNext1;
    QAction* SearchReplace1;
    QAction* SearchFindFirst1;
    QAction* CustomizeActionBars1;
    QAction* ViewMenu1;
    QAction* ViewToolBar1;
    QAction* ViewList1;
    QAction* ViewGraph1;
    QAction* ViewSliders1;
    QAction* ViewOut1;
    QAction* ViewNextPane1;
    QAction* ViewPreviousPane1;
    QAction* ViewNextPage1;
    QAction* ViewPreviousPage1;
    QAction* GraphMove1;
    QAction* GraphScale1;
    QAction* GraphRotate1;
    QAction* GraphMax1;
    QAction* GraphReset1;
    QAction* FileSaveAs2;
    QAction* GraphCopy1;
    QAction* GraphPrint1;
    QAction* HelpHelp1;
    QAction* HelpAbout1;
    QAction* ToolsCalculate1;
    QAction* ToolsStop1;

    /// Hands the editor's text to the workbench and asks for a run of it.
    void Memo1Change();
    /// What a complete run shows: result bar, output, variables and picture.
    void ShowResult(const TRunResult& Result);
    void SpeedButton1Click();
    void CheckBox1Click();
    /// Focuses the editor and selects the character at which the last engine error was raised.
    void Edit1DblClick();
    /// Shows the message of an exception that escaped a handler in the result bar.
    void AppException(const std::exception& E);
    /// The document named on the command line, put into the editor.
    void OpenCommandLineDocument(const QString& Path);
    /// Offers the unsaved changes that an earlier run left behind.
    void OfferRecoveries();
    /// Ends the application with Status at once, as a logout asks: no question, the unsaved
    /// changes kept for recovery, the settings stored.
    void KeepAndQuit(int Status);

    /// The current document's full path; a document never saved has one too.
    QString FileName() const;
    void SetFileName(const QString& Path);
    bool ConfirmSave();
    /// The editor's text, lines joined with "\r\n".
    std::string EditorText() const;

    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSave1Execute();
    void FileSaveAs1Execute();
    void FilePrintSetup1Execute();
    void FilePageSetup1Execute();
    void FileInclude1Execute();
    void FileExit1Execute();
    void EditUndo1Execute();
    void EditRedo1Execute();
    void EditCut1Execute();
    void EditCopy1Execute();
    void EditPaste1Execute();
    void EditSelectAll1Execute();
    void EditDelete1Execute();
    void FontEdit1Execute();
    void SearchFind1Execute();
    void SearchFindNext1Execute();
    void SearchReplace1Execute();
    void SearchFindFirst1Execute();
    void CustomizeActionBars1Execute();
    void ViewMenu1Execute();
    void ViewToolBar1Execute();
    void ViewList1Execute();
    void ViewGraph1Execute();
    void ViewSliders1Execute();
    void ViewOut1Execute();
    /// The focus to the next of editor, result bar, the page shown and the floating graph.
    void ViewNextPane1Execute();
    void ViewPreviousPane1Execute();
    /// The page control shows its next page, after the last the first.
    void ViewNextPage1Execute();
    void ViewPreviousPage1Execute();
    void GraphMove1Execute();
    void GraphScale1Execute();
    void GraphRotate1Execute();
    void GraphMax1Execute();
    /// Back to the view at creation.
    void GraphReset1Execute();
    void FileSaveAs2Execute();
    /// Puts the picture as it stands on the clipboard.
    void GraphCopy1Execute();
    void GraphPrint1Execute();
    /// Opens Help.htm through the desktop, or in a help window of our own where that fails.
    void HelpHelp1Execute();
    /// How the desktop opens a URL; tests replace it.
    std::function<bool(const QUrl&)> OpenUrl = [](const QUrl& Url) {
        return QDesktopServices::openUrl(Url);
    };
    void HelpAbout1Execute();
    /// Calculates the program again, as the calculate button does.
    void ToolsCalculate1Execute();
    /// Ends the run under way; the result bar then says so.
    void ToolsStop1Execute();

    /// The find and replace dialog, created on first use.
    TFindReplaceDialog* FindDialog();

    /// The view toggles, offered by the bars' context menu.
    QMenu* createPopupMenu() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void createControls();
    void createControlBar();
    void createResultBar();
    void createEditor();
    void createPageControl();
    void createGraphSheet();
    void createActions();
    void createMenus();
    void FormCreate(double TimeLimitSeconds);
    void createDocument();
    /// What keeps the user's work: the recovery file, the watch on the document's file, the
    /// recent documents.
    void createSafeguards();
    void createGraphPane();
    /// The window as the user left it at the last clean end: size, bars, panes, font, modes.
    void RestoreSettings();
    void SaveSettings() const;
    /// The handlers that hand changes to the workbench, wired once it exists.
    void connectControls();
    /// The actions' checked and enabled states, following the signals of what they show.
    void connectActionStates();

    /// The new document's run, the editor's document and the first paint.
    void StartCalculating();
    TDocument CurrentDocument() const;
    std::function<TDocument()> CurrentDocumentSource() const;
    void ShowStopped(const QString& Message);
    void ShowOutput(const std::string& Text);
    void ShowVariables(const TVariableRows& Rows);
    /// The name column widens to the names in the list, keeping the width the user gave it.
    void FitNameColumn();
    void ShowInResultBar(const QString& Text);
    void Asked();
    void WatchBusy();
    void ShowBusy();
    void ShowErrorPlace();
    void ShowHint(const QString& Hint);
    /// Moves the focus to the next area of the window, or the one before.
    void FocusNextArea(bool Backwards);
    void ShowPage(int Offset);
    /// The value of the variable under the pointer in the editor, after the last complete run.
    bool ShowVariableToolTip(QHelpEvent* Event);
    bool Memo1KeyPress(QKeyEvent* Key);
    void ControlBar1Resize();
    void Panel2Resize();
    void ShowPane(QAction* Action, QWidget* Sheet);
    /// Each pane action is checked exactly while the page control shows its page.
    void UpdatePaneActions();
    void UpdateEditActions();
    /// The edit control that the edit actions work on: the focused one, or the one that had
    /// the focus last while the menu bar or a tool bar has it.
    QWidget* EditTarget() const;
    /// A newly focused edit control of this window becomes the target, and the edit actions
    /// follow its signals from then on.
    void RememberEditTarget(QWidget* Focused);
    void WatchEditTarget(QWidget* Target);
    void ShowBarMenu(QWidget* Bar, const QPoint& Position);
    void ShowStdLibMissing(const QString& Path, const TFailure& Failure);
    TLinesEdit* SearchTarget() const;
    /// Save is enabled exactly while the document has unsaved changes.
    void FileSave1Update();
    /// The result bar says why a file command failed, and a message box says it until read.
    void ReportFileError(QWidget* Parent, const QString& Message);
    /// The workbench learns the document's new name.
    void DocumentRenamed();
    /// Calculates the document with Text in Literal's place, as a slider plays it, leaving the
    /// editor as it is.
    void PlaySliderValue(const TLiteralPlace& Literal, const QString& Text);

    QString applicationDir_;
    std::unique_ptr<TAsyncWorkbench> workbench_;
    TDocumentSession* document_ = nullptr;
    TRecoveryKeeper* recovery_ = nullptr;
    TDiskWatch* diskWatch_ = nullptr;
    TRecentFiles* recent_ = nullptr;
    /// Freed before the widgets, so that a popped-out graph goes back into its page first.
    std::unique_ptr<TGraphPane> graph_;
    /// The last complete run, as shown.
    TRunResult result_;
    /// Set while the result bar shows a message given after the last run was asked for.
    bool keepMessage_ = false;
    QTimer* busyTimer_ = nullptr;
    QElapsedTimer busySince_;
    TFindReplaceDialog* findDialog_ = nullptr;
    QTextBrowser* helpWindow_ = nullptr;
    QPointer<QWidget> editTarget_;
    /// The connections to the edit target's signals, dropped when another control becomes it.
    QList<QMetaObject::Connection> editTargetWatch_;
    std::string shownOutput_;
};
