// What waits for the window's first frame: the window icon's lookup in the icon theme, which
// would delay it by a few milliseconds, and, with TALLYWICK_REPORT_FIRST_PAINT set, a report of
// the frame on standard error, so that a script can time start-up from exec to first frame.
#pragma once

#include <functional>

class QWidget;

/// Calls Then once Window's first frame has been painted and handed to the display.
void AfterFirstPaint(QWidget& Window, std::function<void()> Then);

/// When TALLYWICK_REPORT_FIRST_PAINT is set, prints "tallywick: first paint at N" to standard
/// error after Window's first frame, N being the system's monotonic clock (CLOCK_MONOTONIC) in
/// nanoseconds. Does nothing otherwise.
void ReportFirstPaint(QWidget& Window);
