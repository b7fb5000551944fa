/*
 * Appends each row's name and then its value to one buffer, noting where each text ends, and finds
 * the texts again from those ends.
 */
#include "variable_rows.h"

#include <limits>
#include <stdexcept>

TVariableRows::TVariableRows(std::initializer_list<TRow> Rows) {
    TBuilder builder;
    for (const auto& [name, value] : Rows) builder.Add(name, value);
    *this = builder.Finish();
}

// A text starts where the one before it ends: with ends 1 and 3, text 1 is the two bytes from
// offset 1.
std::string_view TVariableRows::Text(size_t Index) const {
    const std::vector<uint32_t>& ends = data_->Ends;
    const size_t begin = Index == 0 ? 0 : ends[Index - 1];
    return std::string_view(data_->Texts).substr(begin, ends[Index] - begin);
}

// The same rows are the same texts with the same ends.
bool TVariableRows::operator==(const TVariableRows& Other) const {
    // A list without rows may hold no data or empty data; both compare equal here, before data_ is
    // dereferenced.
    if (empty() || Other.empty()) return empty() == Other.empty();
    return data_->Ends == Other.data_->Ends && data_->Texts == Other.data_->Texts;
}

TVariableRows::TBuilder::TBuilder() : data_(std::make_shared<TData>()) {}

void TVariableRows::TBuilder::Reserve(size_t Rows, size_t TextBytes) {
    data_->Ends.reserve(2 * Rows);
    data_->Texts.reserve(TextBytes);
}

void TVariableRows::TBuilder::Add(std::string_view Name, std::string_view Value) {
    Append(Name);
    Append(Value);
}

void TVariableRows::TBuilder::Append(std::string_view Text) {
    std::string& texts = data_->Texts;
    // The buffer never outgrows the limit, so this subtraction cannot wrap, and every end fits 32
    // bits.
    if (Text.size() > std::numeric_limits<uint32_t>::max() - texts.size())
        throw std::length_error("variable list");
    texts.append(Text);
    data_->Ends.push_back(uint32_t(texts.size()));
}

TVariableRows TVariableRows::TBuilder::Finish() {
    TVariableRows rows;
    // Fresh data for the builder keeps later Adds out of the finished list.
    rows.data_ = std::exchange(data_, std::make_shared<TData>());
    return rows;
}
