// What scanning one line of the editor found, kept with the line: the state that the next line
// starts from, and where the line's code stands, for the bracket matching.
#pragma once

#include "scanner.h"

#include <QTextBlockUserData>

#include <vector>

class QTextBlock;

class TLineScan : public QTextBlockUserData {
public:
    /// A stretch of code: positions [Begin, End) of the line's text.
    struct TRange {
        int Begin;
        int End;
    };

    /// The state where the block's text ends, before a line break after it.
    TScanState End;
    /// Whether the block has its colours: only those in view and near it are coloured.
    bool Coloured = false;
    /// The stretches outside comments and strings, in order.
    std::vector<TRange> Code;

    /// The scan kept with Block, if it was scanned.
    static const TLineScan* Of(const QTextBlock& Block);
    /// Whether the character at Position of the line is code; a line never scanned is all code.
    static bool IsCode(const TLineScan* Scan, int Position);
};
