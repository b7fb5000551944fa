// The engine's tables, lookups, errors and their texts, driven directly.
#include "compiling.h"

#include <gtest/gtest.h>

namespace {

// Keeps errors in the order they were raised, and the names of reported variables without their
// values.
struct ErrorLog {
    std::vector<std::pair<int32_t, int32_t>> errors; // (pos, code)
    std::vector<std::string> vars;
    void OnError(TCompiler&, int32_t pos, int32_t code) { errors.emplace_back(pos, code); }
    void OnVar(TCompiler&, const std::string& name, Extended) { vars.push_back(name); }
};

class EngineState : public ::testing::Test {
protected:
    // Reset comes after RegisterBuiltins, which by itself leaves one variable entry where the
    // tests count on four.
    void SetUp() override {
        engine.RegisterBuiltins();
        engine.OnError = BindEvent<&ErrorLog::OnError>(&log);
        engine.OnVarChange = BindEvent<&ErrorLog::OnVar>(&log);
        engine.Reset();
    }
    TCompiler engine;
    ErrorLog log;
};

// Built-in functions fill indices 0 to 44 and reserved variables 0 to 3, so a program's first
// function gets 45 and its first variable 4. Lookup is case-sensitive: "add" is not "Add".
TEST_F(EngineState, ResetLeavesReservedEntriesAndBuiltins) {
    EXPECT_EQ(engine.FunctionCount, 45);
    EXPECT_EQ(engine.VariableCount, 4);
    EXPECT_EQ(engine.ParamCount, 0);
    EXPECT_EQ(engine.FindFunction("Add"), 8);
    EXPECT_EQ(engine.FindFunction("Mov"), 30);
    EXPECT_EQ(engine.FindFunction("Break"), 44);
    EXPECT_EQ(engine.FindFunction("add"), -1);
    EXPECT_EQ(engine.FindVariable("x"), -1);
    engine.RegisterBuiltins();
    EXPECT_EQ(engine.VariableCount, 1);
}

// Declaring a name twice makes two entries, and lookup returns the first: k takes 4 and 5, a takes
// 6, which makes 7 in all. Each declaration is reported during Compile, before anything is
// evaluated. An empty name is refused with -1, adding no entry and sending no event.
TEST_F(EngineState, DeclarationsAndLookups) {
    engine.Compile("#var(k);#var(k);a'1");
    EXPECT_EQ(engine.ErrorCode, 0);
    EXPECT_EQ(engine.VariableCount, 7);
    EXPECT_EQ(engine.FindVariable("k"), 4);
    EXPECT_EQ(engine.FindVariable("a"), 6);
    EXPECT_EQ(log.vars, (std::vector<std::string>{"k", "k", "a"}));
    EXPECT_EQ(engine.AddVariable("", 1), -1);
    EXPECT_EQ(engine.VariableCount, 7);
    EXPECT_EQ(log.vars.size(), 3u);
    EXPECT_EQ(engine.AddUserFunction("f", nullptr), 45);
    EXPECT_EQ(engine.AddUserFunction("f", nullptr), 46);
    EXPECT_EQ(engine.FindFunction("f"), 45);
}

// Reset drops a, so the second text declares it anew, at the first free index and with the value 0
// instead of 5.
TEST_F(EngineState, EveryRecalculationStartsWithoutVariables) {
    engine.Compile("a'5");
    EXPECT_EQ(engine.Evaluate(engine.Root), 5);
    engine.Reset();
    engine.Compile("a");
    EXPECT_EQ(engine.FindVariable("a"), 4);
    EXPECT_EQ(engine.Evaluate(engine.Root), 0);
}

// Positions count from 1: the stray parenthesis in "1)" is at 2. Neither Reset nor a successful
// Compile clears ErrorPos, as the planted 9 shows, so it means something only while ErrorCode is
// not 0.
TEST_F(EngineState, EmptyTextKeepsRootAndCompileKeepsErrorPos) {
    engine.Compile("1)");
    EXPECT_EQ(engine.ErrorCode, 11);
    EXPECT_EQ(engine.ErrorPos, 2);
    TNode* root = engine.Root;
    engine.Reset();
    engine.Compile("");
    EXPECT_EQ(engine.ErrorCode, 4);
    EXPECT_EQ(engine.ErrorPos, 0);
    EXPECT_EQ(engine.Root, root);
    engine.ErrorPos = 9;
    engine.Reset();
    engine.Compile("1");
    EXPECT_EQ(engine.ErrorCode, 0);
    EXPECT_EQ(engine.ErrorPos, 9);
}

// The text has six characters, so the missing argument is noticed at position 7 (code 13), and the
// missing parenthesis at the same place (code 12). ErrorCode keeps the later one.
TEST_F(EngineState, EveryRaiseIsReportedAndTheLastOneStays) {
    engine.Compile("Sin(1,");
    EXPECT_EQ(log.errors, (std::vector<std::pair<int32_t, int32_t>>{{7, 13}, {7, 12}}));
    EXPECT_EQ(engine.ErrorCode, 12);
}

// Names are cut to 16 characters: the twenty letters a to t become a to p. The body uses the long
// name and still resolves to the parameter. In the second text g names one parameter, yet
// ParamCount is 5, since the frame counts its slots and not the names given.
TEST_F(EngineState, DefinitionsFillTheFrameAndCutLongNames) {
    engine.Compile("f(abcdefghijklmnopqrst,b)=abcdefghijklmnopqrst");
    EXPECT_EQ(engine.Functions[45].ParamNames[0], "abcdefghijklmnop");
    EXPECT_EQ(engine.Functions[45].ParamNames[1], "b");
    EXPECT_EQ(engine.Functions[45].ParamNames[2], "");
    ASSERT_NE(engine.Functions[45].Body, nullptr);
    EXPECT_EQ(engine.Functions[45].Body->Kind, nkParameter);
    EXPECT_EQ(engine.ParamCount, 0);
    engine.Reset();
    engine.Compile("g(x)x");
    EXPECT_EQ(engine.ErrorCode, 11);
    EXPECT_EQ(engine.ParamCount, 5); // a failed definition leaves its frame until the next Reset
}

// Calls bind frames of their own: the parser's frame of names stays empty after evaluating.
TEST_F(EngineState, CallsLeaveTheParsersFrameEmpty) {
    const struct {
        const char* Program;
        Extended Value;
    } cases[] = {
        {"f(x)=x;g(y,z)=y+z;f(1)+g(2,3)", 6},
        {"f(x)=x;g(y,z)=y+z;i'0;While(i<3,(i'i+f(1)+g(i,1)))", 6},
    };
    // In the loop each pass turns i into i+1+(i+1), so i goes 0, 2, 6 and the last body value is
    // 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program);
        engine.Reset();
        engine.Compile(c.Program);
        EXPECT_EQ(engine.Evaluate(engine.Root), c.Value);
        EXPECT_EQ(engine.ParamCount, 0);
        EXPECT_TRUE(engine.Params.empty());
    }
}

// The assignment to a sets the flag; a loop whose condition is false at once still clears it, and
// raises no error.
TEST_F(EngineState, WhileLeavesTheFlagClearedWhenItNeverRuns) {
    engine.Compile("a'1;While(0,0)");
    engine.Evaluate(engine.Root);
    EXPECT_FALSE(engine.AssignFlag);
    EXPECT_EQ(engine.ErrorCode, 0);
}

// Every number that a user may see in the JSON, with the text of the result bar.
TEST(ErrorTexts, CodesAndUnknownOnes) {
    const std::pair<int32_t, std::string> texts[] = {
        {0, ""},
        {1, "Division by zero"},
        {2, "Undeclared function"},
        {3, "Undeclared variable"},
        {4, "Empty source code"},
        {5, "Stack overflow"},
        {6, "Invalid Extended value"},
        {7, ") not found"},
        {8, "( not found after function"},
        {9, "Unterminated string"},
        {10, "String constant cannot be use as math value"},
        {11, "Invalid symbol"},
        {12, ") not found after parameters"},
        {13, "Expression excepted"},
        {14, "Left side cannot be assigned to"},
        {15, "Left s"},
        {16, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const auto& [code, text] : texts) EXPECT_EQ(ErrorText(code), text) << code;
    // The value is far below the range of double, so a test that went through double would take it
    // for 0.
    EXPECT_TRUE(IsTrue(-1e-4000L));
    EXPECT_FALSE(IsTrue(0));
    EXPECT_EQ(BoolValue(true), 1);
}

} // namespace
