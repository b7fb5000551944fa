#include "parser.h"

#include "builtins.h"
#include "number_literal.h"

#include <array>

namespace {

using Rule = TNode* (*)(TCompiler&, std::string_view);

struct OperatorLevel {
    std::array<int32_t, 256> Function; // the built-in of each operator character, else -1
    Rule Operand;
    bool MissingOperandRaises;
};

constexpr OperatorLevel Level(std::string_view chars, std::array<std::string_view, 6> names,
                              Rule operand, bool missingOperandRaises) {
    OperatorLevel level{{}, operand, missingOperandRaises};
    level.Function.fill(-1);
    for (size_t i = 0; i < chars.size(); ++i)
        level.Function[static_cast<unsigned char>(chars[i])] = builtin::BuiltinIndex(names[i]);
    return level;
}

TNode* ParseAssignment(TCompiler& c, std::string_view s);
TNode* ParseComparison(TCompiler& c, std::string_view s);
TNode* ParseAdditive(TCompiler& c, std::string_view s);
TNode* ParseMultiplicative(TCompiler& c, std::string_view s);
TNode* ParsePower(TCompiler& c, std::string_view s);
TNode* ParseUnary(TCompiler& c, std::string_view s);
TNode* ParsePrimary(TCompiler& c, std::string_view s);

// The two-operand levels, loosest first. Sequences, assignment and the prefix operators have rules
// of their own.
constexpr OperatorLevel LogicalLevel = Level("&|", {"And", "Or"}, ParseComparison, true);
constexpr OperatorLevel ComparisonLevel =
    Level("!<=>{}", {"Ne", "Lt", "Eq", "Gt", "Le", "Ge"}, ParseAdditive, true);
constexpr OperatorLevel AdditiveLevel = Level("+-", {"Add", "Sub"}, ParseMultiplicative, false);
constexpr OperatorLevel MultiplicativeLevel = Level("*/", {"Mul", "Div"}, ParsePower, false);
constexpr OperatorLevel PowerLevel = Level("^\\", {"Pw", "Rt"}, ParseUnary, false);

char Current(const TCompiler& c, std::string_view s) {
    return TCompiler::CharAt(s, c.Position);
}
bool AtEnd(const TCompiler& c, std::string_view s) {
    return int32_t(s.size()) < c.Position;
}
bool IsLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Steps past an operator or separator; one that ends the text is a missing operand.
void Advance(TCompiler& c, std::string_view s) {
    ++c.Position;
    if (AtEnd(c, s)) c.RaiseError(ecExpressionExpected, c.Position);
}

TNode* NewOperator(TCompiler& c, int32_t index, TNode* a1, TNode* a2 = nullptr) {
    return c.NewCall(index, {a1, a2});
}

TNode* NewReference(TCompiler& c, int32_t kind, int32_t index) {
    TNode* node = c.NewNode(kind);
    node->Index = index;
    return node;
}

// Operand { operator Operand }, left-associative.
template <const OperatorLevel& level> TNode* ParseLevel(TCompiler& c, std::string_view s) {
    TNode* left = level.Operand(c, s);
    if (!left) return nullptr;
    bool built = false;
    for (int32_t index; (index = level.Function[static_cast<unsigned char>(Current(c, s))]) >= 0;) {
        Advance(c, s);
        TNode* right = level.Operand(c, s);
        if (!right) {
            if (level.MissingOperandRaises) c.RaiseError(ecExpressionExpected, c.Position);
            return built ? left : nullptr;
        }
        left = NewOperator(c, index, left, right);
        built = true;
    }
    return left;
}

TNode* ParseLogical(TCompiler& c, std::string_view s) {
    return ParseLevel<LogicalLevel>(c, s);
}
TNode* ParseComparison(TCompiler& c, std::string_view s) {
    return ParseLevel<ComparisonLevel>(c, s);
}
TNode* ParseAdditive(TCompiler& c, std::string_view s) {
    return ParseLevel<AdditiveLevel>(c, s);
}
TNode* ParseMultiplicative(TCompiler& c, std::string_view s) {
    return ParseLevel<MultiplicativeLevel>(c, s);
}
TNode* ParsePower(TCompiler& c, std::string_view s) {
    return ParseLevel<PowerLevel>(c, s);
}

// Logical [ "'" Logical ]: assignment does not chain.
TNode* ParseAssignment(TCompiler& c, std::string_view s) {
    TNode* target = ParseLogical(c, s);
    if (!target || Current(c, s) != '\'') return target;
    constexpr int32_t index = builtin::BuiltinIndex("Mov");
    Advance(c, s);
    TNode* value = ParseLogical(c, s);
    return value ? NewOperator(c, index, target, value) : nullptr;
}

// { "-" | "~" } Primary. Every descent of the parser passes here, so the stack is checked here.
TNode* ParseUnary(TCompiler& c, std::string_view s) {
    c.GuardStack();
    char ch = Current(c, s);
    if (ch != '-' && ch != '~') return ParsePrimary(c, s);
    int32_t index = builtin::BuiltinIndex(ch == '-' ? "Neg" : "Not");
    Advance(c, s);
    TNode* operand = ParseUnary(c, s);
    return operand ? NewOperator(c, index, operand) : nullptr;
}

std::string_view ReadIdentifier(TCompiler& c, std::string_view s) {
    const size_t start = size_t(c.Position) - 1;
    if (!IsLetter(Current(c, s))) return {};
    size_t end = start + 1;
    while (end < s.size() && (IsLetter(s[end]) || IsDigit(s[end]))) ++end;
    c.Position = int32_t(end) + 1;
    return s.substr(start, end - start);
}

// Characters up to Stop or the end of the text; "@" takes the next character literally.
std::string ReadQuoted(TCompiler& c, std::string_view s, char stop) {
    std::string text;
    while (Current(c, s) != stop && !AtEnd(c, s)) {
        if (Current(c, s) == '@') ++c.Position;
        text += Current(c, s);
        ++c.Position;
    }
    return text;
}

// '"' text '"'
TNode* ParseString(TCompiler& c, std::string_view s) {
    ++c.Position;
    std::string text = ReadQuoted(c, s, '"');
    if (Current(c, s) != '"') {
        c.RaiseError(ecUnterminatedString, c.Position);
        return nullptr;
    }
    ++c.Position;
    TNode* node = c.NewNode(nkString);
    node->Text = c.StoreText(text);
    return node;
}

void SkipDigits(TCompiler& c, std::string_view s) {
    while (IsDigit(Current(c, s))) ++c.Position;
}

// "e" or "E", an optional sign and digits: moves past them. Without a digit there is no
// exponent, and the letter is left for what follows, as in "2e+x".
bool SkipExponent(TCompiler& c, std::string_view s) {
    const char letter = Current(c, s);
    if (letter != 'e' && letter != 'E') return false;
    int32_t digits = c.Position + 1;
    const char sign = TCompiler::CharAt(s, digits);
    if (sign == '+' || sign == '-') ++digits;
    if (!IsDigit(TCompiler::CharAt(s, digits))) return false;
    c.Position = digits;
    SkipDigits(c, s);
    return true;
}

bool StartsNumber(const TCompiler& c, std::string_view s) {
    const char ch = Current(c, s);
    return IsDigit(ch) || (ch == '.' && IsDigit(TCompiler::CharAt(s, c.Position + 1)));
}

// digits [ "." digits ] [ exponent ] or "." digits [ exponent ], a full stop whatever the locale.
Extended ParseNumber(TCompiler& c, std::string_view s) {
    const int32_t start = c.Position;
    SkipDigits(c, s);
    if (Current(c, s) == '.') {
        ++c.Position;
        SkipDigits(c, s);
    }
    const bool scaled = SkipExponent(c, s);
    const TLiteralValue literal = ConvertLiteral(s.substr(start - 1, c.Position - start));
    switch (literal.Range) {
    case TLiteralRange::Within: return literal.Value;
    // Digits alone below the range have always read as 0.
    case TLiteralRange::Underflow: return scaled ? literal.Value : 0;
    case TLiteralRange::Overflow: break;
    }
    // An exponent beyond the range overflows as arithmetic does; too many digits are an error.
    if (scaled) RaiseFault(FaultOverflow);
    c.RaiseError(ecInvalidNumber, c.Position);
    return 0;
}

// "#" name [ "(" text ")" ]: runs at once, stands in the tree as an empty node.
TNode* ParseDirective(TCompiler& c, std::string_view s) {
    ++c.Position;
    std::string_view name = ReadIdentifier(c, s);
    std::string text;
    if (Current(c, s) == '(') {
        ++c.Position;
        text = ReadQuoted(c, s, ')');
        ++c.Position;
    }
    if (name == "var") c.AddVariable(text, 0);
    if (name == "out") c.OnOut(c, text);
    return c.NewNode(nkNone);
}

// Raises error Code where ")" was expected, noting the "(" at Open that stays unclosed.
void RaiseUnclosed(TCompiler& c, TErrorCode code, int32_t open) {
    c.RaiseError(code, c.Position);
    c.Notes.UnclosedAt = open;
    c.Notes.UnclosedErrorAt = c.Position;
}

// Notes the definition of Function that failed with the error just raised: often a call of a
// name that is no function.
TNode* FailedDefinition(TCompiler& c, int32_t function) {
    c.Notes.FailedDefinition = function;
    c.Notes.FailedDefinitionErrorAt = c.ErrorPos;
    return nullptr;
}

// A new name: a variable's first mention, or name "(" params ")" "=" body.
TNode* ParseDefinition(TCompiler& c, std::string_view s) {
    std::string_view name = ReadIdentifier(c, s);
    if (Current(c, s) != '(') return NewReference(c, nkVariable, c.AddVariable(name, 0));
    int32_t function = c.AddUserFunction(name, nullptr);
    const int32_t open = c.Position;
    Advance(c, s);
    std::array<std::string_view, 5> params;
    size_t count = 0;
    params[count++] = ReadIdentifier(c, s);
    while (Current(c, s) == ',' && count < params.size()) {
        Advance(c, s);
        params[count++] = ReadIdentifier(c, s);
    }
    if (Current(c, s) != ')') {
        RaiseUnclosed(c, ecUnclosedArguments, open);
        return FailedDefinition(c, function);
    }
    ++c.Position;
    c.Params.assign(params.size(), TParam{});
    c.ParamCount = int32_t(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        c.Functions[function].ParamNames[i] = params[i].substr(0, 16);
        c.Params[i].Name = params[i];
    }
    if (Current(c, s) != '=') {
        c.RaiseError(ecInvalidSymbol, c.Position);
        return FailedDefinition(c, function);
    }
    Advance(c, s);
    TNode* body = ParseLogical(c, s);
    c.SetBody(function, body); // the body may have appended functions
    c.Params.clear();
    c.ParamCount = 0;
    return c.NewNode(nkNone);
}

// name "(" arguments ")" of a known function; an unknown name is a definition.
int ParseArguments(TCompiler& c, std::string_view s, std::array<TNode*, 5>& args);

// Notes the first call, beginning at At, that passes more arguments than its function reads;
// a call passes one at least.
void NoteArgumentCount(TCompiler& c, int32_t function, int count, int32_t at) {
    if (count < 2 || c.Notes.ExtraArgumentsFunction >= 0 || count <= c.ArgumentsRead(function))
        return;
    c.Notes.ExtraArgumentsFunction = function;
    c.Notes.ExtraArgumentsAt = at;
}

TNode* ParseCall(TCompiler& c, std::string_view s) {
    int32_t start = c.Position;
    int32_t function = c.FindFunction(ReadIdentifier(c, s));
    if (function < 0) {
        c.Position = start;
        return ParseDefinition(c, s);
    }
    char next = Current(c, s);
    ++c.Position;
    if (next != '(') {
        c.RaiseError(ecFunctionWithoutArguments, c.Position);
        return nullptr;
    }
    const int32_t open = c.Position - 1;
    std::array<TNode*, 5> args{};
    const int count = ParseArguments(c, s, args);
    TNode* call = count > 0 ? c.NewCall(function, args) : nullptr;
    NoteArgumentCount(c, function, count, start);
    if (Current(c, s) == ')')
        ++c.Position;
    else
        RaiseUnclosed(c, ecUnclosedArguments, open);
    return call;
}

// Sequence { "," Sequence }, one to five arguments. Returns how many, 0 when one failed.
int ParseArguments(TCompiler& c, std::string_view s, std::array<TNode*, 5>& args) {
    args[0] = ParseSequence(c, s);
    if (!args[0]) return 0;
    int count = 1;
    for (; count < int(args.size()); ++count) {
        if (Current(c, s) != ',') break;
        ++c.Position;
        if (AtEnd(c, s)) {
            c.RaiseError(ecExpressionExpected, c.Position);
            return 0;
        }
        args[count] = ParseSequence(c, s);
        if (!args[count]) return 0;
    }
    return count;
}

TNode* ParseName(TCompiler& c, std::string_view s) {
    int32_t start = c.Position;
    std::string_view name = ReadIdentifier(c, s);
    if (int32_t param = c.ParamCount > 0 ? c.FindParam(name) : -1; param >= 0)
        return NewReference(c, nkParameter, param);
    if (int32_t variable = c.FindVariable(name); variable >= 0)
        return NewReference(c, nkVariable, variable);
    c.Position = start;
    return ParseCall(c, s);
}

// string | directive | "(" Sequence ")" | number | name
TNode* ParsePrimary(TCompiler& c, std::string_view s) {
    char ch = Current(c, s);
    if (ch == '"') return ParseString(c, s);
    if (ch == '#') return ParseDirective(c, s);
    if (ch == '(') {
        const int32_t open = c.Position++;
        TNode* inner = ParseSequence(c, s);
        if (Current(c, s) == ')')
            ++c.Position;
        else
            RaiseUnclosed(c, ecUnclosedParenthesis, open);
        return inner;
    }
    if (StartsNumber(c, s)) return c.NewNumber(ParseNumber(c, s));
    if (IsLetter(ch)) return ParseName(c, s);
    return nullptr;
}

} // namespace

// Assignment { ";" Assignment }. The statements nest to the right, "a;b;c" being Seq(a,Seq(b,c)),
// so that a run goes from one to the next without descending, however many there are: each new
// statement takes the place of the last one in the innermost sequence. A missing statement ends
// the sequence: the statements joined before it stay, a lone one does not.
TNode* ParseSequence(TCompiler& Engine, std::string_view Text) {
    constexpr int32_t index = builtin::BuiltinIndex("Seq");
    TNode* root = ParseAssignment(Engine, Text);
    TNode* innermost = nullptr;
    while (root && Current(Engine, Text) == ';') {
        Advance(Engine, Text);
        TNode* next = ParseAssignment(Engine, Text);
        if (!next) return innermost ? root : nullptr;
        TNode*& last = innermost ? innermost->Args[1] : root;
        innermost = last = NewOperator(Engine, index, last, next);
    }
    return root;
}
