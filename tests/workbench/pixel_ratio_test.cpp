// A pane on a screen whose pixels are finer than the pane's: the workbench draws the same world on
// the screen's own pixels, while drags, the wheel and the view stay in the pane's pixels.
#include "workbench.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr int Width = 120, Height = 90;
constexpr QRgb Magenta = 0xFFFF00FF;
const TDocument Lines{"/home/user/Untitled1.tlw",
                      "Color(1, 0, 1); Point(0, 0); Point(2, 1); Point(3, -1); Color(0, 0, 0)"};

TWorkbenchOptions Options() {
    return {"", "/opt/tallywick/StdLib.tlw", std::chrono::seconds(60), ".", Width, Height};
}

std::set<std::pair<int, int>> MagentaPixels(const QImage& Picture) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            if (Picture.pixel(x, y) == Magenta) pixels.emplace(x, y);
    return pixels;
}

// The plot of a pane at ratio 1 twice the size of the pane, through View magnified twice.
std::set<std::pair<int, int>> MagentaAtTwiceTheSize(const TView& View) {
    TWorkbench wide(Options());
    wide.ResizePane(2 * Width, 2 * Height);
    wide.Start("/home/user/Untitled1.tlw", Lines);
    wide.SetView(MagnifiedView(View, 2));
    wide.Repaint();
    return MagentaPixels(wide.Picture());
}

// The plot at twice the resolution, after each of these steps in the pane's pixels, is the
// plot of a pane at ratio 1 twice the size whose view is that of a pane that took the same steps,
// magnified twice.
TEST(PixelRatio, DrawsThePaneOnTheScreensPixels) {
    TWorkbench fine(Options()), plain(Options());
    fine.ResizePane(Width, Height, 2);
    for (TWorkbench* w : {&fine, &plain}) w->Start("/home/user/Untitled1.tlw", Lines);
    const TDragStep steps[] = {{gmMove, 17, 9, 0, 0, false},
                               {gmRotate, 0, 20, 0, 0, false},
                               {gmScale, 30, 0, 0, 0, false},
                               WheelStep(40, 30, -2)};
    for (const TDragStep& step : steps) {
        SCOPED_TRACE(step.Mode);
        fine.Drag(step);
        plain.Drag(step);
        const TRunResult shown = fine.Result();
        EXPECT_EQ(shown.Picture.size(), QSize(2 * Width, 2 * Height));
        EXPECT_EQ(shown.Picture.devicePixelRatio(), 2);
        EXPECT_EQ(shown.View, plain.View());
        const auto pixels = MagentaPixels(shown.Picture);
        EXPECT_FALSE(pixels.empty());
        EXPECT_EQ(pixels, MagentaAtTwiceTheSize(plain.View()));
    }
}

// Back at ratio 1 the picture is the plain one to the pixel.
TEST(PixelRatio, AtOneNothingChanges) {
    TWorkbench w(Options()), plain(Options());
    w.ResizePane(Width, Height, 1.5);
    for (TWorkbench* b : {&w, &plain}) b->Start("/home/user/Untitled1.tlw", Lines);
    EXPECT_EQ(w.Picture().size(), QSize(180, 135));
    w.ResizePane(Width, Height, 1);
    w.Repaint();
    EXPECT_EQ(w.Picture().devicePixelRatio(), 1);
    EXPECT_TRUE(w.Picture() == plain.Picture());
}

} // namespace
