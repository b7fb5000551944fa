#include "first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {
// The frame is handed on when the paint events of one update end: a zero timer started from
// the first of them fires after that.
class TFirstPaint : public QObject {
public:
    TFirstPaint(QWidget& Window, std::function<void()> Then)
        : QObject(&Window), then_(std::move(Then)) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            Watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};
} // namespace

void AfterFirstPaint(QWidget& Window, std::function<void()> Then) {
    Window.installEventFilter(new TFirstPaint(Window, std::move(Then)));
}

void ReportFirstPaint(QWidget& Window) {
    if (!qEnvironmentVariableIsSet("TALLYWICK_REPORT_FIRST_PAINT")) return;
    AfterFirstPaint(Window, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "tallywick: first paint at %lld\n",
                     (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    });
}
