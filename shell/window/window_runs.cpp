// The runs that the main window asks its workbench for: one for each change of what the
// program or the picture depends on (the document, the pane's size, the calculate button), and
// how long the run under way has been going on.
#include "async_workbench.h"
#include "document_codec.h"
#include "document_literals.h"
#include "document_session.h"
#include "graph_pane.h"
#include "main_window.h"
#include "paint_box.h"

#include <QAction>
#include <QFrame>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <chrono>

namespace {
// A run that takes longer than this is shown as under way, and can be stopped.
constexpr std::chrono::milliseconds ShowBusyAfter(300);
} // namespace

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

// Every edit hands the newest text on; the run of an older one, if any, gives way to it. The
// steps of a number being scrubbed or slid let the run of a step before them finish first, so
// that a picture follows them also when a run takes longer than they come.
void TForm1::Memo1Change() {
    workbench_->SetDocument(CurrentDocumentSource());
    if (!CheckBox1->isChecked()) return;
    if (Memo1->Literals().Writing())
        workbench_->RecalculateLive();
    else
        workbench_->Recalculate();
    Asked();
}

// The text is put together on the calculation thread, from the editor's shared lines.
void TForm1::PlaySliderValue(const TLiteralPlace& Literal, const QString& Text) {
    workbench_->SetDocument([name = FileName().toStdString(), lines = document_->Lines(),
                             begin = qsizetype(Literal.Begin),
                             length = qsizetype(Literal.End - Literal.Begin), Text] {
        return TDocument{name, BytesFromLines(lines.Lines().replace(begin, length, Text))};
    });
    if (!CheckBox1->isChecked()) return;
    workbench_->RecalculateLive();
    Asked();
}

// The workbench learns the document's new name.
void TForm1::DocumentRenamed() {
    workbench_->SetDocument(CurrentDocumentSource());
}

// The picture always has the pane's size, drawn anew after every change of it or of how fine
// the screen's pixels are.
void TForm1::Panel2Resize() {
    graph_->ResizePane(Panel2->contentsRect().size(), PaintBox1->devicePixelRatioF());
}

void TForm1::SpeedButton1Click() {
    CheckBox1->setChecked(true);
    Memo1Change();
}

void TForm1::CheckBox1Click() {
    workbench_->SetImmediateCalculating(CheckBox1->isChecked());
}

void TForm1::ToolsCalculate1Execute() {
    SpeedButton1Click();
}

void TForm1::ToolsStop1Execute() {
    workbench_->Stop();
}

// A message shown after the last request stays until the next one: the runs that come back
// meanwhile are older than it.
void TForm1::Asked() {
    keepMessage_ = false;
    WatchBusy();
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
