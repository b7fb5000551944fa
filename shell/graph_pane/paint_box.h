// The graph pane's paint box: shows the picture that the last complete repaint drew, and
// nothing else; painting it never asks for a picture. It takes the focus, shows it with a frame,
// and hands on the keys it is given.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* Parent = nullptr);

    /// Every move of the pointer over the box, with or without a button held: the buttons and
    /// keys held and the position in the box's pixels.
    std::function<void(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Keys, int X, int Y)>
        OnMouseMove;
    /// The pointer left the box.
    std::function<void()> OnLeave;

    /// Whole steps of the mouse wheel over the box, forward positive, at the pointer's position.
    std::function<void(int X, int Y, int Steps)> OnWheel;

    /// A key pressed while the box has the focus; returns whether it was used.
    std::function<bool(int Key, Qt::KeyboardModifiers Modifiers)> OnKey;

    /// The box's window went to another screen, whose pixels may be finer or coarser.
    std::function<void()> OnScreenChange;

    /// Shows a finished picture.
    void SetPicture(const QImage& Picture);
    const QImage& Picture() const { return picture_; }

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    QImage picture_;
    /// Wheel motion short of a whole step, kept for the next event (fine-grained wheels).
    int wheelRest_ = 0;
};
