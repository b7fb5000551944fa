/*
 * Fetches the scan stored with a block and binary-searches its sorted code ranges.
 */
#include "line_scan.h"

#include <QTextBlock>

#include <algorithm>

const TLineScan* TLineScan::Of(const QTextBlock& Block) {
    return Block.isValid() ? dynamic_cast<const TLineScan*>(Block.userData()) : nullptr;
}

bool TLineScan::IsCode(const TLineScan* Scan, int Position) {
    if (!Scan) return true;
    const auto after = std::upper_bound(Scan->Code.begin(), Scan->Code.end(), Position,
                                        [](int p, const TRange& range) { return p < range.Begin; });
    // With ranges [0, 4) and [9, 12), position 5 is tested against the first: not below 4, so not
    // code.
    return after != Scan->Code.begin() && Position < std::prev(after)->End;
}
