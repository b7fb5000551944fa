#include "graph_pane.h"

#include "async_workbench.h"
#include "graph_window.h"
#include "image_list.h"
#include "magnified_copy.h"
#include "paint_box.h"
#include "picture_file.h"
#include "pointer_coordinates.h"
#include "print_form.h"
#include "window_place.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinter>

#include <utility>

namespace {
// The printed copy is drawn at this many times the pane's resolution.
constexpr int PrintMagnification = 7;
// An arrow key moves the view by this many of the pane's pixels.
constexpr int ArrowStep = 20;
} // namespace

TGraphPane::TGraphPane(QWidget* MainWindow, TAsyncWorkbench& Workbench, QTabWidget* Pages,
                       QWidget* Sheet, TPaintBox* PaintBox, QAction* MaximizeAction)
    : QObject(MainWindow), mainWindow_(MainWindow), workbench_(Workbench), pages_(Pages),
      sheet_(Sheet), paintBox_(PaintBox), maximizeAction_(MaximizeAction),
      creationView_(CreationView(PaintBox->height())), paneSize_(PaintBox->size()),
      shownView_(creationView_) {
    connect(&workbench_, &TAsyncWorkbench::PrintCopyFinished, this, &TGraphPane::PrintCopy);
}

TGraphPane::~TGraphPane() {
    delete Window();
}

void TGraphPane::MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y) {
    pointer_ = QPoint(X, Y);
    ShowCoordinates();
    const std::optional<TDragStep> step = ::MouseMove(Drag, X, Y, Buttons.testFlag(Qt::LeftButton),
                                                      Shift.testFlag(Qt::ShiftModifier));
    if (step) AskDrag(*step);
}

void TGraphPane::MouseLeave() {
    pointer_.reset();
    ShowCoordinates();
}

void TGraphPane::MouseWheel(int X, int Y, int Steps) {
    AskDrag(WheelStep(X, Y, Steps));
}

// The arrows move the view, not the picture: Right shows more of the world on the right.
bool TGraphPane::KeyPress(int Key, Qt::KeyboardModifiers Modifiers) {
    if (Modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int centreX = paneSize_.width() / 2, centreY = paneSize_.height() / 2;
    switch (Key) {
    case Qt::Key_Left: AskDrag(PanStep(ArrowStep, 0)); return true;
    case Qt::Key_Right: AskDrag(PanStep(-ArrowStep, 0)); return true;
    case Qt::Key_Up: AskDrag(PanStep(0, ArrowStep)); return true;
    case Qt::Key_Down: AskDrag(PanStep(0, -ArrowStep)); return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: AskDrag(WheelStep(centreX, centreY, 1)); return true;
    case Qt::Key_Minus: AskDrag(WheelStep(centreX, centreY, -1)); return true;
    case Qt::Key_0: ResetView(); return true;
    default: return false;
    }
}

void TGraphPane::AskDrag(const TDragStep& Step) {
    workbench_.Drag(Step);
    emit Asked();
}

// The coordinates follow the picture too, which moves under a pointer that stands still.
void TGraphPane::ShowPicture(const QImage& Picture, const TView& View) {
    paintBox_->SetPicture(Picture);
    shownView_ = View;
    if (pointer_) ShowCoordinates();
}

void TGraphPane::ShowCoordinates() {
    if (!pointer_) return emit CoordinatesChanged(QString());
    const std::string separator = QLocale().decimalPoint().toStdString();
    emit CoordinatesChanged(QString::fromStdString(
        PointerCoordinates(shownView_, pointer_->x(), pointer_->y(), separator)));
}

void TGraphPane::Repaint() {
    workbench_.Repaint();
    emit Asked();
}

void TGraphPane::ResizePane(const QSize& Size, double PixelRatio) {
    if (Size == paneSize_ && PixelRatio == pixelRatio_) return;
    paneSize_ = Size;
    pixelRatio_ = PixelRatio;
    workbench_.ResizePane(Size.width(), Size.height(), PixelRatio);
    Repaint();
}

void TGraphPane::ResetView() {
    workbench_.SetView(creationView_);
    Repaint();
}

// The pop-out window is not kept: while the sheet floats, the window is the sheet's parent.
TGraphWindow* TGraphPane::Window() const {
    return dynamic_cast<TGraphWindow*>(sheet_->parentWidget());
}

void TGraphPane::ToggleWindow() {
    if (TGraphWindow* window = Window()) {
        // Docked at once; the window itself is freed once the event that asked for this is
        // done with it, since that event may have come from inside it.
        window->Dock();
        window->close();
        return;
    }
    auto* window = new TGraphWindow(pages_, sheet_, PopOutPlace);
    window->OnDock = [this, window] {
        PopOutPlace = WindowPlace(*window);
        SetMaximizeImage(ImageMaximize);
    };
    window->addActions(WindowActions);
    connect(this, &TGraphPane::CoordinatesChanged, window, &TGraphWindow::ShowCoordinates);
    SetMaximizeImage(ImageRestore);
}

std::optional<QRect> TGraphPane::CurrentPopOutPlace() const {
    if (const TGraphWindow* window = Window()) return WindowPlace(*window);
    return PopOutPlace;
}

QWidget* TGraphPane::DialogParent() {
    if (TGraphWindow* window = Window()) return window;
    return mainWindow_;
}

void TGraphPane::SetMaximizeImage(int Image) {
    maximizeAction_->setProperty("imageIndex", Image);
    maximizeAction_->setIcon(ImageListIcon(Image));
}

void TGraphPane::SavePicture() {
    const QString fileName = Dialogs.ChoosePictureFile(DialogParent());
    if (!fileName.isEmpty()) SavePictureAs(fileName);
}

void TGraphPane::SavePictureAs(const QString& FileName) {
    const TMayFail<> written = WritePicture(paintBox_->Picture(), FileName);
    if (written) return;
    emit FileFailed(DialogParent(),
                    written.Failure().Message(QStringLiteral("Cannot write the picture to \"%1\"")
                                                  .arg(QDir::toNativeSeparators(FileName))));
}

void TGraphPane::CopyPicture() {
    QGuiApplication::clipboard()->setImage(paintBox_->Picture());
}

void TGraphPane::Print() {
    if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (Dialogs.SetUpPrinter(DialogParent(), *printer_)) PrintOn(*printer_);
}

void TGraphPane::PrintOn(QPrinter& Printer) {
    if (!PrintForm) PrintForm = new TPrintForm(mainWindow_);
    // Kept between uses, it goes above whichever window holds the graph now.
    PrintForm->setParent(DialogParent(), PrintForm->windowFlags());
    PrintForm->SetPicture(&paintBox_->Picture());
    if (Dialogs.ShowPrintForm(*PrintForm) != QDialog::Accepted) return;
    printingOn_ = &Printer;
    workbench_.PrintCopy(PrintMagnification);
    emit Asked();
}

// The copy for the printer is the view magnified seven times on a picture seven times the
// pane's size, so the whole view prints at seven times the screen's resolution. The pane is then
// drawn again with the view put back. A fault while drawing the copy prints nothing and leaves
// the pane as it was.
void TGraphPane::PrintCopy(const QImage& Copy, const TRunResult& Result) {
    QPrinter* printer = std::exchange(printingOn_, nullptr);
    if (Copy.isNull() || !printer) return emit ResultArrived(Result);
    const bool printed = PrintPicture(*printer, Copy);
    Repaint();
    if (!printed) emit FileFailed(DialogParent(), QStringLiteral("Cannot print the picture"));
}
