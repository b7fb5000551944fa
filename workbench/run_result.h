// What the window shows after a complete run, taken from the workbench in one piece.
#pragma once

#include "document.h"
#include "graph_view.h"
#include "variable_rows.h"

#include <QImage>
#include <QMetaType>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TRunResult {
    std::string ResultText;
    /// Whether the result bar shows a value, not an error message or a fault.
    bool ResultIsValue = false;
    /// What most likely went wrong, for the status bar; empty when there is nothing to say.
    std::string Hint;
    std::string Output;
    TVariableRows Variables;
    /// The engine's error state after the run, which a double click on the result bar uses.
    int32_t ErrorCode = 0;
    int32_t ErrorPos = 0;
    /// Where that error lies in the user's texts, when it has a position.
    std::optional<TErrorPlace> ErrorPlace;
    /// The names of the functions that the program and the standard library define.
    std::vector<std::string> FunctionNames;
    /// The pane's picture as the last complete repaint drew it.
    QImage Picture;
    /// The view in the pane's pixels.
    TView View;
    /// The run was stopped or met the time limit: moving the view draws the grid alone until a
    /// calculation is asked for.
    bool Halted = false;
};
Q_DECLARE_METATYPE(TRunResult)
