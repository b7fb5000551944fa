#include "builtins.h"
#include "faults.h"
#include "while_loop.h"

#include <cmath>

namespace builtin {
namespace {
// The low 8 bits of a colour component meant in 0 to 1; out-of-range values wrap around.
uint32_t ColorComponent(Extended value) {
    return uint32_t(TruncToInt64(CheckedResult(value * 255)) & 0xFF);
}
} // namespace

Extended Sin(TCompiler& c, TNode* const* args) {
    return FpuSin(c.Evaluate(args[0]));
}
Extended Cos(TCompiler& c, TNode* const* args) {
    return FpuCos(c.Evaluate(args[0]));
}
Extended Tg(TCompiler& c, TNode* const* args) {
    return FpuTan(c.Evaluate(args[0]));
}
Extended ATg(TCompiler& c, TNode* const* args) {
    return FpuArcTan(c.Evaluate(args[0]));
}
Extended Ln(TCompiler& c, TNode* const* args) {
    return CheckedLn(c.Evaluate(args[0]));
}

Extended Frac(TCompiler& c, TNode* const* args) {
    Extended x = c.Evaluate(args[0]);
    return x - std::trunc(x);
}

// The choice numbered by the selector, or the selector itself when it is none of 0 to 3.
Extended Case(TCompiler& c, TNode* const* args) {
    Extended selector = c.Evaluate(args[0]);
    for (int choice = 0; choice < 4; ++choice)
        if (selector == choice) return c.Evaluate(args[choice + 1]);
    return selector;
}

Extended If(TCompiler& c, TNode* const* args) {
    return c.Evaluate(IsTrue(c.Evaluate(args[0])) ? args[1] : args[2]);
}

Extended While(TCompiler& c, TNode* const* args) {
    return RunWhile<EvaluatedCondition>(c, args[0], TTwoStatements{nullptr, args[1]});
}

// One line: string constants as they are, numbers formatted and followed by "; ".
Extended Out(TCompiler& c, TNode* const* args) {
    Extended values[3] = {};
    Extended last = 0;
    for (int i = 0; i < 3; ++i)
        if (args[i] && args[i]->Kind != nkString) last = values[i] = c.Evaluate(args[i]);
    // Built after every item is evaluated, so that an Out among the items cannot disturb it; the
    // buffer keeps its capacity, so that printing in a loop allocates nothing.
    thread_local std::string line;
    line.clear();
    for (int i = 0; i < 3; ++i) {
        if (!args[i]) continue;
        if (args[i]->Kind == nkString) {
            line += args[i]->Text;
            continue;
        }
        line += FormatValue(values[i], 5, c.DecimalSeparator);
        line += "; ";
    }
    line += "\r\n";
    c.NoteEffect();
    c.OnOut(c, line);
    return last;
}

Extended Avg(TCompiler& c, TNode* const* args) {
    Extended r = c.Evaluate(args[0]);
    if (!args[1]) return r;
    r = CheckedResult(c.Evaluate(args[1]) + r) / 2;
    if (!args[2]) return r;
    Extended third = c.Evaluate(args[2]);
    return CheckedResult(third + CheckedResult(2 * r)) / 3;
}

Extended Sum(TCompiler& c, TNode* const* args) {
    Extended r = c.Evaluate(args[0]);
    if (!args[1]) return r;
    r = CheckedResult(r + c.Evaluate(args[1]));
    if (!args[2]) return r;
    return CheckedResult(r + c.Evaluate(args[2]));
}

// Halves go to the even neighbour; with a step, the step is evaluated first.
Extended Round(TCompiler& c, TNode* const* args) {
    if (!args[1]) return Extended(RoundToInt64(c.Evaluate(args[0])));
    Extended step = c.Evaluate(args[1]);
    Extended x = c.Evaluate(args[0]);
    return CheckedResult(Extended(RoundToInt64(CheckedDiv(x, step))) * step);
}

Extended Point(TCompiler& c, TNode* const* args) {
    Extended x = c.Evaluate(args[0]);
    Extended y = c.Evaluate(args[1]);
    c.NoteEffect();
    c.OnPoint(c, x, y);
    return 0;
}

// Blue, green, red: the components are evaluated last to first.
Extended Color(TCompiler& c, TNode* const* args) {
    uint32_t blue = ColorComponent(c.Evaluate(args[2]));
    uint32_t green = ColorComponent(c.Evaluate(args[1]));
    uint32_t red = ColorComponent(c.Evaluate(args[0]));
    c.NoteEffect();
    c.OnColor(c, red + 256 * green + 65536 * blue);
    return 0;
}

// Only a plain variable is marked; the argument is not evaluated.
Extended RdOn(TCompiler& c, TNode* const* args) {
    if (args[0] && args[0]->Kind == nkVariable) c.Variables[args[0]->Index].ReadOnly = 1;
    return 0;
}

Extended Ass(TCompiler&, TNode* const* args) {
    return BoolValue(args[0] && args[0]->Kind != nkNone);
}

Extended Break(TCompiler& c, TNode* const*) {
    c.NoteEffect();
    c.OnBreak(c);
    return 0;
}

} // namespace builtin
