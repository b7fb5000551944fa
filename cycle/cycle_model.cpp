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
    rowOfSlot_.clear();
    sharedRows_ = false;
}

size_t TCycleModel::FindRow(const std::string& Name) {
    auto [it, added] = rowOfName_.try_emplace(Name, rows_.size());
    if (added) rows_.push_back({Name});
    return it->second;
}

void TCycleModel::AddRow(int32_t Slot, const std::string& Name, const Extended& Value) {
    if (!variables_) Slot = -1;
    size_t row = FindRow(Name);
    if (rows_[row].Slot >= 0 && rows_[row].Slot != Slot) sharedRows_ = true;
    rows_[row].Slot = Slot;
    rows_[row].Value = Value;
    if (Slot >= 0) {
        if (size_t(Slot) >= rowOfSlot_.size()) rowOfSlot_.resize(size_t(Slot) + 1, NoRow);
        rowOfSlot_[Slot] = row;
    }
}

std::vector<std::pair<std::string, std::string>> TCycleModel::VariableRows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(rows_.size());
    for (const Row& row : rows_) {
        Extended value = row.Slot >= 0 ? (*variables_)[row.Slot].Value : row.Value;
        rows.emplace_back(row.Name, FormatValue(value, 15, DecimalSeparator));
    }
    return rows;
}
