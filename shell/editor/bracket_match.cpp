/*
 * Walks from one parenthesis towards its partner, block by block, keeping a nesting depth and
 * skipping characters that the line scans do not count as code.
 */
#include "bracket_match.h"

#include "line_scan.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

QTextBlock Following(const QTextBlock& Block, int Step) {
    return Step > 0 ? Block.next() : Block.previous();
}

} // namespace

int MatchingBracket(const QTextDocument& Document, int Position) {
    const QTextBlock start = Document.findBlock(Position);
    // A block's length includes its separator, so the position after the last character is refused
    // before text() is indexed.
    if (!start.isValid() || Position - start.position() >= start.length() - 1) return -1;
    const int index = Position - start.position();
    const QChar bracket = start.text()[index];
    if ((bracket != u'(' && bracket != u')') || !TLineScan::IsCode(TLineScan::Of(start), index))
        return -1;
    const int step = bracket == u'(' ? 1 : -1;
    int depth = 0;
    for (QTextBlock block = start; block.isValid(); block = Following(block, step)) {
        const QString text = block.text();
        const TLineScan* scan = TLineScan::Of(block);
        // Later blocks are entered at their near end; an empty one gives no step in either
        // direction.
        int i = block == start ? index : step > 0 ? 0 : int(text.size()) - 1;
        for (; i >= 0 && i < text.size(); i += step) {
            const QChar c = text[i];
            if ((c != u'(' && c != u')') || !TLineScan::IsCode(scan, i)) continue;
            // In "(a(b))" from position 0 the depth runs 1, 2, 1, 0 and the match is 5.
            depth += c == bracket ? 1 : -1;
            if (depth == 0) return block.position() + i;
        }
    }
    return -1;
}
