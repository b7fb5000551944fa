#include "recalculation_cycle.h"

#include "deep_stack.h"
#include "source_preparation.h"

#include <algorithm>

namespace {
// Only the letters A to Z change, as the file names are compared.
std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

void ModelOut(void* model, TCompiler&, const std::string& text) {
    static_cast<TCycleModel*>(model)->COut(text);
}

void ModelVarChange(void* model, TCompiler& sender, const std::string& name,
                    const Extended& value) {
    static_cast<TCycleModel*>(model)->CChangeVar(sender.VariableIndexOf(name), name, value);
}
} // namespace

TRecalculationCycle::TRecalculationCycle(std::string StdLibText, std::string StdLibPath)
    : stdLibText_(std::move(StdLibText)), stdLibPath_(std::move(StdLibPath)) {
    compiler_.RegisterBuiltins();
    compiler_.OnOut = TOutEvent(&model_, ModelOut);
    model_.SetVariableTable(&compiler_.Variables);
}

bool TRecalculationCycle::IsStdLibDocument() const {
    return LowerAscii(FileName) == LowerAscii(stdLibPath_);
}

std::string TRecalculationCycle::BuildSource() const {
    if (IsStdLibDocument()) return EditorText;
    return stdLibText_ + " " + EditorText;
}

void TRecalculationCycle::Memo1Change() {
    if (!ImmediateCalculating) return;
    std::string source = PrepareProgram(BuildSource());
    model_.ClearOutput();
    model_.ClearVariables();
    compiler_.Reset();
    if (hooks_.LiftPen) hooks_.LiftPen();
    compiler_.OnVarChange = TVarChangeEvent(&model_, ModelVarChange);
    compiler_.Compile(source);
    if (compiler_.ErrorCode == 0) {
        // Every variable is declared while compiling, so every row exists before the run, and
        // shows its variable's value from the table: the run's assignments can alter the list
        // only in the rare case that the model needs to hear of each.
        if (!model_.NeedsEveryChange()) compiler_.OnVarChange = {};
        Extended value = compiler_.Evaluate(compiler_.Root);
        model_.ResultText = FormatValue(value, 15, model_.DecimalSeparator);
        model_.ResultIsValue = true;
        bool painting = hooks_.Painting && hooks_.Painting();
        if (!painting && hooks_.Repaint) hooks_.Repaint();
    }
    if (compiler_.ErrorCode != 0) {
        model_.ResultText = ErrorText(compiler_.ErrorCode);
        model_.ResultIsValue = false;
    }
}

void TRecalculationCycle::AppException(const std::exception& E) {
    model_.ResultText = E.what();
    model_.ResultIsValue = false;
}

void TRecalculationCycle::RunGuarded(const std::function<void()>& Work) {
    try {
        runner_.Run(Work);
    } catch (const std::exception& e) {
        AppException(e);
    }
}
