/*
 * Moves a sheet out of a tab control into a window of its own and back again. The constructor
 * notes the sheet's size, index, icon and caption while it is still a tab, because removing the
 * tab loses them. Dock uses them to restore the tab, whether it is called directly or by the
 * destructor.
 */
#include "graph_window.h"

#include "outer_size.h"
#include "window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The window's size including its frame.
constexpr QSize OuterSize(320, 240);
} // namespace

TGraphWindow::TGraphWindow(QTabWidget* Pages, QWidget* Sheet, std::optional<QRect> Place)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), pages_(Pages), sheet_(Sheet),
      dockedSize_(Sheet->size()), statusBar_(new QStatusBar(this)), page_(Pages->indexOf(Sheet)),
      icon_(Pages->tabIcon(page_)), caption_(Pages->tabText(page_)), place_(Place) {
    setWindowTitle(QStringLiteral("Graph"));
    // GraphClose: closing frees the window, which docks the sheet; and the window alone never
    // keeps the application running once the main window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Runs showEvent at once, so the window has its size and place before the sheet enters the
    // layout.
    show();
    Pages->removeTab(page_);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(Sheet, 1);
    fill->addWidget(statusBar_);
    Sheet->show();
}

TGraphWindow::~TGraphWindow() {
    // Must happen in the destructor's body: QWidget's own destructor, which runs next, deletes the
    // children, and the sheet is one.
    Dock();
}

bool TGraphWindow::HoldsSheet() const {
    return sheet_ && sheet_->parentWidget() == this;
}

void TGraphWindow::Dock() {
    if (!HoldsSheet() || !pages_) return;
    layout()->removeWidget(sheet_);
    // Gives the sheet a new parent, so HoldsSheet turns false and a second Dock does nothing.
    pages_->insertTab(page_, sheet_, icon_, caption_);
    pages_->setCurrentWidget(sheet_);
    if (OnDock) OnDock();
}

void TGraphWindow::ShowCoordinates(const QString& Text) {
    statusBar_->showMessage(Text);
}

void TGraphWindow::showEvent(QShowEvent* Event) {
    if (place_) {
        PlaceWindow(*this, *place_);
    } else {
        FitOuterSize(this, OuterSize);
        resize(size().expandedTo(dockedSize_ + QSize(0, statusBar_->sizeHint().height())));
        Centre();
    }
    QWidget::showEvent(Event);
}

void TGraphWindow::Centre() {
    // Shifts by the distance between the centres: with the screen's at 960 and the frame's at 260,
    // x grows by 700.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}
