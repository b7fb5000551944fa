// What the main window does for the graph: the drags over it, the drag modes, popping it out
// and back in, saving, copying and printing the picture.
#include "async_workbench.h"
#include "graph_window.h"
#include "image_list.h"
#include "magnified_copy.h"
#include "paint_box.h"
#include "picture_file.h"
#include "print_form.h"
#include "unit1.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPrinter>

namespace {
// The printed copy is drawn at this many times the pane's resolution.
constexpr int PrintMagnification = 7;
} // namespace

void TForm1::PaintBox1MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X,
                                int Y) {
    const std::optional<TDragStep> step =
        MouseMove(Drag, X, Y, Buttons.testFlag(Qt::LeftButton), Shift.testFlag(Qt::ShiftModifier));
    if (!step) return;
    workbench_->Drag(*step);
    Asked();
}

void TForm1::PaintBox1MouseWheel(int X, int Y, int Steps) {
    workbench_->Drag(WheelStep(X, Y, Steps));
    Asked();
}

void TForm1::GraphReset1Execute() {
    workbench_->SetView(creationView_);
    PaintBox1Paint();
}

void TForm1::GraphMove1Execute() {
    Drag.GraphMode = gmMove;
}
void TForm1::GraphScale1Execute() {
    Drag.GraphMode = gmScale;
}
void TForm1::GraphRotate1Execute() {
    Drag.GraphMode = gmRotate;
}

// The pop-out window is not kept: while the sheet floats, the window is the sheet's parent.
TGraphWindow* TForm1::GraphWindow() const {
    return dynamic_cast<TGraphWindow*>(TabSheet3->parentWidget());
}

void TForm1::GraphMax1Execute() {
    if (TGraphWindow* window = GraphWindow()) {
        // Docked at once; the window itself is freed once the event that asked for this is
        // done with it, since that event may have come from inside it.
        window->Dock();
        window->close();
        return;
    }
    auto* window = new TGraphWindow(PageControl1, TabSheet3);
    window->OnDock = [this] { SetGraphMaxImage(ImageMaximize); };
    SetGraphMaxImage(ImageRestore);
}

// At exit the pop-out window goes first, so that the sheet is back in the page control and is
// freed with the rest of the main window.
void TForm1::FreeGraphWindow() {
    delete GraphWindow();
}

QWidget* TForm1::GraphDialogParent() {
    if (TGraphWindow* window = GraphWindow()) return window;
    return this;
}

void TForm1::SetGraphMaxImage(int Image) {
    GraphMax1->setProperty("imageIndex", Image);
    GraphMax1->setIcon(ImageListIcon(Image));
}

void TForm1::FileSaveAs2Execute() {
    const QString fileName = GraphDialogs.ChoosePictureFile(GraphDialogParent());
    if (!fileName.isEmpty()) FileSaveAs2Accept(fileName);
}

void TForm1::FileSaveAs2Accept(const QString& FileName) {
    const QString reason = WritePicture(PaintBox1->Picture(), FileName);
    if (reason.isEmpty()) return;
    ReportFileError(GraphDialogParent(), QStringLiteral("Cannot write the picture to \"%1\": %2")
                                             .arg(QDir::toNativeSeparators(FileName), reason));
}

void TForm1::GraphCopy1Execute() {
    QGuiApplication::clipboard()->setImage(PaintBox1->Picture());
}

// The printer stays chosen from one print to the next.
void TForm1::GraphPrint1Execute() {
    if (!graphPrinter_) graphPrinter_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (GraphDialogs.SetUpPrinter(GraphDialogParent(), *graphPrinter_))
        GraphPrint1Accept(*graphPrinter_);
}

void TForm1::GraphPrint1Accept(QPrinter& Printer) {
    if (!PrintForm) PrintForm = new TPrintForm(this);
    // Kept between uses, it goes above whichever window holds the graph now.
    PrintForm->setParent(GraphDialogParent(), PrintForm->windowFlags());
    PrintForm->SetPicture(&PaintBox1->Picture());
    if (GraphDialogs.ShowPrintForm(*PrintForm) == QDialog::Accepted) PrintGraph(Printer);
}

void TForm1::PrintGraph(QPrinter& Printer) {
    printingOn_ = &Printer;
    workbench_->PrintCopy(PrintMagnification);
    Asked();
}

// The copy for the printer is the view magnified seven times on a picture seven times the
// pane's size, so the whole view prints at seven times the screen's resolution. The pane is then
// drawn again with the view put back. A fault while drawing the copy prints nothing and leaves
// the pane as it was.
void TForm1::PrintCopy(const QImage& Copy, const TRunResult& Result) {
    QPrinter* printer = std::exchange(printingOn_, nullptr);
    if (Copy.isNull() || !printer) return ShowResult(Result);
    const bool printed = PrintPicture(*printer, Copy);
    PaintBox1Paint();
    if (!printed) ReportFileError(GraphDialogParent(), QStringLiteral("Cannot print the picture"));
}
