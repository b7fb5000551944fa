// Comparing what two workbenches give the window, field by field.
#pragma once

#include "run_result.h"

#include <gtest/gtest.h>

#include <ostream>

/// A failed comparison of variable lists shows their rows.
inline void PrintTo(const TVariableRows& Rows, std::ostream* Out) {
    *Out << "{";
    for (const auto& [name, value] : Rows) *Out << " " << name << " = " << value << ";";
    *Out << " }";
}

/// What the window shows after a stop, which keeps the last complete run's output and variables
/// on screen: the result bar, the picture and the view.
inline void ExpectSameBarAndPicture(const TRunResult& A, const TRunResult& B) {
    EXPECT_EQ(A.ResultText, B.ResultText);
    EXPECT_EQ(A.ResultIsValue, B.ResultIsValue);
    EXPECT_TRUE(A.Picture == B.Picture);
    EXPECT_EQ(A.View, B.View);
}

/// Everything the window shows.
inline void ExpectSameResult(const TRunResult& A, const TRunResult& B) {
    ExpectSameBarAndPicture(A, B);
    EXPECT_EQ(A.Hint, B.Hint);
    EXPECT_EQ(A.Output, B.Output);
    EXPECT_EQ(A.Variables, B.Variables);
    EXPECT_EQ(A.ErrorCode, B.ErrorCode);
    EXPECT_EQ(A.ErrorPos, B.ErrorPos);
    EXPECT_EQ(A.ErrorPlace, B.ErrorPlace);
    EXPECT_EQ(A.FunctionNames, B.FunctionNames);
}
