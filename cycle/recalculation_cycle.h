// The recalculation cycle: prepares the standard library and the document, resets, compiles and
// evaluates, and routes value, errors and output to the model. It owns the engine for its whole
// life and knows nothing of widgets or of the graph.
#pragma once

#include "compiling.h"
#include "cycle_model.h"
#include "document.h"
#include "source_preparation.h"
#include "text_position.h"

#include <optional>
#include <string>

class TRecalculationCycle {
public:
    /// StdLibPath is where the standard library lives: a document of that path is calculated
    /// without the library in front of it.
    TRecalculationCycle(std::string StdLibText, std::string StdLibPath);

    TCompiler& Compiler() { return compiler_; }
    const TCompiler& Compiler() const { return compiler_; }
    TCycleModel& Model() { return model_; }
    const TCycleModel& Model() const { return model_; }

    /// One run without the repaint: prepares, empties the output, resets, compiles, evaluates
    /// and writes the value or the engine error to the result bar. Returns whether the
    /// evaluation ran to its end, which is when the graph is repainted. Faults leave it as
    /// exceptions; a stop standing when it is called ends it before it touches the model.
    bool Run(const TDocument& Document);
    /// Run, told that Document is the one that the last run calculated, unchanged since: the
    /// preparation that the last run completed of it is used again.
    bool RunAgain(const TDocument& Document);
    /// Shows the message of an exception that ended a run in the result bar.
    void AppException(const std::exception& E);

    /// The source of a run: the standard library, a blank and the document, or the document
    /// alone when it is the standard library itself.
    std::string BuildSource(const TDocument& Document) const;
    /// Where the engine error of the last run of Document was raised; none when no error
    /// stands or it has no position.
    std::optional<TErrorPlace> ErrorPlace(const TDocument& Document) const;
    /// Where a position of the last run's prepared text lies in the library or in Document.
    std::optional<TErrorPlace> PlaceOf(const TDocument& Document, int32_t Position) const;

private:
    bool IsStdLibDocument(const TDocument& Document) const;
    void ShowErrorIfAny();
    /// The model's hint, from the engine's state as it stands.
    void ShowHint(const TDocument& Document);

    std::string stdLibText_;
    std::string stdLibPath_;
    TCompiler compiler_;
    TCycleModel model_;
    bool Calculate(const TDocument& Document, bool Prepared);

    /// The last run's prepared text with its map back to the source.
    TPreparedProgram prepared_;
    /// Whether the last run's preparation completed: prepared_ is that run's document's.
    bool preparedLastRun_ = false;
};
