#include "cycle_model.h"

void TCycleModel::ClearOutput() {
    output_.clear();
    // COut keeps text again only once this count is back at zero.
    droppedLines_ = 0;
}

void TCycleModel::COut(const std::string& Text) {
    // After one text is dropped, later ones are too, even if they would fit, so the kept output
    // has no gap.
    if (droppedLines_ == 0 && output_.size() + Text.size() <= OutputLimit) {
        output_ += Text;
        return;
    }
    ++droppedLines_;
}

std::string TCycleModel::OutputText() const {
    if (droppedLines_ == 0) return output_;
    return output_ + "[Output limit of " + std::to_string(OutputLimit >> 20) +
           " MB reached: " + std::to_string(droppedLines_) + " more lines not shown]\r\n";
}

TVariableRows TCycleModel::VariableRows() const {
    TVariableRows::TBuilder rows;
    if (!engine_) return rows.Finish();
    const std::vector<TVariable>& variables = engine_->Variables;
    // Most names are short, and most values are short integers.
    rows.Reserve(variables.size(), variables.size() * 16);
    for (size_t i = 0; i < variables.size(); ++i) {
        const TVariable& variable = variables[i];
        // A name declared twice (a directive can do that) is read through its first variable.
        if (variable.Name.empty() || engine_->FindVariable(variable.Name) != int32_t(i)) continue;
        rows.Add(variable.Name, FormatValue(variable.Value, 15, DecimalSeparator));
    }
    return rows.Finish();
}
