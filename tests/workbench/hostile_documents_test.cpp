// Documents that a calculator recalculating on every keystroke will meet: none may crash or hang
// the batch mode, and each ends with a clear message in the result bar.
#include "workbench.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

std::string EveryByte() {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) bytes += char(b);
    return bytes;
}

struct Hostile {
    const char* Name;
    std::string Document;
    const char* Result; // the result bar, or nullptr where any clear message will do
    const char* TimeLimit = "1";
};

// Functions that each read their parameter twice and pass on twice their own, called with an
// argument that assigns, so that no read can be spared: few calls and no loop, but 2^Levels
// reads of the argument.
std::string ParameterReads(int levels) {
    std::string text = "f0(x)=x+x;";
    for (int i = 1; i <= levels; ++i)
        text += "f" + std::to_string(i) + "(x)=f" + std::to_string(i - 1) + "(x+x);";
    return text + "f" + std::to_string(levels) + "((n:=n+1))";
}

std::string ManyVariables(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += "v" + std::to_string(i) + ":=1;";
    return text;
}

std::vector<Hostile> Documents() {
    const size_t deep = 2000000;
    // Compiling two million levels takes seconds on a busy machine, and the limit counts it.
    const char* const Deep = "30";
    return {
        {"parameter read in nested calls", ParameterReads(60), "Calculation time limit exceeded"},
        {"loop pass of a million operators", "i:=0;While(1,i:=i+1" + Repeat("+0", 1000000) + ")",
         "Calculation time limit exceeded"},
        {"a million variables", ManyVariables(1000000), "Calculation time limit exceeded", "0.05"},
        {"every byte value", EveryByte(), nullptr},
        {"10 MB on one line", Repeat("a := a + 1; ", 10 << 20 >> 4), nullptr},
        {"unclosed string", "x := \"abc", "Unterminated string"},
        {"unclosed comment", "x := 1; /* never closed", "Invalid symbol"},
        {"unclosed directive", "#out(abc", "0"},
        {"deep parentheses", Repeat("(", deep) + "1" + Repeat(")", deep), "Stack overflow", Deep},
        {"deep minus signs", Repeat("-", deep) + "1", "Stack overflow", Deep},
        {"deep negations", Repeat("~", deep) + "1", "Stack overflow", Deep},
        {"deep calls", Repeat("Sum(", deep) + "1" + Repeat(")", deep), "Stack overflow", Deep},
        {"deep selections", Repeat("If(1,", deep) + "1" + Repeat(")", deep), "Stack overflow",
         Deep},
        {"long operator chain", "1" + Repeat("+1", deep), nullptr},
        {"literal of 100000 digits", Repeat("7", 100000), "Invalid Extended value"},
        {"tiny literal of 100000 digits", "0." + Repeat("0", 100000) + "1", "0"},
        {"printing without end", "While(1, (Out(\"again\"); i := i + 1))",
         "Calculation time limit exceeded"},
        {"millions of points far away",
         "i := 0; While(i < 3000000, (Point(i * 10^12, (0 - i) * 10^15); i := i + 1))", nullptr},
        {"loop without end", "i := 0; While(1, i := i + 1)", "Calculation time limit exceeded"},
    };
}

struct Outcome {
    int Exit = -1;
    std::string FirstLine;
};

Outcome RunBatch(const Hostile& hostile, const fs::path& dir) {
    std::ofstream(dir / "doc.tlw", std::ios::binary) << hostile.Document;
    // The outer timeout only turns a hang or a way around the time limit into a failure; it is
    // far above the limit.
    std::string command = "timeout 60 " + std::string(TALLYWICK_EXECUTABLE) + " --batch " +
                          (dir / "doc.tlw").string() + " --time-limit " + hostile.TimeLimit +
                          " --no-stdlib --size 64x48 >" + (dir / "out.txt").string() +
                          " 2>/dev/null";
    int status = std::system(command.c_str());
    std::ifstream out(dir / "out.txt");
    Outcome outcome;
    std::getline(out, outcome.FirstLine);
    outcome.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(HostileDocuments, EndWithAClearMessageInTheBatchMode) {
    fs::path dir = fs::temp_directory_path() / ("tallywick-hostile-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const Hostile& h : Documents()) {
        SCOPED_TRACE(h.Name);
        Outcome r = RunBatch(h, dir);
        EXPECT_TRUE(r.Exit == 0 || r.Exit == 1) << "exit " << r.Exit;
        EXPECT_FALSE(r.FirstLine.empty());
        if (h.Result) {
            EXPECT_EQ(r.FirstLine, h.Result);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(usage.ru_maxrss, 2L << 20) << "peak resident size in KiB";
    fs::remove_all(dir);
}

// Views that the mouse can reach: a scale of 0 flattens the world, and at tiny and huge scales
// grid bounds or label anchors no longer fit 64-bit pixels. Each repaint shows the program's
// value, at once.
TEST(HostileDocuments, ExtremeScales) {
    for (const Extended scale : {Extended(0), 1e-300L, 1e300L, 1e-9L}) {
        SCOPED_TRACE(double(scale));
        TWorkbench w({"", "/nonexistent/StdLib.tlw", std::chrono::seconds(5), ".", 160, 120});
        w.SetDocument({"Untitled1.tlw", "Point(0, 0); Point(1, 1)"});
        w.Recalculate();
        TView view = w.View();
        view.ScaleX = view.ScaleY = scale;
        w.SetView(view);
        w.Repaint();
        EXPECT_EQ(w.Model().ResultText, "0");
        // The repaint that follows a good view runs as usual.
        w.SetView(TView{20, 60, 40, 40, 0});
        w.Repaint();
        EXPECT_EQ(w.Model().ResultText, "0");
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
