// What the window shows after a run: the result bar, the output pane and the variable list.
// The window and the batch mode read it; the cycle writes it.
#pragma once

#include "compiling.h"
#include "variable_rows.h"

#include <string>

class TCycleModel {
public:
    /// The output pane keeps at most this many bytes; lines beyond it are counted, not kept.
    static constexpr size_t OutputLimit = size_t(1) << 20;

    std::string ResultText;
    /// Whether the result bar shows a value, not an error message or a fault.
    bool ResultIsValue = false;
    /// What most likely went wrong, or a doubtful call, in one line; empty when there is none.
    std::string Hint;
    std::string DecimalSeparator = ".";

    void ClearOutput();
    void COut(const std::string& Text);
    /// The pane's text; when lines were dropped, a last line says how many.
    std::string OutputText() const;
    size_t DroppedOutputLines() const { return droppedLines_; }

    /// The engine whose variable table the variable list shows.
    void SetEngine(const TCompiler* Engine) { engine_ = Engine; }
    /// One row per variable name, letter case included, in the order of first declaration,
    /// with the value of the variable that the program reads by that name, written with 15
    /// digits. Read from the table, so it shows the values as the last run left them.
    TVariableRows VariableRows() const;

private:
    std::string output_;
    size_t droppedLines_ = 0;
    const TCompiler* engine_ = nullptr;
};
