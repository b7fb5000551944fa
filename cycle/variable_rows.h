// The variable list's rows: names and value texts in one buffer, shared by every copy, so that a
// program of a million variables hands its list to the window without copying it or spending a
// heap block per text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TVariableRows {
    /// The texts of all rows, name and value after each other, and where each text ends. A list
    /// holds at most the variables of one document, whose texts stay far below 4 GB.
    struct TData {
        std::string Texts;
        std::vector<uint32_t> Ends;
    };

public:
    using TRow = std::pair<std::string_view, std::string_view>;

    TVariableRows() = default;
    TVariableRows(std::initializer_list<TRow> Rows);

    size_t size() const { return data_ ? data_->Ends.size() / 2 : 0; }
    bool empty() const { return size() == 0; }
    std::string_view Name(size_t Row) const { return Text(2 * Row); }
    std::string_view Value(size_t Row) const { return Text(2 * Row + 1); }
    TRow operator[](size_t Row) const { return {Name(Row), Value(Row)}; }

    class TIterator {
    public:
        TIterator(const TVariableRows& Rows, size_t Row) : rows_(&Rows), row_(Row) {}
        TRow operator*() const { return (*rows_)[row_]; }
        TIterator& operator++() {
            ++row_;
            return *this;
        }
        bool operator==(const TIterator& Other) const { return row_ == Other.row_; }

    private:
        const TVariableRows* rows_;
        size_t row_;
    };
    TIterator begin() const { return {*this, 0}; }
    TIterator end() const { return {*this, size()}; }

    bool operator==(const TVariableRows& Other) const;

    /// Makes a list row by row; the list it finishes is not changed again.
    class TBuilder {
    public:
        TBuilder();
        /// Room for Rows rows whose texts take TextBytes in all.
        void Reserve(size_t Rows, size_t TextBytes);
        void Add(std::string_view Name, std::string_view Value);
        TVariableRows Finish();

    private:
        void Append(std::string_view Text);

        std::shared_ptr<TData> data_;
    };

private:
    std::string_view Text(size_t Index) const;

    std::shared_ptr<const TData> data_;
};
