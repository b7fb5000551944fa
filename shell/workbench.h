// The engine, the recalculation cycle and the graph picture, wired together as the window wires
// them. The window and the batch mode both drive this; it has no widgets.
#pragma once

#include "graph.h"
#include "recalculation_cycle.h"

#include <functional>
#include <string>

class TWorkbench {
public:
    /// The picture starts at 800 x 600 with the origin half way down a pane PaneHeight high.
    TWorkbench(std::string StdLibText, std::string StdLibPath, int PaneWidth, int PaneHeight);

    TRecalculationCycle Cycle;
    TGraph Graph;
    /// Called when a repaint has drawn the whole picture, to copy it to the screen.
    std::function<void()> OnPictureReady;

    /// One run of the cycle after an edit; a fault is shown in the result bar.
    void Memo1Change();
    /// The pane's repaint: grid and a run of the program; a fault is shown in the result bar
    /// and the picture is not handed on.
    void PaintBox1Paint();
    /// Any work on the engine or the picture, with faults shown in the result bar.
    void Guarded(const std::function<void()>& Work) { Cycle.RunGuarded(Work); }

private:
    void Repaint();
};
