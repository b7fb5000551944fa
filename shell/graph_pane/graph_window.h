// The window into which the graph sheet pops out of the page control.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QStatusBar;
class QTabWidget;

/// A stay-on-top top-level window of its own, captioned "Graph", that holds a sheet taken from a
/// page control, with a status bar of its own below it: at the place it is given, or else centred
/// on the desktop and at least at the size the sheet had there. However it is freed (by the main
/// window, by its close box or at exit), it gives the sheet back first, so the sheet never dies
/// with it.
class TGraphWindow : public QWidget {
public:
    /// Takes Sheet out of Pages and shows it filling the window, at Place when there is one.
    TGraphWindow(QTabWidget* Pages, QWidget* Sheet, std::optional<QRect> Place = {});
    /// GraphDestroy: docks the sheet back before the window's contents are freed.
    ~TGraphWindow() override;

    /// Called once the sheet is back in its page control.
    std::function<void()> OnDock;

    /// Puts the sheet back in its page control, at its old place, and shows that page; does
    /// nothing once the sheet is back.
    void Dock();
    /// Where the pointer is over the graph, in the window's status bar.
    void ShowCoordinates(const QString& Text);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    bool HoldsSheet() const;
    void Centre();

    QPointer<QTabWidget> pages_;
    QPointer<QWidget> sheet_;
    /// The sheet's size in the page control: the window is never smaller.
    QSize dockedSize_;
    QStatusBar* statusBar_;
    int page_;
    QIcon icon_;
    QString caption_;
    std::optional<QRect> place_;
};
