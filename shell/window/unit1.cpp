// The main window's start, the runs it hands to its workbench and what it shows of them.
#include "unit1.h"

#include "application.h"
#include "async_workbench.h"
#include "control_bar.h"
#include "document_codec.h"
#include "document_file.h"
#include "document_session.h"
#include "document_text.h"
#include "graph_pane.h"
#include "paint_box.h"
#include "syntax_highlighter.h"
#include "unit2.h"
#include "version.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {
// A run that takes longer than this is shown as under way, and can be stopped.
constexpr std::chrono::milliseconds ShowBusyAfter(300);
constexpr std::chrono::milliseconds BusyUpdateInterval(250);

// An unreadable library is calculated as an empty one; Reason then says why.
std::string ReadStdLib(const QString& Path, QString& Reason) {
    std::string bytes;
    if (!ReadDocumentFile(Path, bytes, Reason)) return "";
    return StdLibTextFromFile(bytes);
}

QStringList FunctionNameList(const std::vector<std::string>& Names) {
    QStringList list;
    for (const std::string& name : Names) list << QString::fromStdString(name);
    return list;
}

void SetCell(QTableWidget* Table, int Row, int Column, const std::string& Text) {
    const QString text = QString::fromStdString(Text);
    if (QTableWidgetItem* item = Table->item(Row, Column)) {
        if (item->text() == text) return;
        item->setText(text);
        item->setToolTip(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setToolTip(text);
    Table->setItem(Row, Column, item);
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

// The focus moves while the child widgets are freed, after this object has stopped being a
// TForm1: the window stops hearing of it first.
TForm1::~TForm1() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (TApplication* application = TApplication::Instance()) application->OnException = nullptr;
}

void TForm1::FormCreate(double TimeLimitSeconds) {
    const QString stdLibPath = applicationDir_ + QStringLiteral("/StdLib.tlw");
    QString stdLibMissing;
    TWorkbenchOptions options{ReadStdLib(stdLibPath, stdLibMissing),
                              stdLibPath.toStdString(),
                              std::chrono::milliseconds(int64_t(TimeLimitSeconds * 1000)),
                              QLocale().decimalPoint().toStdString(),
                              PaintBox1->width(),
                              PaintBox1->height()};
    workbench_ = std::make_unique<TAsyncWorkbench>(options);
    connect(workbench_.get(), &TAsyncWorkbench::RunFinished, this, &TForm1::ShowResult);
    connect(workbench_.get(), &TAsyncWorkbench::RunStopped, this, &TForm1::ShowStopped);
    createDocument();
    createGraphPane();
    busyTimer_ = new QTimer(this);
    busyTimer_->setInterval(BusyUpdateInterval);
    connect(busyTimer_, &QTimer::timeout, this, &TForm1::ShowBusy);
    if (TApplication* application = TApplication::Instance())
        application->OnException = [this](const std::exception& e) { AppException(e); };
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TForm1::ApplicationIdle);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* Now) { RememberEditTarget(Now); });
    starting_ = true;
    FileNew1Execute();
    starting_ = false;
    StartCalculating();
    if (!stdLibMissing.isEmpty()) ShowStdLibMissing(stdLibPath, stdLibMissing);
    // The first keys typed go into the document.
    Memo1->setFocus();
    editTarget_ = Memo1;
}

void TForm1::createDocument() {
    document_ = new TDocumentSession(this, Memo1, applicationDir_);
    connect(document_, &TDocumentSession::Renamed, this, &TForm1::DocumentRenamed);
    connect(document_, &TDocumentSession::FileFailed, this, &TForm1::ReportFileError);
}

void TForm1::createGraphPane() {
    graph_ = std::make_unique<TGraphPane>(this, *workbench_, PageControl1, TabSheet3, PaintBox1,
                                          GraphMax1);
    connect(graph_.get(), &TGraphPane::Asked, this, &TForm1::Asked);
    connect(graph_.get(), &TGraphPane::ResultArrived, this, &TForm1::ShowResult);
    connect(graph_.get(), &TGraphPane::FileFailed, this, &TForm1::ReportFileError);
}

void TForm1::ShowStdLibMissing(const QString& Path, const QString& Reason) {
    StatusBar1->showMessage(QStringLiteral("No standard library: cannot read \"%1\": %2")
                                .arg(QDir::toNativeSeparators(Path), Reason));
}

// The new document has its name already; a document opened later arrives as an edit.
void TForm1::StartCalculating() {
    workbench_->Start(FileName().toStdString(), CurrentDocument());
    Asked();
}

TDocument TForm1::CurrentDocument() const {
    return CurrentDocumentSource()();
}

// The text is converted on the calculation thread: a keystroke only shares the editor's copy.
std::function<TDocument()> TForm1::CurrentDocumentSource() const {
    return [name = FileName().toStdString(), lines = document_->Lines()] {
        return TDocument{name, BytesFromLines(lines.Lines())};
    };
}

// Every edit hands the newest text on; the run of an older one, if any, gives way to it.
void TForm1::Memo1Change() {
    if (!workbench_ || starting_) return; // the editor changes while the window is being built
    workbench_->SetDocument(CurrentDocumentSource());
    if (!CheckBox1->isChecked()) return;
    workbench_->Recalculate();
    Asked();
}

void TForm1::ShowResult(const TRunResult& Result) {
    result_ = Result;
    if (!keepMessage_) ShowInResultBar(QString::fromStdString(Result.ResultText));
    ShowOutput(Result.Output);
    ShowVariables(Result.Variables);
    ShowErrorPlace();
    ShowHint(QString::fromStdString(Result.Hint));
    Highlighter->SetFunctionNames(FunctionNameList(Result.FunctionNames));
    PaintBox1->SetPicture(Result.Picture);
}

// The panes keep the last complete run, but its error belongs to an older text.
void TForm1::ShowStopped(const QString& Message) {
    ShowInResultBar(Message);
    result_.ErrorCode = 0;
    result_.ErrorPlace.reset();
    ShowErrorPlace();
    ShowHint(QString());
}

void TForm1::ShowInResultBar(const QString& Text) {
    Edit1->setText(Text);
    Edit1->setToolTip(Text); // the whole text, which the bar may cut off
    Edit1->setCursorPosition(0);
}

// A message shown after the last request stays until the next one: the runs that come back
// meanwhile are older than it.
void TForm1::Asked() {
    keepMessage_ = false;
    WatchBusy();
}

void TForm1::ShowOutput(const std::string& Text) {
    // Setting an unchanged text again would only scroll the pane back to its top.
    if (Text == shownOutput_) return;
    shownOutput_ = Text;
    Memo2->Lines().SetLines(QString::fromStdString(Text));
}

void TForm1::ShowVariables(const std::vector<std::pair<std::string, std::string>>& Rows) {
    ValueListEditor1->setRowCount(int(Rows.size()));
    for (int row = 0; row < int(Rows.size()); ++row) {
        SetCell(ValueListEditor1, row, 0, Rows[size_t(row)].first);
        SetCell(ValueListEditor1, row, 1, Rows[size_t(row)].second);
    }
}

// The status bar says how long a run has been going on once it takes a noticeable time.
void TForm1::WatchBusy() {
    if (busyTimer_->isActive()) return;
    busySince_.start();
    busyTimer_->start();
}

void TForm1::ShowBusy() {
    const bool busy = workbench_->Busy();
    const bool shown = busy && busySince_.elapsed() >= ShowBusyAfter.count();
    ToolsStop1->setEnabled(shown);
    if (shown)
        StatusBar1->showMessage(
            QStringLiteral("Calculating\u2026 %1 s").arg(busySince_.elapsed() / 1000));
    else if (StatusBar1->currentMessage().startsWith(QStringLiteral("Calculating")))
        StatusBar1->clearMessage();
    if (!busy) busyTimer_->stop();
}

void TForm1::ToolsStop1Execute() {
    workbench_->Stop();
}

void TForm1::SpeedButton1Click() {
    CheckBox1->setChecked(true);
    Memo1Change();
}

void TForm1::CheckBox1Click() {
    if (workbench_) workbench_->SetImmediateCalculating(CheckBox1->isChecked());
}

void TForm1::AppException(const std::exception& E) {
    ShowInResultBar(QString::fromUtf8(FaultText(E)));
    keepMessage_ = true;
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

// The picture always has the pane's size, drawn anew after every change of it.
void TForm1::Panel2Resize() {
    if (!workbench_) return;
    const QSize size = Panel2->contentsRect().size();
    workbench_->ResizePane(size.width(), size.height());
    PaintBox1Paint();
}
