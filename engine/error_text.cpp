/*
 * Maps an engine error code to its fixed text through a single switch, keeping no state and
 * building a new string on each call.
 */
#include "compiling.h"

std::string ErrorText(int32_t Code) {
    switch (Code) {
    case ecNone: return "";
    case ecDivisionByZero: return "Division by zero";
    case ecUndeclaredFunction: return "Undeclared function";
    case ecUndeclaredVariable: return "Undeclared variable";
    case ecEmptySource: return "Empty source code";
    case ecStackOverflow: return "Stack overflow";
    case ecInvalidNumber: return "Invalid Extended value";
    case ecUnclosedParenthesis: return ") not found";
    case ecFunctionWithoutArguments: return "( not found after function";
    case ecUnterminatedString: return "Unterminated string";
    case ecStringAsValue: return "String constant cannot be use as math value";
    case ecInvalidSymbol: return "Invalid symbol";
    case ecUnclosedArguments: return ") not found after parameters";
    case ecExpressionExpected: return "Expression excepted";
    case ecNotAssignable: return "Left side cannot be assigned to";
    case ecReadOnly: return "Left s";
    // The parameter is a plain integer, so a number outside the listed codes can arrive; it gets a
    // text too, rather than running off the end of the function.
    default: return "Unknown error";
    }
}
