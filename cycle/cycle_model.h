// What the window shows after a run: the result bar, the output pane and the variable list.
// The window and the batch mode read it; the cycle writes it.
#pragma once

#include "compiling.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TCycleModel {
public:
    /// The output pane keeps at most this many bytes; lines beyond it are counted, not kept.
    static constexpr size_t OutputLimit = size_t(1) << 20;

    std::string ResultText;
    /// Whether the result bar shows a value, not an error message or a fault.
    bool ResultIsValue = false;
    std::string DecimalSeparator = ".";

    void ClearOutput();
    void COut(const std::string& Text);
    /// The pane's text; when lines were dropped, a last line says how many.
    std::string OutputText() const;
    size_t DroppedOutputLines() const { return droppedLines_; }

    void ClearVariables();
    /// One row per name, letter case ignored; a new name goes to the bottom.
    void CChangeVar(const std::string& Name, Extended Value);
    /// The rows in declaration order, values written with 15 digits.
    std::vector<std::pair<std::string, std::string>> VariableRows() const;

private:
    struct CaseInsensitiveHash {
        size_t operator()(const std::string& s) const;
    };
    struct CaseInsensitiveEqual {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    struct Row {
        std::string Name;
        Extended Value;
    };

    std::string output_;
    size_t droppedLines_ = 0;
    size_t FindRow(const std::string& Name);

    std::vector<Row> rows_;
    // The row last found for a name's characters, by their address: a hint, checked before use,
    // that spares hashing the name on every assignment of a loop.
    static constexpr size_t HintSlots = 64;
    struct Hint {
        const char* Data = nullptr;
        size_t Row = 0;
    };
    Hint hints_[HintSlots];
    std::unordered_map<std::string, size_t, CaseInsensitiveHash, CaseInsensitiveEqual> rowOfName_;
};
