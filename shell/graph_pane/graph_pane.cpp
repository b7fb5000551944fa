/*
 * Turns pointer, wheel, key and command input over the graph into requests to the workbench, and
 * shows, saves, copies or prints the pictures that result. Each request is followed by the Asked
 * signal. The view of the picture on screen is kept apart from the view being asked for: it
 * changes when ShowPicture delivers a picture, so coordinates match what the user sees. Whether
 * the graph is docked or floating is read from the sheet's parent, which also decides where
 * dialogs and failure messages go.
 */
#include "graph_pane.h"

#include "async_workbench.h"
#include "graph_printing.h"
#include "graph_window.h"
#include "image_list.h"
#include "paint_box.h"
#include "picture_encoding.h"
#include "picture_file.h"
#include "pointer_coordinates.h"
#include "vector_picture.h"
#include "window_place.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QPrinter>

#include <algorithm>

namespace {
// An arrow key moves the view by this many of the pane's pixels.
constexpr int ArrowStep = 20;
} // namespace

// The view shown starts as a copy of the view at creation, so creationView_ must stay declared
// before shownView_: members are initialised in the order of their declaration. The creation view
// is fitted to the pane's height at this moment and does not follow later resizes.
TGraphPane::TGraphPane(QWidget* MainWindow, TAsyncWorkbench& Workbench, QTabWidget* Pages,
                       QWidget* Sheet, TPaintBox* PaintBox, QAction* MaximizeAction)
    : QObject(MainWindow), mainWindow_(MainWindow), workbench_(Workbench), pages_(Pages),
      sheet_(Sheet), paintBox_(PaintBox), maximizeAction_(MaximizeAction),
      creationView_(CreationView(PaintBox->height())), paneSize_(PaintBox->size()),
      shownView_(creationView_) {}

TGraphPane::~TGraphPane() {
    // While the graph is docked this is null, and deleting null does nothing.
    delete Window();
}

void TGraphPane::MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y) {
    pointer_ = QPoint(X, Y);
    ShowCoordinates();
    // The leading "::" reaches the free function; without it the name would find this method.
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
    // Shift is let through, because many keyboards need it to type "+"; "=" zooms in as well, for
    // the same key without Shift.
    if (Modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int centreX = paneSize_.width() / 2, centreY = paneSize_.height() / 2;
    switch (Key) {
    // The step moves the picture, so its sign is opposite to the view's: Left shifts the picture
    // 20 pixels to the right and uncovers more of the world on the left.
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
    // The workbench must have the new size before the repaint is asked for, or the picture would
    // be drawn at the old one.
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
    // The place is read while the window still exists, as it is freed after docking and the next
    // window opens from PopOutPlace.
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
    const TPictureFormat format = PictureFormatOf(FileName).value_or(TPictureFormat::Bmp);
    if (!IsVectorFormat(format))
        return WritePicture(EncodeRaster(paintBox_->Picture(), format), FileName);
    // The callback holds its own copies of the file name and format, since it can run after this
    // method has returned.
    workbench_.VectorPicture(
        1, this, [this, FileName, format](const TVectorPicture& Picture, const TRunResult& Result) {
            // A drawing that failed takes the same path as a failed encoding, so both are reported
            // by WritePicture.
            if (Picture.IsNull()) return WritePicture(NotDrawn(Result), FileName);
            // The title is the file's name without its folder and last suffix: "plot.v2.svg" gives
            // "plot.v2".
            WritePicture(EncodeVector(Picture, format, QFileInfo(FileName).completeBaseName()),
                         FileName);
        });
    emit Asked();
}

// What ended the drawing, as the result bar says it.
TFailure TGraphPane::NotDrawn(const TRunResult& Result) {
    return {QString::fromStdString(Result.ResultText)};
}

void TGraphPane::WritePicture(const TMayFail<QByteArray>& Bytes, const QString& FileName) {
    // When there are no bytes their failure is passed on and the file is not touched.
    const TMayFail<> written = Bytes ? WritePictureFile(*Bytes, FileName) : Bytes.Failure();
    if (written) return;
    emit FileFailed(DialogParent(),
                    written.Failure().Message(QStringLiteral("Cannot write the picture to \"%1\"")
                                                  .arg(QDir::toNativeSeparators(FileName))));
}

void TGraphPane::CopyPicture() {
    // This copy keeps the picture as it was when copied, even if the pane shows another before the
    // SVG arrives.
    const QImage copied = paintBox_->Picture();
    QGuiApplication::clipboard()->setImage(copied);
    workbench_.VectorPicture(1, this,
                             [this, copied](const TVectorPicture& Picture, const TRunResult&) {
                                 AddSvgToClipboard(copied, Picture);
                             });
    emit Asked();
}

// Only while the clipboard still holds the copied picture: the user may have copied something
// else since.
void TGraphPane::AddSvgToClipboard(const QImage& Copied, const TVectorPicture& Picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const TMayFail<QByteArray> svg = EncodeVector(Picture, TPictureFormat::Svg, QString());
    // Images compare by their pixels. If the encoding fails, the clipboard keeps the plain image.
    if (!svg || clipboard->image() != Copied) return;
    auto* data = new QMimeData;
    // Setting new data replaces all that the clipboard held, so the image goes in again beside the
    // SVG. The clipboard takes ownership of the data.
    data->setImageData(Copied);
    data->setData(QStringLiteral("image/svg+xml"), *svg);
    clipboard->setMimeData(data);
}

// The picture is drawn for the page that the printer has now, at 96 of its pixels to the inch,
// so that labels print at their size on the screen, about 10 points.
void TGraphPane::Print() {
    if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const QSizeF page = printer_->pageLayout().paintRect(QPageLayout::Inch).size() * PaperDpi;
    // The smaller ratio makes the whole view fit: a pane of 512 by 384 on a page of 768 by 1056
    // gives 1.5 and 2.75, so 1.5 is used and the picture takes 768 by 576. An empty pane would
    // divide by zero and gets 1.
    const double magnification = paneSize_.isEmpty() ? 1
                                                     : std::min(page.width() / paneSize_.width(),
                                                                page.height() / paneSize_.height());
    workbench_.VectorPicture(magnification, this,
                             [this](const TVectorPicture& Picture, const TRunResult& Result) {
                                 PreviewPrint(Picture, Result);
                             });
    emit Asked();
}

void TGraphPane::PreviewPrint(const TVectorPicture& Picture, const TRunResult& Result) {
    if (Picture.IsNull()) {
        emit FileFailed(DialogParent(),
                        QStringLiteral("Cannot print the picture: ") + NotDrawn(Result).Reason);
        return;
    }
    bool started = true;
    const bool printed = Dialogs.PreviewPrint(DialogParent(), *printer_, [&](QPrinter& Printer) {
        // The preview can ask for the pages more than once. The drawing stands first so that it
        // runs even after an earlier failure, and one failure is remembered to the end.
        started = PrintVectorPicture(Printer, Picture) && started;
    });
    // A preview that the user cancels reports nothing, even if drawing its pages failed.
    if (printed && !started)
        emit FileFailed(DialogParent(), QStringLiteral("Cannot print the picture"));
}
