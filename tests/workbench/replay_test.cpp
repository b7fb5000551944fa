// Repaints that replay the last run's plotting calls against repaints that run the program again:
// after edits, drags, resizes, vector pictures, faults and stops, the window shows the same to the
// byte, and the replaying workbench runs the program only when it must.
#include "run_result_expectations.h"
#include "workbench.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include <functional>
#include <random>

namespace {

constexpr int Width = 120, Height = 90;
const TView StartView = CreationView(Height);

TWorkbenchOptions Options(bool replay, std::chrono::milliseconds limit = std::chrono::seconds(60),
                          size_t recordLimit = 2'000'000) {
    TWorkbenchOptions options{
        "g(x) = x / 2;\r\n", "/opt/tallywick/StdLib.tlw", limit, ".", Width, Height};
    options.ReplayRepaints = replay;
    options.PlotRecordLimit = recordLimit;
    return options;
}

void Edit(TWorkbench& w, const std::string& text) {
    w.SetDocument({"/home/user/Untitled1.tlw", text});
    w.Recalculate();
}

// What the window shows and the pen that the next repaint starts from. A stopped run has emptied
// some of the output and the variables, a stopped replay none; the window shows neither.
void ExpectSameShown(const TWorkbench& replaying, const TWorkbench& rerunning,
                     bool stopped = false) {
    if (stopped)
        ExpectSameBarAndPicture(replaying.Result(), rerunning.Result());
    else
        ExpectSameResult(replaying.Result(), rerunning.Result());
    EXPECT_EQ(replaying.PenColor(), rerunning.PenColor());
}

/// Something the window does; a vector picture returns its painted pixels.
struct Action {
    const char* Name;
    std::function<QImage(TWorkbench&)> Do;
    bool Stops = false;
};

// The vector picture at Magnification painted on pixels, so that two can be compared.
QImage VectorPainted(TWorkbench& w, double Magnification) {
    const TVectorPicture picture = w.VectorPicture(Magnification);
    QImage image(picture.IsNull() ? QSize(1, 1) : picture.Size, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (!picture.IsNull()) {
        QPainter painter(&image);
        PaintVectorPicture(painter, picture);
    }
    return image;
}

QImage Repainted(TWorkbench& w) {
    w.Repaint();
    return {};
}

Action Dragging(const char* name, TDragStep step) {
    return {name, [step](TWorkbench& w) {
                w.Drag(step);
                return QImage();
            }};
}

Action Viewing(const char* name, TView view) {
    return {name, [view](TWorkbench& w) {
                w.SetView(view);
                return Repainted(w);
            }};
}

const std::vector<Action> Actions = {
    {"repaint", Repainted},
    Dragging("move", {gmMove, 17, 9, 0, 0, false}),
    Dragging("rotate", {gmRotate, 0, 20, 0, 0, false}),
    Dragging("scale", {gmScale, 0, 30, 0, 0, true}),
    {"resize",
     [](TWorkbench& w) {
         w.ResizePane(Width - 23, Height + 11);
         return Repainted(w);
     }},
    {"vector picture", [](TWorkbench& w) { return VectorPainted(w, 3); }},
    {"finer screen",
     [](TWorkbench& w) {
         w.ResizePane(Width, Height, 2);
         return Repainted(w);
     }},
    Dragging("move on the finer screen", {gmMove, -5, 3, 0, 0, false}),
    {"stop during a repaint",
     [](TWorkbench& w) {
         w.RequestStop(FaultStopped);
         w.Repaint();
         w.ClearStopRequest();
         return QImage();
     },
     true},
    // About 2.3E9 pixels to the unit: coordinates of 10^10 no longer fit 64 bits.
    Dragging("far zoom", WheelStep(0, 0, 80)),
    {"vector picture far in", [](TWorkbench& w) { return VectorPainted(w, 2); }},
    Viewing("scale of 0", {20, 45, 0, 40, 0}),
    {"back to the start",
     [](TWorkbench& w) {
         w.ResizePane(Width, Height);
         w.SetView(StartView);
         return Repainted(w);
     }},
    {"immediate calculation off",
     [](TWorkbench& w) {
         w.SetImmediateCalculating(false);
         return Repainted(w);
     }},
    {"immediate calculation on",
     [](TWorkbench& w) {
         w.SetImmediateCalculating(true);
         return Repainted(w);
     }},
    {"recalculate",
     [](TWorkbench& w) {
         w.Recalculate();
         return QImage();
     }},
    {"another text, repainted without an edit",
     [](TWorkbench& w) {
         w.SetDocument({"/home/user/Untitled1.tlw", "Point(0, 0); Point(-2, 1); Color(0, 1, 1)"});
         return Repainted(w);
     }},
};

// Each program is edited into both workbenches, then every action is taken in both; the pen
// colour and the view carry from one program to the next as in the window.
void ExpectReplaysAsRuns(const std::vector<std::string>& programs,
                         const std::vector<Action>& actions, TWorkbench& replaying,
                         TWorkbench& rerunning) {
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        Edit(replaying, program);
        Edit(rerunning, program);
        ExpectSameShown(replaying, rerunning);
        for (const Action& action : actions) {
            SCOPED_TRACE(action.Name);
            const QImage copy = action.Do(replaying);
            EXPECT_TRUE(copy == action.Do(rerunning));
            ExpectSameShown(replaying, rerunning, action.Stops);
        }
    }
    EXPECT_LT(replaying.RunCount(), rerunning.RunCount());
}

void ExpectReplaysAsRuns(const std::vector<std::string>& programs) {
    TWorkbench replaying(Options(true)), rerunning(Options(false));
    ExpectReplaysAsRuns(programs, Actions, replaying, rerunning);
}

TEST(Replay, PicturesOfPlotsColoursBreaksAndFaults) {
    ExpectReplaysAsRuns({
        "Point(0, 0); Point(1, 1); Color(1, 0, 0); Point(2, 2)",
        "Point(0, 0); Point(1, 1)",
        "Color(0, 0, 1); Point(0, 0); Point(1, 1); Break(0); Point(2, 0); Point(3, 1)",
        "Point(0, 0); Break(0); Break(0); Point(1, 1); Point(2, 0); Break(0)",
        "Point(0, 0); Point(10^10, 1); Point(2, 0); Color(0, 1, 0)",
        "Color(1, 1, 0); Point(0, 0); Point(10^18, 1)",
        "Out(\"a\", 1); a := 2; Point(0, 0); Point(a, a); Ln(0)",
        "x := 1/0; Out(x); Point(x, x); Point(0, 0)",
        "a := 1; Point(0, 0); (",
        "Point(0, 0); Point(-1, 2)",
        "",
        "f(x) = x * x; a := f(3); Out(\"a=\", a); Point(g(a), 0); Point(0, a); a",
        // More calls than the replay makes between two looks for a stop.
        "i := 0; While(i < 10000, (Point(i / 2000 - 2, Sin(i / 300)); "
        "If(i = 5000, Color(0, 0.5, 0), Break(0)); i := i + 1)); i",
    });
}

std::string ReadExample(const char* name) {
    QFile file(QString(TALLYWICK_EXAMPLES) + "/" + name + ".tlw");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().replace("\r\n", "\n").replace("\n", "\r\n").toStdString();
}

TEST(Replay, ExampleDocuments) {
    std::vector<std::string> programs;
    for (const char* name : {"damped_wave", "lissajous", "mandelbrot", "newton", "recursion",
                             "rose", "spiral", "statistics", "trapezoid"})
        programs.push_back(ReadExample(name));
    ExpectReplaysAsRuns(programs);
}

// Programs from a fixed seed: points near the origin, points that only a far view or a magnified
// vector picture puts beyond 64-bit pixels, colours and breaks anywhere, loops, output, engine
// errors, faults and compile errors.
class ProgramMaker {
public:
    std::string Program() {
        std::string text = "a := " + Number() + "; b := " + Number() + "; ";
        const int statements = Pick(2, 9);
        for (int s = 0; s < statements; ++s) text += Statement() + "; ";
        return text + (Pick(0, 3) == 0 ? "a" : "b");
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    std::string Number() { return std::to_string(Pick(-30, 30) / 10.0); }
    std::string Coordinate() {
        switch (Pick(0, 9)) {
        case 0: return "10^" + std::to_string(Pick(9, 19));
        case 1: return "a";
        case 2: return "b * " + Number();
        default: return Number();
        }
    }
    std::string Unit() { return std::to_string(Pick(0, 10) / 10.0); }
    std::string Statement() {
        switch (Pick(0, 14)) {
        case 0:
        case 1: return "Color(" + Unit() + ", " + Unit() + ", " + Unit() + ")";
        case 2: return "Break(0)";
        case 3: return "Out(\"a\", a, b)";
        case 4: return "a := a + " + Number();
        case 5:
            return "i := 0; While(i < " + std::to_string(Pick(1, 300)) + ", (Point(i / 50 + " +
                   Number() + ", Sin(i / 7) * b); i := i + 1))";
        case 6: return Pick(0, 5) == 0 ? "Ln(0)" : "b := a / " + std::to_string(Pick(0, 2));
        case 7: return Pick(0, 9) == 0 ? "(" : "Point(0, 0)";
        default: return "Point(" + Coordinate() + ", " + Coordinate() + ")";
        }
    }

    std::mt19937 random_{20261216};
};

TEST(Replay, GeneratedPrograms) {
    ProgramMaker maker;
    std::vector<std::string> programs;
    for (int k = 0; k < 60; ++k) programs.push_back(maker.Program());
    ExpectReplaysAsRuns(programs);
}

// A program stopped by the time limit is run again by no repaint: both draw the grid alone.
TEST(Replay, TimeLimitEndings) {
    const auto limit = std::chrono::milliseconds(150);
    TWorkbench replaying(Options(true, limit)), rerunning(Options(false, limit));
    const std::vector<std::string> programs = {
        "Color(1, 0, 0); Point(0, 0); Point(1, 1)",
        "Point(0, 0); Point(2, 1); Color(0, 0, 1); i := 0; While(1, i := i)",
        "Point(0, 1); Point(1, 0)",
    };
    const std::vector<Action> actions(Actions.begin(), Actions.begin() + 3);
    ExpectReplaysAsRuns(programs, actions, replaying, rerunning);
}

// A record with more calls than the limit is dropped, and the program runs again.
TEST(Replay, RecordsBeyondTheLimitAreRunAgain) {
    TWorkbench small(Options(true, std::chrono::seconds(60), 4)), rerunning(Options(false));
    const std::string beyond = "Point(0, 0); Point(1, 1); Point(2, 0); Color(1, 0, 0); Break(0)";
    ExpectReplaysAsRuns({"Point(0, 0); Point(1, 1); Color(1, 0, 0); Break(0)", beyond}, Actions,
                        small, rerunning);
    Edit(small, beyond);
    const uint64_t runs = small.RunCount();
    small.Repaint();
    EXPECT_EQ(small.RunCount() - runs, 1u);
}

// How many runs each request costs when repaints replay: the program runs only when its record
// cannot stand for a run.
TEST(Replay, RunsOnlyWhenTheRecordCannotStandForARun) {
    struct Case {
        const char* Name;
        std::string Document;
        std::function<void(TWorkbench&)> Request;
        uint64_t Runs;
    };
    const std::string plot = "Point(0, 0); Point(10^10, 1); Point(2, 0)";
    const Case cases[] = {
        {"edit", plot, [&](TWorkbench& w) { Edit(w, plot + "; 1"); }, 1},
        {"repaint", plot, [](TWorkbench& w) { w.Repaint(); }, 0},
        {"drag", plot,
         [](TWorkbench& w) {
             w.Drag({gmMove, 5, 5, 0, 0, false});
         },
         0},
        {"vector picture", plot, [](TWorkbench& w) { w.VectorPicture(4); }, 0},
        // The view never makes a point fault, so a far one replays as well.
        {"point beyond 64 bits", plot, [](TWorkbench& w) { w.Drag(WheelStep(0, 0, 80)); }, 0},
        {"new text", plot,
         [](TWorkbench& w) {
             w.SetDocument({"/home/user/Untitled1.tlw", "Point(0, 0)"});
             w.Repaint();
         },
         1},
        {"same text again", plot,
         [&](TWorkbench& w) {
             w.SetDocument({"/home/user/Untitled1.tlw", plot});
             w.Repaint();
         },
         0},
        {"after a fault", "Point(0, 0); Ln(0)", [](TWorkbench& w) { w.Repaint(); }, 1},
        {"after a compile error", "a := (", [](TWorkbench& w) { w.Repaint(); }, 0},
        {"after a stopped repaint", plot,
         [](TWorkbench& w) {
             w.RequestStop(FaultStopped);
             w.Repaint();
             w.ClearStopRequest();
             w.Repaint();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TWorkbench w(Options(true));
        Edit(w, c.Document);
        const uint64_t runs = w.RunCount();
        c.Request(w);
        EXPECT_EQ(w.RunCount() - runs, c.Runs);
    }
}

} // namespace
