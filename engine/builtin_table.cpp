#include "builtins.h"

namespace builtin {

// Registration order fixes the indices 8 to 44 that call nodes carry as their kind.
const TBuiltin Builtins[BuiltinCount] = {
    {"Add", Add},     {"Sub", Sub},     {"Mul", Mul},     {"Div", Div},   {"Pw", Pw},
    {"Rt", Rt},       {"Neg", Neg},     {"Not", Not},     {"And", And},   {"Or", Or},
    {"Xor", Xor},     {"Lt", Lt},       {"Le", Le},       {"Gt", Gt},     {"Ge", Ge},
    {"Eq", Eq},       {"Ne", Ne},       {"Sin", Sin},     {"Cos", Cos},   {"Tg", Tg},
    {"ATg", ATg},     {"Ln", Ln},       {"Mov", Mov},     {"Seq", Seq},   {"Case", Case},
    {"If", If},       {"While", While}, {"Out", Out},     {"Avg", Avg},   {"Sum", Sum},
    {"Round", Round}, {"Point", Point}, {"Color", Color}, {"Frac", Frac}, {"RdOn", RdOn},
    {"Ass", Ass},     {"Break", Break},
};

} // namespace builtin
