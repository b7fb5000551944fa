/*
 * Turns Alt gestures over a number into edits of its text by filtering the events of the editor
 * and its viewport before they see them; a true result keeps the event from them. A drag lives in
 * drag_ from press to release, and works out its text from the literal as it stood at the press.
 * Keys and the wheel go through Step instead, which steps the current text and holds the step size
 * of a run in steps_. A literal's bounds are offsets in the joined lines, so they are converted
 * before the caret is placed.
 */
#include "number_scrubber.h"

#include "document_literals.h"
#include "lines_edit.h"
#include "literal_step.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

// One step for this many pixels near the press; beyond Slow pixels the steps come faster.
constexpr int PixelsPerStep = 4;
constexpr int Slow = 100;

// Ctrl: a tenth of the step; Shift: ten times it; both: the step itself.
int Finer(Qt::KeyboardModifiers Modifiers) {
    // The result is subtracted from a power of ten: an exponent of -1 becomes -2 with Ctrl and 0
    // with Shift.
    return ((Modifiers & Qt::ControlModifier) ? 1 : 0) - ((Modifiers & Qt::ShiftModifier) ? 1 : 0);
}

} // namespace

TNumberScrubber::TNumberScrubber(TLinesEdit& Editor, TDocumentLiterals& Literals)
    : QObject(&Editor), editor_(Editor), viewport_(Editor.viewport()), literals_(Literals) {
    // Key events arrive at the editor, mouse and wheel events at its viewport, so both are
    // filtered.
    editor_.installEventFilter(this);
    viewport_->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // on hovering.
    viewport_->setMouseTracking(true);
}

// The extra steps grow with the square of the distance beyond Slow: 80 pixels give 20 steps, 150
// give 37 + 5 * 5 = 62, and -150 give -62.
int64_t TNumberScrubber::DragSteps(int Pixels) {
    const int64_t distance = std::abs(Pixels);
    const int64_t far = std::max<int64_t>(0, distance - Slow) / 10;
    const int64_t steps = distance / PixelsPerStep + far * far;
    return Pixels < 0 ? -steps : steps;
}

bool TNumberScrubber::eventFilter(QObject* Watched, QEvent* Event) {
    // The editor's own events come while it is destroyed too, when it is no editor any more.
    if (Watched == viewport_) return ViewportEvent(*Event);
    const bool press = Event->type() == QEvent::KeyPress;
    if (!press && Event->type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(*Event);
    if (key.key() != Qt::Key_Alt) return press && KeyPress(key);
    // A key event carries no pointer position, so it is asked for; the Alt state comes from the
    // press or release itself.
    ShowCursor(viewport_->mapFromGlobal(QCursor::pos()), press ? Qt::AltModifier : Qt::NoModifier);
    return false;
}

bool TNumberScrubber::ViewportEvent(QEvent& Event) {
    switch (Event.type()) {
    case QEvent::MouseButtonPress: return MousePress(static_cast<const QMouseEvent&>(Event));
    case QEvent::MouseMove: return MouseMove(static_cast<const QMouseEvent&>(Event));
    case QEvent::MouseButtonRelease:
        if (!drag_) return false;
        drag_.reset();
        QToolTip::hideText();
        return true;
    case QEvent::Wheel: return Wheel(static_cast<const QWheelEvent&>(Event));
    default: return false;
    }
}

bool TNumberScrubber::Allowed() const {
    return !editor_.isReadOnly() && !Busy();
}

// The character under the point: the one before the caret position nearest to it when the
// point lies left of that position.
std::optional<TLiteralPlace> TNumberScrubber::LiteralUnder(const QPoint& Point) const {
    const QTextCursor cursor = editor_.cursorForPosition(Point);
    const int position = cursor.position() - (Point.x() < editor_.cursorRect(cursor).x() ? 1 : 0);
    // A point left of the text's first caret position gives -1.
    if (position < 0) return std::nullopt;
    return literals_.HoldingPosition(position);
}

bool TNumberScrubber::KeyPress(const QKeyEvent& Key) {
    const bool up = Key.key() == Qt::Key_Up, down = Key.key() == Qt::Key_Down;
    if ((!up && !down) || !(Key.modifiers() & Qt::AltModifier) || !Allowed()) return false;
    QTextCursor caret = editor_.textCursor();
    const std::optional<TLiteralPlace> literal = literals_.AtCaret(caret.position());
    if (!literal) return false;
    TLineDocument& lines = editor_.Lines();
    // Measured before the step, which may change the literal's length. With the caret before the 1
    // of 10 this is 2; after a step down to 9, end - 2 would lie before the literal, so the caret
    // is held at its start.
    const int fromEnd = lines.PositionOfOffset(int(literal->End)) - caret.position();
    const std::optional<TLiteralPlace> stepped = Step(*literal, up ? 1 : -1, Key.modifiers());
    if (stepped) {
        // The caret keeps its distance from the literal's end, within the literal.
        caret.setPosition(std::max(lines.PositionOfOffset(int(stepped->End)) - fromEnd,
                                   lines.PositionOfOffset(int(stepped->Begin))));
        editor_.setTextCursor(caret);
    }
    // The key is consumed even when no step could be made, so the caret does not move off the
    // literal.
    return true;
}

bool TNumberScrubber::MousePress(const QMouseEvent& Mouse) {
    if (Mouse.button() != Qt::LeftButton || !(Mouse.modifiers() & Qt::AltModifier) || !Allowed())
        return false;
    const std::optional<TLiteralPlace> literal = LiteralUnder(Mouse.position().toPoint());
    if (!literal) return false;
    const QString text = literals_.TextOf(*literal);
    const std::optional<TReadLiteral> read = ReadLiteral(text.toStdString());
    if (!read) return false;
    // The modifiers count at the press: changing Ctrl or Shift during the drag leaves its step as
    // it is.
    drag_ = TDrag{*literal, text, read->Form.StepExponent() - Finer(Mouse.modifiers()),
                  Mouse.position().toPoint().x()};
    return true;
}

bool TNumberScrubber::MouseMove(const QMouseEvent& Mouse) {
    if (!drag_) {
        if (Mouse.buttons() == Qt::NoButton)
            ShowCursor(Mouse.position().toPoint(), Mouse.modifiers());
        return false;
    }
    const int64_t steps = DragSteps(Mouse.position().toPoint().x() - drag_->StartX);
    if (steps == drag_->Steps) return true;
    // Stepping from the original by the whole distance, not from the last text, means that no
    // rounding adds up on the way.
    const std::optional<std::string> text = StepLiteral(
        drag_->Original.toStdString(), steps, drag_->StepExponent, drag_->Literal.SignAllowed);
    if (!text) return true;
    const QString written = QString::fromStdString(*text);
    // The place is replaced by the one returned, since the new text may be longer or shorter and
    // the next move writes over it.
    drag_->Literal = literals_.Write(drag_->Literal, written, drag_->Wrote);
    drag_->Wrote = true;
    drag_->Steps = steps;
    QToolTip::showText(Mouse.globalPosition().toPoint(), written, viewport_);
    return true;
}

// A wheel step is 120 units; a touchpad gives fewer at a time.
bool TNumberScrubber::Wheel(const QWheelEvent& Wheel) {
    if (!(Wheel.modifiers() & Qt::AltModifier) || !Allowed()) return false;
    const std::optional<TLiteralPlace> literal = LiteralUnder(Wheel.position().toPoint());
    if (!literal) return false;
    // With Alt held the toolkit may turn the wheel into a horizontal one.
    const QPoint delta = Wheel.angleDelta();
    wheelDelta_ += delta.y() != 0 ? delta.y() : delta.x();
    // The remainder is kept with its sign: three deltas of 50 make one step and leave 30, and -150
    // makes one step down and leaves -30.
    const int steps = wheelDelta_ / 120;
    wheelDelta_ %= 120;
    std::optional<TLiteralPlace> stepped = literal;
    for (int k = 0; k < std::abs(steps) && stepped; ++k)
        stepped = Step(*stepped, steps > 0 ? 1 : -1, Wheel.modifiers());
    return true;
}

std::optional<TLiteralPlace> TNumberScrubber::Step(const TLiteralPlace& Literal, int Direction,
                                                   Qt::KeyboardModifiers Modifiers) {
    const QString text = literals_.TextOf(Literal);
    // The step size is read anew when the literal starts elsewhere or was not the last one
    // written. Otherwise the stored one holds, so that digits gained or lost in a run do not
    // change it; the modifiers are applied afresh at each step.
    if (!steps_ || steps_->first != Literal.Begin || !literals_.LastWrote(Literal.Begin)) {
        const std::optional<TReadLiteral> read = ReadLiteral(text.toStdString());
        if (!read) return std::nullopt;
        steps_.emplace(Literal.Begin, read->Form.StepExponent());
    }
    const std::optional<std::string> stepped = StepLiteral(
        text.toStdString(), Direction, steps_->second - Finer(Modifiers), Literal.SignAllowed);
    if (!stepped) return std::nullopt;
    return literals_.Write(Literal, QString::fromStdString(*stepped), true);
}

void TNumberScrubber::ShowCursor(const QPoint& Point, Qt::KeyboardModifiers Modifiers) {
    const bool over = (Modifiers & Qt::AltModifier) && Allowed() && LiteralUnder(Point);
    viewport_->setCursor(over ? Qt::SizeHorCursor : Qt::IBeamCursor);
}
