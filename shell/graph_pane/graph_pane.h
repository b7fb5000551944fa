// What the window does for its graph: the drags over the picture and their modes, the view
// reset, popping the graph out into a window of its own and back, and saving, copying and
// printing the picture. The runs that these ask for go to the workbench; the window shows what
// comes back.
#pragma once

#include "graph_dialogs.h"
#include "graph_view.h"
#include "may_fail.h"
#include "run_result.h"
#include "view_drag.h"

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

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

    /// A move of the pointer over the graph: a drag with the left button changes the view by the
    /// drag mode and repaints at once.
    void MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    /// Steps of the wheel over the graph zoom about the pointer.
    void MouseWheel(int X, int Y, int Steps);
    /// Asks for the graph's repaint.
    void Repaint();
    /// The picture takes the pane's new size and is drawn anew; the same size asks for nothing.
    void ResizePane(const QSize& Size);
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
    /// Saving or printing failed; Message says why.
    void FileFailed(QWidget* Parent, const QString& Message);

private:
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
    /// The size the workbench draws the picture at.
    QSize paneSize_;
    /// Made on the first print and kept, so that the printer chosen stays chosen.
    std::shared_ptr<QPrinter> printer_;
};
