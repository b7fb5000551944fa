// Turns the editor's text into the compact text that the parser reads: no comments, no blanks,
// one-character operators. Error positions count characters of the prepared text.
#pragma once

#include <string>
#include <string_view>

/// Removes the five kinds of comments ("//" to a line break, "(*" to "*)", "'" to a line break,
/// "/*" to "*/", "{" to "}") and replaces ":=", "<=", ">=" and "<>" by "'", "{", "}" and "!",
/// each step a scan of its own that leaves string constants alone. An unclosed comment stays.
void PrepareSource(std::string& Text);

/// The text without the characters of codes 1 to 32; the character of code 0 stays.
std::string Clear(std::string_view Text);

/// Removes one ";" from the end of the text, if there is one.
void DropFinalSemicolon(std::string& Text);

/// PrepareSource, Clear and DropFinalSemicolon in this order: the text the engine compiles.
std::string PrepareProgram(std::string_view Text);
