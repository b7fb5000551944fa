// The main window's start: its controls, its workbench and the wiring between them, and the
// events that it filters for its controls.
#include "main_window.h"

#include "application.h"
#include "async_workbench.h"
#include "control_bar.h"
#include "document_file.h"
#include "document_session.h"
#include "document_text.h"
#include "find_replace_dialog.h"
#include "graph_pane.h"
#include "number_scrubber.h"
#include "paint_box.h"
#include "sliders_pane.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>

namespace {
constexpr std::chrono::milliseconds BusyUpdateInterval(250);

// An unreadable library is calculated as an empty one.
TMayFail<std::string> ReadStdLib(const QString& Path) {
    TMayFail<std::string> read = ReadDocumentFile(Path);
    if (!read) return read;
    return StdLibTextFromFile(*read);
}
} // namespace

TForm1::TForm1(const QString& ApplicationDir, double TimeLimitSeconds, QWidget* Parent)
    : QMainWindow(Parent), applicationDir_(QDir(ApplicationDir).absolutePath()) {
    setWindowTitle(QStringLiteral(TALLYWICK_PRODUCT));
    createControls();
    createActions();
    for (QWidget* band : std::initializer_list<QWidget*>{ActionMainMenuBar1, ActionToolBar1})
        band->setFixedHeight(std::min(TControlBar::RowSize, band->sizeHint().height()));
    FormCreate(TimeLimitSeconds);
}

// The child widgets are freed, and the focus moves, after this object has stopped being a
// TForm1: the window stops hearing of them first.
TForm1::~TForm1() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
    Panel2->removeEventFilter(this);
    if (TApplication* application = TApplication::Instance()) application->OnException = nullptr;
}

// The new document is in the editor before its changes are wired: the start hands the
// workbench that document itself.
void TForm1::FormCreate(double TimeLimitSeconds) {
    const QString stdLibPath = applicationDir_ + QStringLiteral("/StdLib.tlw");
    const TMayFail<std::string> stdLib = ReadStdLib(stdLibPath);
    TWorkbenchOptions options{stdLib ? *stdLib : std::string(),
                              stdLibPath.toStdString(),
                              std::chrono::milliseconds(int64_t(TimeLimitSeconds * 1000)),
                              QLocale().decimalPoint().toStdString(),
                              PaintBox1->width(),
                              PaintBox1->height()};
    workbench_ = std::make_unique<TAsyncWorkbench>(options);
    connect(workbench_.get(), &TAsyncWorkbench::RunFinished, this, &TForm1::ShowResult);
    connect(workbench_.get(), &TAsyncWorkbench::RunStopped, this, &TForm1::ShowStopped);
    createDocument();
    createSafeguards();
    createGraphPane();
    busyTimer_ = new QTimer(this);
    busyTimer_->setInterval(BusyUpdateInterval);
    connect(busyTimer_, &QTimer::timeout, this, &TForm1::ShowBusy);
    if (TApplication* application = TApplication::Instance())
        application->OnException = [this](const std::exception& e) { AppException(e); };
    FileNew1Execute();
    connectControls();
    StartCalculating();
    if (!stdLib) ShowStdLibMissing(stdLibPath, stdLib.Failure());
    // The first keys typed go into the document.
    Memo1->setFocus();
    WatchEditTarget(Memo1);
    connectActionStates();
    RestoreSettings();
}

void TForm1::createDocument() {
    document_ = new TDocumentSession(this, Memo1);
    connect(document_, &TDocumentSession::FileFailed, this, &TForm1::ReportFileError);
}

void TForm1::createGraphPane() {
    graph_ = std::make_unique<TGraphPane>(this, *workbench_, PageControl1, TabSheet3, PaintBox1,
                                          GraphMax1);
    connect(graph_.get(), &TGraphPane::Asked, this, &TForm1::Asked);
    connect(graph_.get(), &TGraphPane::FileFailed, this, &TForm1::ReportFileError);
    connect(graph_.get(), &TGraphPane::CoordinatesChanged, CoordinatesLabel, &QLabel::setText);
    // The keys that reach the floating graph's window too.
    graph_->WindowActions = {ToolsCalculate1, ViewNextPane1, ViewPreviousPane1};
}

void TForm1::connectControls() {
    connect(document_, &TDocumentSession::Renamed, this, &TForm1::DocumentRenamed);
    SlidersPane1->SetDocumentName(FileName());
    connect(document_, &TDocumentSession::Renamed, this,
            [this] { SlidersPane1->SetDocumentName(FileName()); });
    SlidersPane1->OnPlay = std::bind_front(&TForm1::PlaySliderValue, this);
    // Input goes to a modal dialog only; the find dialog is not modal.
    Memo1->Scrubber().Busy = [this] { return findDialog_ && findDialog_->isVisible(); };
    connect(&Memo1->Lines(), &TLineDocument::Changed, this, &TForm1::Memo1Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(CheckBox1, &QToolButton::toggled, this, &TForm1::CheckBox1Click);
    Panel2->installEventFilter(this);
    // The graph pane handles the pointer over its picture itself.
    PaintBox1->OnMouseMove = std::bind_front(&TGraphPane::MouseMove, graph_.get());
    PaintBox1->OnLeave = std::bind_front(&TGraphPane::MouseLeave, graph_.get());
    PaintBox1->OnWheel = std::bind_front(&TGraphPane::MouseWheel, graph_.get());
    PaintBox1->OnKey = std::bind_front(&TGraphPane::KeyPress, graph_.get());
    PaintBox1->OnScreenChange = [this] { Panel2Resize(); };
}

void TForm1::ShowStdLibMissing(const QString& Path, const TFailure& Failure) {
    StatusBar1->showMessage(
        QStringLiteral("No standard library: ") +
        Failure.Message(QStringLiteral("cannot read \"%1\"").arg(QDir::toNativeSeparators(Path))));
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Memo1 && Event->type() == QEvent::KeyPress)
        return Memo1KeyPress(static_cast<QKeyEvent*>(Event));
    if (Watched == Memo1->viewport() && Event->type() == QEvent::ToolTip)
        return ShowVariableToolTip(static_cast<QHelpEvent*>(Event));
    if (Watched == Edit1 && Event->type() == QEvent::MouseButtonDblClick) {
        Edit1DblClick();
        return true;
    }
    if (Watched == Panel2 && Event->type() == QEvent::Resize) Panel2Resize();
    return QMainWindow::eventFilter(Watched, Event);
}

// Tab indents by two blanks instead of inserting a tab character or moving the focus; Esc
// stops the calculation.
bool TForm1::Memo1KeyPress(QKeyEvent* Key) {
    if (Key->key() == Qt::Key_Escape && Key->modifiers() == Qt::NoModifier) {
        ToolsStop1Execute();
        return true;
    }
    const bool tab = Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab;
    if (!tab || (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    Memo1->InsertLines(u"  ");
    return true;
}

void TForm1::ControlBar1Resize() {
    const int width = ControlBar1->contentsRect().width() - 13;
    for (QWidget* band :
         std::initializer_list<QWidget*>{ActionMainMenuBar1, ActionToolBar1, Panel1})
        band->resize(std::max(width, 0), band->height());
}
