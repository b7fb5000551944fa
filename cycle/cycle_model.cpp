#include "cycle_model.h"

#include <algorithm>

namespace {
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
} // namespace

size_t TCycleModel::CaseInsensitiveHash::operator()(const std::string& s) const {
    size_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ size_t(LowerAscii(c))) * 1099511628211ull;
    return h;
}

bool TCycleModel::CaseInsensitiveEqual::operator()(const std::string& a,
                                                   const std::string& b) const {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

void TCycleModel::ClearOutput() {
    output_.clear();
    droppedLines_ = 0;
}

void TCycleModel::COut(const std::string& Text) {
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

void TCycleModel::ClearVariables() {
    rows_.clear();
    rowOfName_.clear();
    std::fill(std::begin(hints_), std::end(hints_), Hint{});
}

size_t TCycleModel::FindRow(const std::string& Name) {
    Hint& hint = hints_[(reinterpret_cast<uintptr_t>(Name.data()) >> 4) % HintSlots];
    if (hint.Data == Name.data()) {
        const std::string& rowName = rows_[hint.Row].Name;
        if (rowName == Name || CaseInsensitiveEqual{}(rowName, Name)) return hint.Row;
    }
    auto [it, added] = rowOfName_.try_emplace(Name, rows_.size());
    if (added) rows_.push_back({Name, 0});
    hint = {Name.data(), it->second};
    return it->second;
}

void TCycleModel::CChangeVar(const std::string& Name, Extended Value) {
    rows_[FindRow(Name)].Value = Value;
}

std::vector<std::pair<std::string, std::string>> TCycleModel::VariableRows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(rows_.size());
    for (const Row& row : rows_)
        rows.emplace_back(row.Name, FormatValue(row.Value, 15, DecimalSeparator));
    return rows;
}
