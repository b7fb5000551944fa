// The command line of the real executable: the help and the version, the arguments it refuses
// and what it says about them, and a standard error that carries only its own messages.
#include "../shell/qt_printers.h"
#include "tallywick_process.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

QStringList HelpLines() {
    const TRun run = RunTallywick({"--help"});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Err, "");
    return run.Out.split('\n');
}

TEST(CommandLine, HelpShowsEveryOptionOnALineOfItsOwnAndExamples) {
    const QStringList options = {"--batch <FILE>",         "--stdlib <PATH>", "--no-stdlib",
                                 "--graph <OUT>",          "--size <WxH>",    "--json",
                                 "--time-limit <SECONDS>", "-h, --help",      "-v, --version"};
    const QStringList lines = HelpLines();
    for (const QString& option : options) {
        SCOPED_TRACE(option.toStdString());
        const qsizetype line = lines.indexOf(QRegularExpression("^  " + option + "  +\\S.*"));
        ASSERT_GE(line, 0);
        // A description that wraps goes on with a line of blanks under the option's name.
        EXPECT_FALSE(lines.value(line + 1).startsWith(QString(8, ' ')));
    }
    EXPECT_TRUE(lines.first().startsWith("Usage: tallywick "));
    const qsizetype examples = lines.indexOf("Examples:");
    ASSERT_GE(examples, 0);
    EXPECT_TRUE(lines.value(examples + 1).startsWith("  tallywick "));
    EXPECT_EQ(RunTallywick({"-h"}).Out, lines.join('\n'));
}

TEST(CommandLine, VersionNamesTheProgramAndTheBuild) {
    for (const char* option : {"--version", "-v"}) {
        const TRun run = RunTallywick({option});
        EXPECT_EQ(run.Exit, 0);
        EXPECT_TRUE(QRegularExpression("^Tallywick 2\\.1 \\(build 2\\.1(\\+\\S+)?\\)\n$")
                        .match(run.Out)
                        .hasMatch())
            << run.Out.toStdString();
        EXPECT_EQ(run.Err, "");
    }
}

// Each refused command line exits with 2, prints nothing on standard output and one line on
// standard error that names what is wrong.
TEST(CommandLine, CommandsThatCannotRunSayWhyInOneLine) {
    struct Case {
        QStringList Arguments;
        QString Message;
    };
    QTemporaryDir dir;
    const QString folder = dir.path();
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option 'frobnicate'"},
        {{"--batch"}, "missing value after '--batch'"},
        {{"--json=yes", "--batch", "-"}, "unexpected value after '--json'"},
        {{"--json"}, "--json goes with --batch"},
        {{"--graph", "a.png", "a.tlw"}, "--graph goes with --batch"},
        {{"--batch", "-", "--size", "0x10"},
         "--size takes WIDTHxHEIGHT, each from 1 to 8192 pixels, not '0x10'"},
        {{"--batch", "-", "--size", "640"},
         "--size takes WIDTHxHEIGHT, each from 1 to 8192 pixels, not '640'"},
        {{"--batch", "-", "--size", "10000x100"},
         "--size takes WIDTHxHEIGHT, each from 1 to 8192 pixels, not '10000x100'"},
        {{"--batch", "-", "--size", "100x8193"},
         "--size takes WIDTHxHEIGHT, each from 1 to 8192 pixels, not '100x8193'"},
        {{"--batch", "-", "--time-limit", "-1"},
         "--time-limit takes a number of seconds above 0, not '-1'"},
        {{"--time-limit", "soon"}, "--time-limit takes a number of seconds above 0, not 'soon'"},
        {{"--batch", "-", "--graph", "picture.jpg"},
         "--graph writes a .bmp, .png, .svg or .pdf file, not 'picture.jpg'"},
        {{"--batch", "-", "--stdlib", "lib.tlw", "--no-stdlib"},
         "--stdlib and --no-stdlib exclude each other"},
        {{"--batch", "-", "--stdlib", "-"},
         "--batch - and --stdlib - cannot both read standard input"},
        {{"--batch", "-", "-platform", "xcb"}, "unknown option 'platform'"},
        {{"--batch", "-", "--stdlib", ""}, "--stdlib needs a file name, not an empty one"},
        {{"--batch", ""}, "--batch needs a file name, not an empty one"},
        {{"a.tlw", "--batch", "b.tlw"}, "one document at a time, not both 'a.tlw' and 'b.tlw'"},
        {{"a.tlw", "b.tlw"}, "one document at a time, not both 'a.tlw' and 'b.tlw'"},
        {{"--batch", "a.tlw", "--batch", "b.tlw"}, "--batch is given more than once"},
        {{"--batch", "-", "--size", "9x9", "--size", "8x8"}, "--size is given more than once"},
        {{"--batch", folder}, "cannot read " + folder + ": Is a directory"},
        {{"--batch", "-", "--stdlib", folder}, "cannot read " + folder + ": Is a directory"},
        {{"--batch", folder + "/missing.tlw"},
         "cannot read " + folder + "/missing.tlw: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TRun run = RunTallywick(c.Arguments, "1");
        EXPECT_EQ(run.Exit, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "tallywick: " + c.Message + "\n");
    }
}

// The largest pane that the refusal names is one the batch mode draws: each side on its own, the
// other kept small so that the picture stays cheap.
TEST(CommandLine, APaneAtTheLargestSizeIsDrawn) {
    QTemporaryDir dir;
    const QString path = dir.filePath("graph.png");
    for (const QSize size : {QSize(8192, 2), QSize(3, 8192)}) {
        const QString side = QString("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(side.toStdString());
        const TRun run = RunTallywick(
            {"--batch", "-", "--no-stdlib", "--size", side, "--graph", path}, "Point(0, 0)");
        EXPECT_EQ(run.Exit, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(QImage(path).size(), size);
    }
}

// The result is printed first; the picture that cannot be written then ends the command.
TEST(CommandLine, APictureThatCannotBeWrittenGivesTheReason) {
    struct Case {
        const char* Name;
        QString Picture; // in the test's folder
        QString Reason;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    const Case cases[] = {
        {"FolderMissing", "missing/graph.bmp", "No such file or directory"},
        {"NameOfAFolder", "folder.png", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(c.Picture);
        const TRun run = RunTallywick({"--batch", "-", "--no-stdlib", "--graph", path}, "1");
        EXPECT_EQ(run.Exit, 2);
        EXPECT_EQ(run.Out, "1\n");
        EXPECT_EQ(run.Err,
                  "tallywick: cannot write the picture to " + path + ": " + c.Reason + "\n");
    }
}

// No runtime folder, no display, a session that asks for a windowing system, and a font
// configuration that is not there: the batch mode needs none of them and says nothing about them.
TEST(CommandLine, BatchModePrintsNoToolkitWarnings) {
    QProcessEnvironment environment = TestEnvironment();
    for (const char* variable : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(variable);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("FONTCONFIG_FILE", "/nonexistent/fonts.conf");
    QTemporaryDir dir;
    const QStringList arguments = {"--batch", "-", "--graph", dir.filePath("graph.png")};
    const std::pair<QByteArray, int> documents[] = {{"Out(1); Point(0, 0); Point(1, 1)", 0},
                                                    {"Ln(0)", 1}};
    for (const auto& [document, exit] : documents) {
        SCOPED_TRACE(document.toStdString());
        const TRun run = RunTallywick(arguments, document, environment);
        EXPECT_EQ(run.Exit, exit);
        EXPECT_NE(run.Out, "");
        EXPECT_EQ(run.Err, "");
    }
}

// The toolkit's options go to the application, which exists before our options are read: here it
// starts on the platform that -platform names, not on the one the session asks for, which has no
// display, and then our own mistake is the one line on standard error.
TEST(CommandLine, TheWindowTakesTheToolkitsOptions) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(variable);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    const TRun run = RunTallywick(
        {"-platform", "offscreen", "-reverse", "-style", "Fusion", "--time-limit", "soon"}, {},
        environment);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "tallywick: --time-limit takes a number of seconds above 0, not 'soon'\n");
}

// A reader that stops reading, as `head` does, ends the batch mode without a word and with the
// status of its result; the picture is still written. Standard output is a pipe that nobody reads,
// and the program starts as a shell starts it, with SIGPIPE's default action.
TEST(CommandLine, AClosedStandardOutputEndsQuietly) {
    QTemporaryDir dir;
    const std::pair<QByteArray, int> documents[] = {{"Out(1); 1", 0}, {"Out(1); Ln(0)", 1}};
    for (const auto& [document, exit] : documents) {
        SCOPED_TRACE(document.toStdString());
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        const QString picture = dir.filePath(QString("graph%1.png").arg(exit));
        QProcess process;
        process.setChildProcessModifier([out = ends[1]] {
            std::signal(SIGPIPE, SIG_DFL);
            dup2(out, STDOUT_FILENO);
        });
        process.start(QStringLiteral(TALLYWICK_EXECUTABLE),
                      {"--batch", "-", "--no-stdlib", "--graph", picture});
        process.write(document);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(-1));
        close(ends[1]);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), exit);
        EXPECT_EQ(process.readAllStandardError(), "");
        EXPECT_FALSE(QImage(picture).isNull());
    }
}

} // namespace
