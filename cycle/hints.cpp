#include "hints.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

/// What a hint reads of the run.
struct THintInput {
    const TCompiler& Compiler;
    std::string_view Prepared;
    const TPlaceOf& PlaceOf;
};

// Names this long are matched by letter case alone: their edit distance would take long.
constexpr size_t LongestNameCompared = 64;
// A string constant is quoted up to this many characters.
constexpr size_t LongestQuote = 24;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Quoted(std::string_view Text) {
    return "\"" + std::string(Text) + "\"";
}

std::string LineColumn(const TLineColumn& Place) {
    return "line " + std::to_string(Place.Line) + ", column " + std::to_string(Place.Column);
}

std::string ArgumentCount(int32_t Count) {
    if (Count == 0) return "no arguments";
    return std::to_string(Count) + (Count == 1 ? " argument" : " arguments");
}

// An operator as the user writes it: preparation turns ":=", "<=", ">=" and "<>" into one
// character each.
std::string Written(char Operator) {
    switch (Operator) {
    case '\'': return ":=";
    case '{': return "<=";
    case '}': return ">=";
    case '!': return "<>";
    default: return std::string(1, Operator);
    }
}

// The name that ends just before the 1-based position End of Text; empty when none does. Digits
// in front of its first letter belong to a number.
std::string_view NameBefore(std::string_view Text, int32_t End) {
    const size_t stop = size_t(std::clamp<int64_t>(int64_t(End) - 1, 0, int64_t(Text.size())));
    size_t start = stop;
    while (start > 0 && IsNameCharacter(Text[start - 1])) --start;
    while (start < stop && !IsLetter(Text[start])) ++start;
    return Text.substr(start, stop - start);
}

// Edits that turn A into B, letter case aside: insertions, deletions, replacements and swaps of
// neighbours count one each.
size_t EditDistance(std::string_view A, std::string_view B) {
    std::vector<size_t> beforeLast(B.size() + 1), last(B.size() + 1), row(B.size() + 1);
    for (size_t j = 0; j <= B.size(); ++j) last[j] = j;
    for (size_t i = 1; i <= A.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= B.size(); ++j) {
            const bool same = Lower(A[i - 1]) == Lower(B[j - 1]);
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Lower(A[i - 1]) == Lower(B[j - 2]) &&
                Lower(A[i - 2]) == Lower(B[j - 1]))
                row[j] = std::min(row[j], beforeLast[j - 2] + 1);
        }
        std::swap(beforeLast, last);
        std::swap(last, row);
    }
    return last[B.size()];
}

// The function that Name most likely meant: one named so but for letter case, else the first
// nearest within a third of Name's length. Entries named Name itself, such as a failed
// definition's, do not count.
std::string NearestFunction(const TCompiler& Compiler, std::string_view Name) {
    const size_t limit = Name.size() > LongestNameCompared ? 0 : (Name.size() + 1) / 3;
    std::string nearest;
    size_t best = limit + 1;
    for (const TFunction& function : Compiler.Functions) {
        const std::string_view candidate = function.Name;
        if (candidate.empty() || candidate == Name) continue;
        if (SameIgnoringCase(candidate, Name)) return function.Name;
        if (size_t(std::abs(int64_t(candidate.size()) - int64_t(Name.size()))) > limit) continue;
        const size_t distance = EditDistance(candidate, Name);
        if (distance < best) {
            best = distance;
            nearest = function.Name;
        }
    }
    return nearest;
}

std::string NotAFunction(const TCompiler& Compiler, std::string_view Name) {
    const std::string name(Name);
    const bool variable = Compiler.FindVariable(Name) >= 0;
    const std::string hint =
        name + (variable ? " is a variable, not a function" : " is not a function");
    const std::string nearest = NearestFunction(Compiler, Name);
    if (!nearest.empty()) return hint + "; did you mean " + nearest + "?";
    if (variable) return hint;
    return hint + "; a function is defined before its first use, as " + name + "(x) = ...";
}

// A name unknown when it was read, followed by "(", is taken for a definition; most often it
// was meant as a call. The errors raised after it follow from it.
bool FollowsFailedDefinition(const TCompiler& Compiler) {
    return Compiler.Notes.FailedDefinition >= 0 &&
           Compiler.ErrorPos >= Compiler.Notes.FailedDefinitionErrorAt;
}

std::string TooManyArguments(const TCompiler& Compiler, std::string_view Name) {
    const std::string hint = "Too many arguments: no call takes more than five";
    const int32_t function = Name.empty() ? -1 : Compiler.FindFunction(Name);
    if (function < 0) return hint;
    return hint + ", and " + std::string(Name) + " reads " +
           ArgumentCount(Compiler.ArgumentsRead(function));
}

// Errors 7 and 12: where the "(" is that the missing ")" would close.
std::string Unclosed(const THintInput& Run) {
    const TCompiler& c = Run.Compiler;
    if (c.Notes.UnclosedErrorAt != c.ErrorPos) return "";
    if (c.ErrorCode == ecUnclosedArguments && TCompiler::CharAt(Run.Prepared, c.ErrorPos) == ',')
        return TooManyArguments(c, NameBefore(Run.Prepared, c.Notes.UnclosedAt));
    const std::string hint = "\")\" was expected to close ";
    const std::optional<TErrorPlace> open = Run.PlaceOf(c.Notes.UnclosedAt);
    if (!open) return hint + "a \"(\"";
    if (open->InLibrary) return hint + "a \"(\" in the standard library";
    return hint + "the \"(\" at " + LineColumn(open->Place);
}

// Error 8 is raised one past the character that stands where "(" should.
std::string FunctionWithoutParenthesis(const THintInput& Run) {
    const std::string name(NameBefore(Run.Prepared, Run.Compiler.ErrorPos - 1));
    if (name.empty()) return "";
    return name + " is a function: call it as " + name + "(...); a variable cannot have its name";
}

// Error 11: text left over after a complete statement.
std::string LeftOver(const THintInput& Run) {
    const int32_t at = Run.Compiler.ErrorPos;
    const char next = TCompiler::CharAt(Run.Prepared, at);
    if (std::string_view name = NameBefore(Run.Prepared, at); next == '(' && !name.empty())
        return NotAFunction(Run.Compiler, name);
    if (next == ')') return "This \")\" has no \"(\" to close";
    if (next == '\'') return "An assignment gives one variable its value: write a := 1; b := 1";
    return "Probably a \";\" between two statements, or an operator, is missing";
}

// Error 13 is raised just after the operator or separator that has nothing after it.
std::string MissingOperand(const THintInput& Run) {
    const char before = TCompiler::CharAt(Run.Prepared, Run.Compiler.ErrorPos - 1);
    switch (before) {
    case '\0': return "";
    case ';': return "A statement is missing after \";\"";
    case ',': return "An argument is missing after \",\"";
    default: return "A value is missing after " + Quoted(Written(before));
    }
}

std::string StringAsValue(const TCompiler& Compiler) {
    const char* text = Compiler.Notes.StringUsedAsValue;
    if (!text) return "A string is used as a number; strings can only be printed, with Out";
    std::string_view quote = text;
    const std::string more = quote.size() > LongestQuote ? "..." : "";
    return Quoted(std::string(quote.substr(0, LongestQuote)) + more) +
           " is a string, not a number; strings can only be printed, with Out";
}

std::string ReadOnly(const TCompiler& Compiler) {
    const int32_t variable = Compiler.Notes.RefusedVariable;
    if (variable < 0 || variable >= int32_t(Compiler.Variables.size()))
        return "A variable made read-only with RdOn cannot be assigned to";
    const std::string& name = Compiler.Variables[size_t(variable)].Name;
    return name + " is read-only, made so by RdOn(" + name + "): the assignment was refused";
}

std::string ErrorHint(const THintInput& Run) {
    const TCompiler& c = Run.Compiler;
    if (FollowsFailedDefinition(c))
        return NotAFunction(c, c.Functions[size_t(c.Notes.FailedDefinition)].Name);
    switch (c.ErrorCode) {
    case ecDivisionByZero:
        return "A division by 0 gave its left operand, and the program ran on to its end";
    case ecStackOverflow:
        return "While ended a loop whose first pass assigned nothing: it would never end";
    case ecUnclosedParenthesis:
    case ecUnclosedArguments: return Unclosed(Run);
    case ecFunctionWithoutArguments: return FunctionWithoutParenthesis(Run);
    case ecStringAsValue: return StringAsValue(c);
    case ecInvalidSymbol: return LeftOver(Run);
    case ecExpressionExpected: return MissingOperand(Run);
    case ecNotAssignable: return "Only a variable or a parameter can stand left of \":=\"";
    case ecReadOnly: return ReadOnly(c);
    default: return "";
    }
}

// A warning: the run may well give a value, but not the one meant.
std::string ExtraArguments(const THintInput& Run) {
    const TCompiler& c = Run.Compiler;
    const int32_t function = c.Notes.ExtraArgumentsFunction;
    const int32_t reads = c.ArgumentsRead(function);
    const std::string hint = c.Functions[size_t(function)].Name + " reads " + ArgumentCount(reads) +
                             (reads == 0 ? "; they are ignored" : "; the rest are ignored");
    const std::optional<TErrorPlace> call = Run.PlaceOf(c.Notes.ExtraArgumentsAt);
    if (!call || call->InLibrary) return hint;
    return hint + " (" + LineColumn(call->Place) + ")";
}

} // namespace

std::string RunHint(const TCompiler& Compiler, std::string_view Prepared, const TPlaceOf& PlaceOf) {
    const bool warning = Compiler.Notes.ExtraArgumentsFunction >= 0;
    if (Compiler.ErrorCode == ecNone && !warning) return "";
    const THintInput run{Compiler, Prepared, PlaceOf};
    std::string hint = Compiler.ErrorCode != ecNone ? ErrorHint(run) : "";
    if (hint.empty() && warning) hint = ExtraArguments(run);
    return hint;
}
