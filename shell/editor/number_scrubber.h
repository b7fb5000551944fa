// Scrubbing a number in the editor: Alt and a horizontal drag over a literal change it as the
// pointer moves, one step for every few pixels and faster further out; Alt and the wheel over
// it, or Alt+Up and Alt+Down with the caret in or next to it, step it once, Shift ten times the
// step and Ctrl a tenth of it. A drag is one undo step, and so are steps one after the other on
// the same literal. While Alt is held the pointer shows a horizontal-resize cursor over a
// number, and during a drag a tool tip shows the literal.
#pragma once

#include "number_literals.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;
class TDocumentLiterals;
class TLinesEdit;

class TNumberScrubber : public QObject {
    Q_OBJECT

public:
    TNumberScrubber(TLinesEdit& Editor, TDocumentLiterals& Literals);

    /// Whether the editor is busy with something else, such as a find: no gesture scrubs then,
    /// nor while the editor is read-only.
    std::function<bool()> Busy = [] { return false; };

    /// The steps that a drag Pixels wide makes: one for every few pixels, more further out.
    static int64_t DragSteps(int Pixels);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TDrag {
        TLiteralPlace Literal;
        QString Original;
        int StepExponent;
        int StartX;
        int64_t Steps = 0;
        bool Wrote = false;
    };

    bool ViewportEvent(QEvent& Event);
    bool Allowed() const;
    std::optional<TLiteralPlace> LiteralUnder(const QPoint& Point) const;
    bool KeyPress(const QKeyEvent& Key);
    bool MousePress(const QMouseEvent& Mouse);
    bool MouseMove(const QMouseEvent& Mouse);
    bool Wheel(const QWheelEvent& Wheel);
    /// One step as a key or the wheel makes it, joining the steps made on the literal before.
    std::optional<TLiteralPlace> Step(const TLiteralPlace& Literal, int Direction,
                                      Qt::KeyboardModifiers Modifiers);
    void ShowCursor(const QPoint& Point, Qt::KeyboardModifiers Modifiers);

    TLinesEdit& editor_;
    QWidget* viewport_;
    TDocumentLiterals& literals_;
    std::optional<TDrag> drag_;
    /// The step of the steps one after the other: it stays as it was at the first of them.
    std::optional<std::pair<size_t, int>> steps_;
    int wheelDelta_ = 0;
};
