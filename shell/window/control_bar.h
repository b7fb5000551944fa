// The strip at the top of the main window that holds the menu bar, the tool bar and the result
// bar, each in a row of its own behind a grip. It sizes its height to its visible rows.
#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class TControlBar : public QWidget {
public:
    static constexpr int RowSize = 30;
    /// Room left of every band for its grip.
    static constexpr int GripWidth = 11;

    explicit TControlBar(QWidget* Parent = nullptr);

    /// Adds a band in a new row below the others; it keeps its own width and height.
    void AddBand(QWidget* Band);
    /// Called on every resize, before the bands are placed.
    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ArrangeBands();
    QList<QWidget*> bands_;
};
