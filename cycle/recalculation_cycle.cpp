#include "recalculation_cycle.h"

#include "hints.h"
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
} // namespace

TRecalculationCycle::TRecalculationCycle(std::string StdLibText, std::string StdLibPath)
    : stdLibText_(std::move(StdLibText)), stdLibPath_(std::move(StdLibPath)) {
    compiler_.RegisterBuiltins();
    compiler_.OnOut = TOutEvent(&model_, ModelOut);
    model_.SetEngine(&compiler_);
}

bool TRecalculationCycle::IsStdLibDocument(const TDocument& Document) const {
    return LowerAscii(Document.FileName) == LowerAscii(stdLibPath_);
}

std::string TRecalculationCycle::BuildSource(const TDocument& Document) const {
    if (IsStdLibDocument(Document)) return Document.Text;
    return stdLibText_ + " " + Document.Text;
}

bool TRecalculationCycle::Run(const TDocument& Document) {
    return Calculate(Document, false);
}

bool TRecalculationCycle::RunAgain(const TDocument& Document) {
    return Calculate(Document, preparedLastRun_);
}

bool TRecalculationCycle::Calculate(const TDocument& Document, bool Prepared) {
    // Until its preparation completes, a run of another document leaves none to use again.
    preparedLastRun_ = Prepared;
    // A run that the time limit or a stop ends before it begins, as the repaint's run after the
    // limit struck, leaves the model as the run that met the limit left it.
    compiler_.StopIfRequested();
    if (!Prepared) {
        // A huge text is prepared within the time limit too.
        prepared_ =
            PrepareMappedProgram(BuildSource(Document), [this] { compiler_.StopIfRequested(); });
        preparedLastRun_ = true;
    }
    model_.ClearOutput();
    model_.Hint.clear();
    compiler_.Reset();
    compiler_.Compile(prepared_.Text);
    // The warnings of the compilation stand also when a fault ends the evaluation.
    ShowHint(Document);
    if (compiler_.ErrorCode != ecNone) {
        ShowErrorIfAny();
        return false;
    }
    const Extended value = compiler_.Evaluate(compiler_.Root);
    model_.ResultText = FormatValue(value, 15, model_.DecimalSeparator);
    model_.ResultIsValue = true;
    ShowErrorIfAny();
    if (compiler_.ErrorCode != ecNone) ShowHint(Document);
    return true;
}

std::optional<TErrorPlace> TRecalculationCycle::ErrorPlace(const TDocument& Document) const {
    if (compiler_.ErrorCode == ecNone) return std::nullopt;
    return PlaceOf(Document, compiler_.ErrorPos);
}

std::optional<TErrorPlace> TRecalculationCycle::PlaceOf(const TDocument& Document,
                                                        int32_t Position) const {
    const std::optional<uint32_t> offset = prepared_.SourceOffsetOf(Position);
    if (!offset) return std::nullopt;
    if (IsStdLibDocument(Document)) return TErrorPlace{false, LineColumnAt(Document.Text, *offset)};
    // The source is the library, one blank, then the document.
    const size_t documentStart = stdLibText_.size() + 1;
    if (*offset < documentStart) return TErrorPlace{true, LineColumnAt(stdLibText_, *offset)};
    return TErrorPlace{false, LineColumnAt(Document.Text, *offset - documentStart)};
}

// An engine error replaces the value in the result bar.
void TRecalculationCycle::ShowErrorIfAny() {
    if (compiler_.ErrorCode == ecNone) return;
    model_.ResultText = ErrorText(compiler_.ErrorCode);
    model_.ResultIsValue = false;
}

void TRecalculationCycle::ShowHint(const TDocument& Document) {
    model_.Hint = RunHint(compiler_, prepared_.Text,
                          [&](int32_t Position) { return PlaceOf(Document, Position); });
}

void TRecalculationCycle::AppException(const std::exception& E) {
    model_.ResultText = FaultText(E);
    model_.ResultIsValue = false;
}
