/*
 * Gathers a run's printed text up to a size limit and turns the engine's variables into rows of
 * text.
 */
#include "cycle_model.h"

#include <string_view>
#include <unordered_set>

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

std::vector<std::pair<std::string, std::string>> TCycleModel::VariableRows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!variables_) return rows;
    // A name declared twice (a directive can do that) is read through its first variable.
    std::unordered_set<std::string_view> shown;
    for (const TVariable& variable : *variables_) {
        // Unnamed variables get no row; insert reports false for a name already shown.
        if (variable.Name.empty() || !shown.insert(variable.Name).second) continue;
        rows.emplace_back(variable.Name, FormatValue(variable.Value, 15, DecimalSeparator));
    }
    return rows;
}
