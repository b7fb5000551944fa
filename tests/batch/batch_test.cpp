// The real `tallywick --batch` executable on files and on standard input.
#include "../device_node.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int Exit = -1;
    std::string Out, Err;
};

class Batch : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tallywick-batch-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    static std::string Read(const fs::path& path) {
        std::ostringstream s;
        s << std::ifstream(path, std::ios::binary).rdbuf();
        return s.str();
    }
    // Arguments are passed to the shell as they stand: the tests use plain paths only. Input is
    // what standard input holds, or with "<" in front the file it comes from.
    Outcome Run(const std::string& arguments, const std::string& input = "",
                const std::string& output = "") {
        const std::string in =
            input.starts_with("<") ? input.substr(1) : Write("stdin.txt", input).string();
        std::string command = std::string(TALLYWICK_EXECUTABLE) + " " + arguments + " <" + in +
                              " >" + (output.empty() ? (dir / "out.txt").string() : output) +
                              " 2>" + (dir / "err.txt").string();
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(dir / "out.txt"),
                Read(dir / "err.txt")};
    }
};

TEST_F(Batch, TextOutputOfAFileAndOfStandardInput) {
    // Both kinds of line end and a comment. The last expression gives the result, 2 * 3 = 6, and
    // the assignment gives the variable list its x.
    std::string document = "x := 2; // two\r\nOut(\"x=\", x);\nx * 3\n";
    std::string expected = "6\n--- output\nx=2; \n--- variables\nx = 2\n";
    Outcome file = Run("--batch " + Write("doc.tlw", document).string() + " --no-stdlib");
    EXPECT_EQ(file.Exit, 0);
    EXPECT_EQ(file.Out, expected);
    Outcome stdin = Run("--no-stdlib --batch -", document);
    EXPECT_EQ(stdin.Exit, 0);
    EXPECT_EQ(stdin.Out, expected);
}

TEST_F(Batch, JsonKeepsTheOutputAsProduced) {
    Outcome r = Run("--batch - --json --no-stdlib", "#out(a);Out(1);y:=1/0");
    EXPECT_EQ(r.Exit, 1);
    EXPECT_EQ(r.Out, "{\"errorCode\":1,\"errorColumn\":null,\"errorLine\":null,\"errorPos\":-1,"
                     "\"hint\":\"A division by 0 gave its left operand, and the program ran on "
                     "to its end\",\"kind\":\"error\",\"output\":\"a1; \\r\\n\","
                     "\"result\":\"Division by zero\",\"variables\":[[\"y\",\"1\"]]}\n");
}

// The hint is a string beside the result, or null; the text output stays the result bar's.
TEST_F(Batch, JsonGivesTheHintOrNull) {
    struct Case {
        std::string Program, Text, Hint;
    } cases[] = {
        {"Pont(1, 2)", ") not found after parameters\n",
         "\"hint\":\"Pont is not a function; did you mean Point?\","},
        {"Sin(1, 2)", "0.841470984807897\n",
         "\"hint\":\"Sin reads 1 argument; the rest are ignored (line 1, column 1)\","},
        {"Sin(1)", "0.841470984807897\n", "\"hint\":null,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        Outcome json = Run("--batch - --json --no-stdlib", c.Program);
        EXPECT_NE(json.Out.find(c.Hint), std::string::npos) << json.Out;
        EXPECT_EQ(Run("--batch - --no-stdlib", c.Program).Out, c.Text);
    }
}

// The error's line and column in the document, after the library and what preparation removes;
// none for an error in the library.
TEST_F(Batch, JsonSaysWhereTheErrorIs) {
    fs::path lib = Write("lib.tlw", "Twice(x) = 2 * x;\r\n");
    fs::path broken = Write("broken.tlw", "k := 1;\r\n(* note *) Twice(k := 3;");
    // The error is at the end of the third line. A tab counts as one column, so y is column 2, the
    // parenthesis 7, the plus sign 10 and the blank after it 11. Lines are counted from the
    // document's start, without the library's.
    Outcome r =
        Run("--batch - --json --stdlib " + lib.string(), "// first\r\nx := 1;\r\n\ty := (x + ");
    EXPECT_NE(r.Out.find("\"errorLine\":3,"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"errorColumn\":11,"), std::string::npos) << r.Out;
    // The document is a plain 1, so the error can come from the library's unclosed call alone.
    Outcome inLibrary = Run("--batch - --json --stdlib " + broken.string(), "1");
    EXPECT_NE(inLibrary.Out.find("\"errorLine\":null"), std::string::npos) << inLibrary.Out;
    EXPECT_EQ(inLibrary.Exit, 1);
}

TEST_F(Batch, StandardLibraryBesideTheExecutableOrGiven) {
    // Without a library option the one beside the executable is used. The comparison stops after
    // the first line, whatever panes follow.
    EXPECT_EQ(Run("--batch -", "Round(Pi*100)").Out.substr(0, 4), "314\n");
    fs::path lib = Write("lib.tlw", "Twice(x) = 2 * x;");
    // The whole output is compared here: a run that prints and assigns nothing shows neither pane.
    EXPECT_EQ(Run("--batch - --stdlib " + lib.string(), "Twice(4)").Out, "8\n");
    EXPECT_EQ(Run("--batch - --no-stdlib", "").Out, "Empty source code\n");
}

TEST_F(Batch, FaultsAndErrorsExitWithOne) {
    Outcome fault = Run("--batch - --no-stdlib", "Out(1); Ln(0)");
    EXPECT_EQ(fault.Exit, 1);
    EXPECT_EQ(fault.Out, "Floating point division by zero\n--- output\n1; \n");
    Outcome loop = Run("--batch - --no-stdlib --time-limit 0.2", "i := 0; While(1, i := i + 1)");
    EXPECT_EQ(loop.Exit, 1);
    // The 32 characters are the message and its line end. What follows is left out, since the
    // value that i reaches depends on the machine's speed.
    EXPECT_EQ(loop.Out.substr(0, 32), "Calculation time limit exceeded\n");
}

// However a run ends, the output pane and the variable list show what it printed and assigned;
// the time limit strikes before the start's repaint, which must not run it again from nothing
// and draws the grid without the plot. A fault shows no picture.
TEST_F(Batch, EveryEndingKeepsWhatTheRunPrintedAndAssigned) {
    const std::string panes = "--- output\n1; \n--- variables\na = 2\n";
    const std::string plot = "Out(1); a := 2; Color(1, 0, 1); Point(0, 0); Point(2, 1); "
                             "Color(0, 0, 0); ";
    enum class Picture { Plot, Grid, Blank };
    const std::string json = "\"output\":\"1; \\r\\n\",\"result\":\"%\","
                             "\"variables\":[[\"a\",\"2\"]]}\n";
    struct Case {
        const char* Name;
        std::string Program, Result, Kind;
        int Exit;
        Picture Shown;
        // Short only where the limit is the ending: a loaded machine, or the sanitizers' slower
        // unwinding of a recursion without end, may take longer for the others.
        std::string TimeLimit = "60";
    } cases[] = {
        {"value", plot + "a + 1", "3", "value", 0, Picture::Plot},
        {"engine error", plot + "a / 0", "Division by zero", "error", 1, Picture::Plot},
        {"floating-point fault", plot + "Ln(0)", "Floating point division by zero", "fault", 1,
         Picture::Blank},
        {"stack overflow", "f(x) = f(x); " + plot + "f(1)", "Stack overflow", "fault", 1,
         Picture::Blank},
        // The limit ends a loop that runs in registers: the value it assigned shows.
        {"time limit", plot + "a := 1; While(1, a := 2)", "Calculation time limit exceeded",
         "time limit", 1, Picture::Grid, "0.2"},
    };
    const fs::path picture = dir / "graph.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Outcome r = Run("--batch - --no-stdlib --size 120x90 --graph " + picture.string() +
                            " --time-limit " + c.TimeLimit,
                        c.Program);
        EXPECT_EQ(r.Exit, c.Exit);
        EXPECT_EQ(r.Out, c.Result + "\n" + panes);
        const QImage image(QString::fromStdString(picture.string()));
        ASSERT_EQ(image.size(), QSize(120, 90));
        int magenta = 0, grey = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                magenta += (image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
                grey += (image.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0;
            }
        EXPECT_EQ(magenta > 0, c.Shown == Picture::Plot);
        EXPECT_EQ(grey > 0, c.Shown != Picture::Blank);
        Outcome asJson = Run("--batch - --no-stdlib --json --time-limit " + c.TimeLimit, c.Program);
        EXPECT_EQ(asJson.Exit, c.Exit);
        EXPECT_NE(asJson.Out.find("\"kind\":\"" + c.Kind + "\","), std::string::npos) << asJson.Out;
        std::string tail = json;
        tail.replace(tail.find('%'), 1, c.Result);
        EXPECT_TRUE(asJson.Out.ends_with(tail)) << asJson.Out;
    }
}

TEST_F(Batch, CommandsThatCannotRunExitWithTwo) {
    const std::string cases[] = {
        "--batch " + (dir / "missing.tlw").string(),
        "--batch - --stdlib " + (dir / "missing.tlw").string(),
        "--batch - --frobnicate",
        "--batch - --size 0x10",
        "--batch - --size 100",
        "--batch - --time-limit -1",
        "--batch - --graph picture.jpg",
        "--batch - --stdlib a --no-stdlib",
        "--batch - --stdlib -",
        "--batch",
        "--json",
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        Outcome r = Run(arguments, "1");
        EXPECT_EQ(r.Exit, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find("tallywick: "), std::string::npos);
    }
}

TEST_F(Batch, GraphIsWrittenAtThePaneSize) {
    fs::path picture = dir / "graph.bmp";
    Outcome r = Run("--batch - --no-stdlib --size 156x251 --graph " + picture.string(),
                    "Point(0,0);Point(1,1)");
    EXPECT_EQ(r.Exit, 0);
    QImage image(QString::fromStdString(picture.string()));
    EXPECT_EQ(image.size(), QSize(156, 251));
    // Half of 251 is 125.5, which lands on row 126. One unit is 40 pixels here, so Point(1,1) lies
    // at column 60, row 86, and the last pixel painted before it is 59, 87. The mask drops the
    // alpha byte, which would make black differ from 0.
    EXPECT_EQ(image.pixel(20, 126) & 0xFFFFFF, 0u); // the line starts at the origin, in black
    EXPECT_EQ(image.pixel(59, 87) & 0xFFFFFF, 0u);
    EXPECT_NE(image.pixel(60, 86) & 0xFFFFFF, 0u); // its end pixel is not painted
}

// The extension, in any case, names the format: the same view as paths and text for SVG and PDF.
TEST_F(Batch, VectorGraphIsWrittenInTheFormatOfItsExtension) {
    for (const auto& [name, start] : {std::pair{"graph.svg", "<?xml"}, {"GRAPH.PDF", "%PDF-"}}) {
        SCOPED_TRACE(name);
        const fs::path picture = dir / name;
        Outcome r = Run("--batch - --no-stdlib --size 156x251 --graph " + picture.string(),
                        "Point(0,0);Point(1,1)");
        EXPECT_EQ(r.Exit, 0);
        EXPECT_EQ(r.Err, "");
        EXPECT_EQ(Read(picture).rfind(start, 0), 0u);
    }
}

// What cannot be read or written ends with exit status 2 and the system's reason, and an old
// picture is never lost.
TEST_F(Batch, UnreadableInputAndUnwritableOutputExitWithTwo) {
    fs::create_directory(dir / "full");
    const bool full =
        getuid() == 0 &&
        std::system(("mount -t tmpfs -o size=64k tmpfs " + (dir / "full").string() + " 2>/dev/null")
                        .c_str()) == 0;
    if (full) {
        Write("full/old.bmp", "old picture");
        std::system(("dd if=/dev/zero of=" + (dir / "full/filler").string() + " bs=4k 2>/dev/null")
                        .c_str());
    }
    struct Case {
        std::string Name, Arguments, Output, Message, Input = "Point(0,0);Point(1,1)";
    } cases[] = {
        {"standard input without end", "--batch - --no-stdlib", "", "larger than 64 MB",
         "</dev/zero"},
        {"library from standard input without end",
         "--batch " + Write("doc.tlw", "1").string() + " --stdlib -", "", "larger than 64 MB",
         "</dev/zero"},
        {"pane beyond the largest", "--batch - --no-stdlib --size 8193x100", "",
         "each from 1 to 8192 pixels"},
        {"picture in a missing folder",
         "--batch - --no-stdlib --graph " + (dir / "no/pic.bmp").string(), "",
         "No such file or directory"},
        {"full standard output", "--batch - --no-stdlib", "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Outcome r = Run(c.Arguments, c.Input, c.Output);
        EXPECT_EQ(r.Exit, 2);
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
    if (!full) GTEST_SKIP() << "a full file system needs root to mount one";
    Outcome r =
        Run("--batch - --no-stdlib --size 300x300 --graph " + (dir / "full/old.bmp").string(), "1");
    EXPECT_EQ(r.Exit, 2);
    EXPECT_NE(r.Err.find("No space left on device"), std::string::npos) << r.Err;
    EXPECT_EQ(Read(dir / "full/old.bmp"), "old picture");
    std::system(("umount " + (dir / "full").string()).c_str());
}

// A FIFO as the document, the library or the picture, or a device behind a picture's name, ends
// the command at once with the message; none of them is replaced by a regular file.
TEST_F(Batch, WhatIsNotARegularFileIsRefusedAtOnce) {
    const std::string fifo = (dir / "pipe.png").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::optional<QString> device = DeviceNode(QString::fromStdString(dir.string()));
    if (!device) GTEST_SKIP() << "root may not make a device node here";
    fs::create_symlink(device->toStdString(), dir / "null.bmp");
    const std::string null = (dir / "null.bmp").string();
    struct Case {
        std::string Arguments, Message;
        bool Printed; // the result comes first when only the picture cannot be written
    } cases[] = {
        {"--batch " + fifo, fifo + " is not a regular file", false},
        {"--batch - --stdlib " + fifo, fifo + " is not a regular file", false},
        {"--batch /dev/zero", "/dev/zero is not a regular file", false},
        {"--batch - --no-stdlib --graph " + fifo, fifo + " is not a regular file", true},
        {"--batch - --no-stdlib --graph " + null, null + " is not a regular file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        Outcome r = Run(c.Arguments, "1");
        EXPECT_EQ(r.Exit, 2);
        EXPECT_EQ(r.Out, c.Printed ? "1\n" : "");
        EXPECT_EQ(r.Err, "tallywick: " + c.Message + "\n");
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_symlink(null));
}

// A picture written over a file that has another name too, or through a symbolic link, leaves
// both names showing it.
TEST_F(Batch, ThePictureKeepsHardAndSymbolicLinks) {
    const fs::path picture = Write("graph.bmp", "old picture");
    fs::create_hard_link(picture, dir / "other.bmp");
    fs::create_symlink(picture, dir / "link.bmp");
    for (const char* name : {"graph.bmp", "link.bmp"}) {
        SCOPED_TRACE(name);
        Outcome r = Run("--batch - --no-stdlib --size 20x10 --graph " + (dir / name).string(), "1");
        EXPECT_EQ(r.Exit, 0);
        EXPECT_EQ(QImage(QString::fromStdString((dir / "other.bmp").string())).size(),
                  QSize(20, 10));
        EXPECT_EQ(fs::hard_link_count(picture), 2u);
        EXPECT_TRUE(fs::is_symlink(dir / "link.bmp"));
    }
}

// Programs read the JSON: its numbers have a full stop in any locale, while the output is the
// program's text as printed, and the text output shows what the window would.
TEST_F(Batch, JsonNumbersHaveAFullStopInEveryLocale) {
    const char* const kept = std::getenv("LC_ALL");
    const std::string locale = kept ? kept : "";
    ASSERT_EQ(setenv("LC_ALL", "de_DE.UTF-8", 1), 0);
    Outcome json = Run("--batch - --json --no-stdlib", "x := 0.5; Out(x); x * 3");
    Outcome text = Run("--batch - --no-stdlib", "x := 0.5; Out(x); x * 3");
    if (kept)
        setenv("LC_ALL", locale.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_NE(json.Out.find("\"output\":\"0,5; \\r\\n\",\"result\":\"1.5\","
                            "\"variables\":[[\"x\",\"0.5\"]]"),
              std::string::npos)
        << json.Out;
    EXPECT_EQ(text.Out, "1,5\n--- output\n0,5; \n--- variables\nx = 0,5\n");
}

} // namespace
