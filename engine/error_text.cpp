#include "compiling.h"

std::string ErrorText(int32_t Code) {
    static const char* const Texts[] = {
        "",                                            // no error
        "Division by zero",                            // Div with a divisor of 0
        "Undeclared function",                         // never raised
        "Undeclared variable",                         // never raised
        "Empty source code",                           // Compile of an empty text
        "Stack overflow",                              // the loop guard of While
        "Invalid Extended value",                      // a number literal beyond the range
        ") not found",                                 // "(" without ")"
        "( not found after function",                  // a known function's name without "("
        "Unterminated string",                         // a string without its closing quote
        "String constant cannot be use as math value", // a string used as a number
        "Invalid symbol",                              // text left over; a definition without "="
        ") not found after parameters",                // arguments or parameters without ")"
        "Expression excepted",                         // a missing operand
        "Left side cannot be assigned to",             // assignment to a non-variable
        "Left s",                                      // assignment to a read-only variable
    };
    if (Code < 0 || Code >= int32_t(std::size(Texts))) return "Unknown error";
    return Texts[Code];
}
