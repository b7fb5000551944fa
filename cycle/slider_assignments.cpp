/*
 * Walks the tokens of the prepared text, where ":=" has become "'" and blanks and comments are
 * gone, tests each top-level statement for a name, that sign and a lone number, and maps the
 * number back to a literal of the source.
 */
#include "slider_assignments.h"

#include "builtin_names.h"

#include <algorithm>
#include <set>

namespace {

bool IsCharacter(const std::vector<TToken>& Tokens, size_t Index, std::string_view Prepared,
                 char C) {
    return Index < Tokens.size() && Tokens[Index].Kind == TTokenKind::Character &&
           Prepared[Tokens[Index].Begin] == C;
}

bool IsBuiltin(std::string_view Name) {
    static const std::vector<std::string_view> names = BuiltinFunctionNames();
    return std::find(names.begin(), names.end(), Name) != names.end();
}

// The statements at the top level: where each begins, in the token list.
std::vector<size_t> TopLevelStatements(const std::vector<TToken>& Tokens,
                                       std::string_view Prepared) {
    std::vector<size_t> starts{0};
    int depth = 0;
    for (size_t i = 0; i < Tokens.size(); ++i) {
        // Only character tokens count, so a parenthesis in a string leaves the depth alone.
        // "(a:=1;b:=2);c:=3" gives the starts 0 and 10.
        depth += IsCharacter(Tokens, i, Prepared, '(') - IsCharacter(Tokens, i, Prepared, ')');
        if (depth == 0 && IsCharacter(Tokens, i, Prepared, ';')) starts.push_back(i + 1);
    }
    return starts;
}

// The literal that a statement "name ' [-] number" assigns, as the index of its number token.
std::optional<size_t> AssignedNumber(const std::vector<TToken>& Tokens, size_t Start,
                                     std::string_view Prepared) {
    // In "k:=-2" the number is token Start + 3; "k:=2*3" is refused, as the number must end the
    // statement.
    size_t number = Start + 2;
    if (IsCharacter(Tokens, number, Prepared, '-')) ++number;
    // Preparation drops the final semicolon, so the end of the list closes a statement too.
    const bool ends = number + 1 == Tokens.size() || IsCharacter(Tokens, number + 1, Prepared, ';');
    if (number < Tokens.size() && Tokens[number].Kind == TTokenKind::Number && ends) return number;
    return std::nullopt;
}

} // namespace

std::vector<TSliderAssignment> FindSliderAssignments(std::string_view Text) {
    const TPreparedProgram program = PrepareMappedProgram(Text);
    const std::string_view prepared = program.Text;
    const std::vector<TToken> tokens = ReadTokens(prepared);
    const std::vector<TLiteralPlace> literals = FindLiterals(Text, program, tokens);
    std::set<std::string, std::less<>> assigned;
    std::vector<TSliderAssignment> sliders;
    for (size_t start : TopLevelStatements(tokens, prepared)) {
        if (start >= tokens.size() || tokens[start].Kind != TTokenKind::Name ||
            !IsCharacter(tokens, start + 1, prepared, '\''))
            continue;
        const std::string name(
            prepared.substr(tokens[start].Begin, tokens[start].End - tokens[start].Begin));
        // The name is recorded before its value is checked: in "k:=a;k:=1" k gets no slider, as
        // its first assignment is no literal.
        if (IsBuiltin(name) || !assigned.insert(name).second) continue;
        const std::optional<size_t> number = AssignedNumber(tokens, start, prepared);
        if (!number) continue;
        // A number written with a blank inside, as "1 0", is one token here but has no literal to
        // change in place, so it is left out.
        const std::optional<TLiteralPlace> literal =
            LiteralHolding(literals, program.SourceOffset[tokens[*number].Begin]);
        if (literal) sliders.push_back({name, *literal});
    }
    return sliders;
}
