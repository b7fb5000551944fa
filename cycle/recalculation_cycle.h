// The recalculation cycle: prepares the standard library and the document, resets, compiles and
// evaluates, and routes value, errors, output and variables to the model. It owns the engine for
// its whole life and knows nothing of widgets; the graph joins it through the hooks.
#pragma once

#include "compiling.h"
#include "cycle_model.h"
#include "deep_stack.h"

#include <functional>
#include <string>

struct TGraphHooks {
    std::function<void()> LiftPen;  // before every compilation
    std::function<bool()> Painting; // true while the repaint runs the cycle
    std::function<void()> Repaint;  // the graph repaint, which runs the cycle once more
};

class TRecalculationCycle {
public:
    /// StdLibPath is where the standard library lives: a document of that path is calculated
    /// without the library in front of it.
    TRecalculationCycle(std::string StdLibText, std::string StdLibPath);

    TCompiler& Compiler() { return compiler_; }
    TCycleModel& Model() { return model_; }
    const TCycleModel& Model() const { return model_; }
    void SetGraphHooks(TGraphHooks Hooks) { hooks_ = std::move(Hooks); }

    /// The editor's text, lines joined with "\r\n".
    std::string EditorText;
    std::string FileName;
    bool ImmediateCalculating = true;

    /// One run. Faults leave it as exceptions; the caller hands them to AppException.
    void Memo1Change();
    /// A run on a stack deep enough for deeply nested programs, with every exception shown in
    /// the result bar: what the window's handlers call.
    void RunGuarded(const std::function<void()>& Work);
    void AppException(const std::exception& E);

    /// The source of a run: the standard library, a blank and the document, or the document
    /// alone when it is the standard library itself.
    std::string BuildSource() const;

private:
    bool IsStdLibDocument() const;

    std::string stdLibText_;
    std::string stdLibPath_;
    TCompiler compiler_;
    TCycleModel model_;
    TGraphHooks hooks_;
    TLargeStackThread runner_; // last, so that it ends before what its runs use
};
