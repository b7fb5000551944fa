// Windows whose size is given with their frame.
#pragma once

#include <QSize>

class QWidget;

/// Sizes Window so that, frame included, it is Outer. The frame is known only once the window
/// system has shown the window; before that the client area alone gets Outer.
void FitOuterSize(QWidget* Window, QSize Outer);
