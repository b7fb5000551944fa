// What the window does for its graph: the drags over the picture and their modes, the keys that
// move and zoom it, the view reset, where the pointer is in the world, popping the graph out into
// a window of its own and back, and saving, copying and printing the picture. The runs that these
// ask for go to the workbench; the window shows what comes back.
#pragma once

#include "graph_dialogs.h"
#include "graph_view.h"
#include "may_fail.h"
#include "run_result.h"
#include "view_drag.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QImage;
class QPrinter;
class QTabWidget;
class QWidget;
class TAsyncWorkbench;
class TGraphWindow;
class TPaintBox;
struct TVectorPicture;

class TGraphPane : public QObject {
    Q_OBJECT

public:
    /// The graph is the Sheet page of Pages; PaintBox shows its picture; MaximizeAction pops it
    /// out and back, its icon telling which. MainWindow parents the dialogs while the graph is
    /// docked.
    TGraphPane(QWidget* MainWindow, TAsyncWorkbench& Workbench, QTabWidget* Pages, QWidget* Sheet,
               TPaintBox* PaintBox, QAction* MaximizeAction);
    /// The pop-out window goes first, so that the sheet is back in its page control and is freed
    /// with the rest of the main window.
    ~TGraphPane() override;

    /// The graph's drag mode and the pointer's last position over the graph.
    TDragState Drag;
    /// The questions the graph commands ask; tests answer them.
    TGraphDialogs Dialogs = StandardGraphDialogs();
    /// The main window's actions whose short cuts work in the pop-out window too.
    QList<QAction*> WindowActions;
    /// Where the pop-out window stood and how large it was when it was last docked: the next one
    /// opens there.
    std::optional<QRect> PopOutPlace;
    /// The pop-out window's place while it is open, else PopOutPlace.
    std::optional<QRect> CurrentPopOutPlace() const;

    /// A move of the pointer over the graph: a drag with the left button changes the view by the
    /// drag mode and repaints at once.
    void MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    /// The pointer left the graph.
    void MouseLeave();
    /// Steps of the wheel over the graph zoom about the pointer.
    void MouseWheel(int X, int Y, int Steps);
    /// A key pressed while the graph has the focus: the arrows move the view over the world,
    /// "+" and "-" zoom about the pane's centre, "0" resets the view. Returns whether it was one
    /// of these.
    bool KeyPress(int Key, Qt::KeyboardModifiers Modifiers);
    /// Shows a finished picture, drawn through View.
    void ShowPicture(const QImage& Picture, const TView& View);
    /// Asks for the graph's repaint.
    void Repaint();
    /// The picture takes the pane's new size, drawn at PixelRatio times the pane's resolution on
    /// a screen whose pixels are finer; the same size and ratio ask for nothing.
    void ResizePane(const QSize& Size, double PixelRatio);
    /// Back to the view at creation.
    void ResetView();
    /// Pops the graph out into a window of its own, or docks it back.
    void ToggleWindow();
    /// Asks for a file and writes the picture to it.
    void SavePicture();
    /// Writes the picture to FileName in the format its extension names, a Windows bitmap for
    /// any other: the pixels as they stand, or for ".svg" and ".pdf" the same view as paths and
    /// text once the workbench has drawn it.
    void SavePictureAs(const QString& FileName);
    /// Puts the picture as it stands on the clipboard, and then the same as SVG beside it.
    void CopyPicture();
    /// Draws the view as paths and text for a page of the printer, shows it in the print
    /// preview and prints it from there.
    void Print();
    /// Where the graph's dialogs go: above the pop-out window while the graph floats.
    QWidget* DialogParent();

signals:
    /// A run was asked for.
    void Asked();
    /// Where the pointer is over the picture shown, "x = ..., y = ..."; empty once it left.
    void CoordinatesChanged(const QString& Text);
    /// Saving or printing failed; Message says why.
    void FileFailed(QWidget* Parent, const QString& Message);

private:
    /// A change of the view and its repaint.
    void AskDrag(const TDragStep& Step);
    void ShowCoordinates();
    void WritePicture(const TMayFail<QByteArray>& Bytes, const QString& FileName);
    void AddSvgToClipboard(const QImage& Copied, const TVectorPicture& Picture);
    void PreviewPrint(const TVectorPicture& Picture, const TRunResult& Result);
    static TFailure NotDrawn(const TRunResult& Result);
    TGraphWindow* Window() const;
    void SetMaximizeImage(int Image);

    QWidget* mainWindow_;
    TAsyncWorkbench& workbench_;
    QTabWidget* pages_;
    QWidget* sheet_;
    TPaintBox* paintBox_;
    QAction* maximizeAction_;
    /// The view at creation, which Reset view returns to.
    TView creationView_;
    /// The size the workbench draws the picture at, and how finely.
    QSize paneSize_;
    double pixelRatio_ = 1;
    /// The view of the picture shown, and where the pointer is over it.
    TView shownView_;
    std::optional<QPoint> pointer_;
    /// Made on the first print and kept, so that the printer chosen stays chosen.
    std::shared_ptr<QPrinter> printer_;
};
