// A hook for measuring start-up: with TALLYWICK_REPORT_FIRST_PAINT set, the window's first
// painted frame is reported on standard error, so that a script can time exec to first frame.
#pragma once

class QWidget;

/// When TALLYWICK_REPORT_FIRST_PAINT is set, prints "tallywick: first paint at N" to standard
/// error once Window's first frame has been painted and handed to the display, N being the
/// system's monotonic clock (CLOCK_MONOTONIC) in nanoseconds. Does nothing otherwise.
void ReportFirstPaint(QWidget& Window);
