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
    /// One row per name, letter case ignored; a new name goes to the bottom. Slot, when not
    /// negative, stands for the name until the variables are cleared (the engine's index of the
    /// variable), so that a name is looked up once, not on every assignment.
    /// A row with a slot shows the value of that entry of the variable table (see
    /// SetVariableTable) rather than a copy: variables change only with this event, and copying
    /// an extended value just stored costs more than the rest of the assignment.
    void CChangeVar(int32_t Slot, const std::string& Name, const Extended& Value) {
        // A negative slot converts to a size beyond any table.
        size_t row = size_t(Slot) < rowOfSlot_.size() ? rowOfSlot_[size_t(Slot)] : NoRow;
        if (row == NoRow) return AddRow(Slot, Name, Value);
        rows_[row].Slot = Slot;
    }
    /// The engine's variable table, whose entries the slots of CChangeVar index.
    void SetVariableTable(const std::vector<TVariable>* Variables) { variables_ = Variables; }
    /// Whether a change of a variable whose row exists can alter the list: only when two
    /// variables share a row (names that differ in letter case only), which then shows the one
    /// changed last, or when rows keep copies of the values for want of the table.
    bool NeedsEveryChange() const { return sharedRows_ || !variables_; }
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
        int32_t Slot = -1; // the variable whose value the row shows, if not negative
        Extended Value = 0;
    };

    std::string output_;
    size_t droppedLines_ = 0;
    size_t FindRow(const std::string& Name);
    void AddRow(int32_t Slot, const std::string& Name, const Extended& Value);

    std::vector<Row> rows_;
    static constexpr size_t NoRow = SIZE_MAX;
    std::vector<size_t> rowOfSlot_;
    bool sharedRows_ = false;
    const std::vector<TVariable>* variables_ = nullptr;
    std::unordered_map<std::string, size_t, CaseInsensitiveHash, CaseInsensitiveEqual> rowOfName_;
};
