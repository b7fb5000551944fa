/*
 * Checks which assignments of a plain number in a program's text are offered as sliders. Sliders
 * flattens the result of FindSliderAssignments into "name=literal" strings, so that one comparison
 * covers the names, the literals' places and their order.
 */
#include "slider_assignments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each assignment as "name=literal", the literal as written with its minus.
std::vector<std::string> Sliders(const std::string& Text) {
    std::vector<std::string> shown;
    // The literal is cut out of Text by its offsets, so a wrong Begin or End shows as wrong text:
    // "e := - 2;" must give "e=- 2", with the blank inside.
    for (const TSliderAssignment& slider : FindSliderAssignments(Text))
        shown.push_back(
            slider.Name + "=" +
            Text.substr(slider.Literal.Begin, slider.Literal.End - slider.Literal.Begin));
    return shown;
}

// An empty list of Sliders means that the text must offer none.
struct SliderCase {
    const char* Name;
    const char* Text;
    std::vector<std::string> Sliders;
};

// A name's first top-level assignment decides for good: "k := 1 + 1; k := 2;" offers nothing,
// since the first is an expression and the second comes too late. Assignments in loops,
// parentheses and call arguments are passed over, while the search goes on behind them.
TEST(SliderAssignmentsTest, FindsTheFirstTopLevelAssignmentOfANumberToEachName) {
    const std::vector<SliderCase> cases = {
        {"in document order", "k := 0.3;\r\nw := 6;\r\nk * w", {"k=0.3", "w=6"}},
        {"the last statement, without a semicolon", "x := 1; y := 2", {"x=1", "y=2"}},
        {"a negative literal with its minus", "d := -0.5; e := - 2;", {"d=-0.5", "e=- 2"}},
        {"only the first assignment of a name", "k := 1; k := 2; k", {"k=1"}},
        {"a first assignment of an expression hides later literals", "k := 1 + 1; k := 2;", {}},
        {"names compared with their case", "k := 1; K := 2;", {"k=1", "K=2"}},
        {"not an expression of a literal", "a := 2 * 3; b := 4 + x; c := (5);", {}},
        {"not inside a loop", "i := 0; While(i < 3, (j := 5; i := i + 1))", {"i=0"}},
        {"not inside parentheses at the top", "(m := 5; m)", {}},
        {"not a function body", "f(x) = x * 2; g := 3;", {"g=3"}},
        {"not inside a call's argument", "If(1, q := 2, q := 3); q := 4", {"q=4"}},
        {"not in comments", "// k := 1\r\n{ j := 2 } (* h := 3 *) m := 4", {"m=4"}},
        {"not in a string constant", "Out(\"k := 1;\"); n := 5", {"n=5"}},
        {"a string with a semicolon does not end a statement", "Out(\"a;b := 1\")", {}},
        {"a comment between name and literal", "k {gain} := {set} 0.5;", {"k=0.5"}},
        {"not when a blank splits the literal", "k := 1 2;", {}},
        {"not a comparison", "k = 1; k <= 2;", {}},
        {"not a built-in function's name", "Sin := 1; s := 2", {"s=2"}},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Sliders(c.Text), c.Sliders);
    }
}

} // namespace
