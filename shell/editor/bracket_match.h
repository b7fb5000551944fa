// Finds the parenthesis that pairs with another, counting only those outside comments and
// strings, as the highlighter's scan of each line tells them.
#pragma once

class QTextDocument;

/// The position of the parenthesis that matches the one at Position, or -1 when there is no
/// parenthesis of code there or it has no partner.
int MatchingBracket(const QTextDocument& Document, int Position);
