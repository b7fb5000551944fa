#include "graph.h"

#include "canvas_text.h"
#include <algorithm>

namespace {
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// The widest tick label, that of the most negative 64-bit integer, in the current font.
int WidestLabel(const TCanvasText& Text) {
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, Text.TextWidth(QString(QChar(c))));
    return Text.TextWidth(QStringLiteral("-")) + 19 * digit;
}

// Drops the labels that cannot ink a Width x Height picture. A label hangs left of its anchor and
// below it; anchors move monotonically with the index, so each test holds on a prefix or suffix.
TIndexRange VisibleLabels(TIndexRange Range, const TCanvasText& Text, int Width, int Height,
                          auto AnchorAt) {
    const __int128 slack = Text.Overhang();
    const __int128 widest = WidestLabel(Text) + 1;
    const __int128 height = Text.TextHeight();
    Range = DropWhere(Range, [&](int64_t i) { return AnchorAt(i).X + slack <= 0; });
    Range = DropWhere(Range, [&](int64_t i) { return AnchorAt(i).X - widest - slack >= Width; });
    Range = DropWhere(Range, [&](int64_t i) { return AnchorAt(i).Y + height + slack <= 0; });
    return DropWhere(Range, [&](int64_t i) { return AnchorAt(i).Y - slack >= Height; });
}
} // namespace

// "X" and "Y" centred on their anchors by the width of "X" and the height of "Y", then the origin's
// "0" below and left of the origin.
void TGraph::DrawAxisNames(TCanvasText& Text) {
    Text.SetFont(12, Blue);
    const int widthX = Text.TextWidth(QStringLiteral("X"));
    const int heightY = Text.TextHeight();
    TPixel anchor = ClampedPixel(WorldToScreen(1.5L, 0.2L));
    Text.TextOut(__int128(anchor.X) - widthX / 2, __int128(anchor.Y) - heightY / 2,
                 QStringLiteral("X"));
    Text.SetFont(12, Green);
    anchor = ClampedPixel(WorldToScreen(0.2L, 1.5L));
    Text.TextOut(__int128(anchor.X) - widthX / 2, __int128(anchor.Y) - heightY / 2,
                 QStringLiteral("Y"));
    Text.SetFont(12, Red);
    anchor = ClampedPixel(WorldToScreen(0, 0));
    Text.TextOut(__int128(anchor.X) - widthX, anchor.Y, QStringLiteral("0"));
}

void TGraph::DrawTickLabels(TCanvasText& Text, const TGridFrame& Frame) {
    Text.SetFont(10, Black);
    DrawLabelFamily(Text, GridRange(Frame.CX, Frame.R),
                    [&](int64_t i) { return ClampedPixel(WorldToScreen(Extended(i), 0)); });
    DrawLabelFamily(Text, GridRange(Frame.CY, Frame.R),
                    [&](int64_t j) { return ClampedPixel(WorldToScreen(0, Extended(j))); });
}

// Draws the label of every index of Range but 0, left of its anchor. Labels that cannot reach the
// picture are skipped; when more than FamilyBudget() could, they would overlap into a smear and
// none are drawn.
template <class AnchorAt>
void TGraph::DrawLabelFamily(TCanvasText& Text, TIndexRange Range, AnchorAt Anchor) {
    const TIndexRange visible = VisibleLabels(Range, Text, Bitmap.width(), Bitmap.height(), Anchor);
    if (visible.Count() <= FamilyBudget()) {
        for (__int128 index = visible.First; index <= visible.Last; ++index) {
            if (index == 0) continue;
            const TPixel anchor = Anchor(int64_t(index));
            const QString label = QString::number(int64_t(index));
            Text.TextOut(__int128(anchor.X) - Text.TextWidth(label) - 1, anchor.Y, label);
        }
    }
}
