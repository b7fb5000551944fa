/*
 * Turns the arguments into a TCommandLine, or into one phrase in its Error that says why they
 * cannot be used. ParseCommandLine notes the mode, then reads the document, then the option
 * values, then checks how they combine, and stops at the first complaint. The reading functions
 * share a convention: an empty string means success, and values go straight into Line, so a line
 * with an Error may be partly filled. The parser is set up the same way for parsing and for the
 * help text, which keeps the two in step.
 */
#include "command_line.h"

#include "pane_limit.h"
#include "picture_encoding.h"
#include "version.h"

#include <QCommandLineParser>

#include <cmath>
#include <optional>

namespace {
// Takes the place of the first line of the parser's help text; the second line break leaves a
// blank line before Description.
const char* const Usage = "Usage: tallywick [--time-limit SECONDS] [FILE]\n"
                          "       tallywick --batch FILE [options]\n\n";

// The exit statuses named here are those that Run in the batch mode and Refuse in main return;
// change them together.
const char* const Description =
    "Without --batch, Tallywick opens its window, with FILE as the document.\n"
    "With --batch it calculates FILE and prints what the window would show:\n"
    "the result, then the output and the variables. The exit status is 0 for\n"
    "a value, 1 for an error or a fault, 2 when the command cannot run.";

const char* const Examples = "\nExamples:\n"
                             "  tallywick spiral.tlw\n"
                             "  tallywick --batch newton.tlw --time-limit 1\n"
                             "  tallywick --batch spiral.tlw --graph spiral.png --size 400x400\n"
                             "  echo 'Sum(1, 2, 3)' | tallywick --batch - --json --no-stdlib\n";

// Every option once; the parser and the help text both come from here. Descriptions stay short
// enough for the help to show each option on one line.
struct TOptions {
    // A third argument, the value's name, makes an option take a value, so "--batch" as the last
    // argument fails in the parser itself. Options without one are plain flags.
    QCommandLineOption Batch{"batch", "Calculate FILE without a window ('-': stdin).", "FILE"};
    QCommandLineOption StdLib{"stdlib", "Standard library to put in front of FILE.", "PATH"};
    QCommandLineOption NoStdLib{"no-stdlib", "Put no standard library in front of FILE."};
    QCommandLineOption Graph{"graph", "Write the picture to OUT (.bmp, .png, .svg, .pdf).", "OUT"};
    // One arg() call fills both places of %1: a limit of 100 would read "up to 100x100".
    QCommandLineOption Size{
        "size", QString("Graph pane, up to %1x%1 (default 640x480).").arg(MaxPaneSide), "WxH"};
    QCommandLineOption Json{"json", "Print one JSON object instead of text."};
    QCommandLineOption TimeLimit{"time-limit", "Time limit of one evaluation (default 5).",
                                 "SECONDS"};
    QCommandLineOption Help{QStringList{"h", "help"}, "Show this help and exit."};
    QCommandLineOption Version{QStringList{"v", "version"}, "Show the version and exit."};
};

void SetUp(QCommandLineParser& Parser, const TOptions& O) {
    // "-json" reads as "--json", so that a mistyped option is named whole in the error.
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Parser.setApplicationDescription(Description);
    // Help and Version are added as ordinary flags, not with the parser's own addHelpOption, so
    // that the program answers them with its own texts. An option missing from this list is
    // unknown to the parser even if TOptions declares it.
    Parser.addOptions(
        {O.Batch, O.StdLib, O.NoStdLib, O.Graph, O.Size, O.Json, O.TimeLimit, O.Help, O.Version});
    // This serves the help text alone. The parser accepts any number of positional arguments;
    // ReadDocument is what refuses a second one.
    Parser.addPositionalArgument("FILE", "The document to open in the window.", "[FILE]");
}

std::string Quoted(const QString& Value) {
    return "'" + Value.toStdString() + "'";
}

// The toolkit's messages are sentences; ours are phrases after "tallywick: ".
std::string Phrase(QString Message) {
    if (Message.endsWith('.')) Message.chop(1);
    // "Unknown option 'foo'." becomes "unknown option 'foo'". The check keeps an empty message
    // from being indexed.
    if (!Message.isEmpty()) Message[0] = Message[0].toLower();
    return Message.toStdString();
}

std::string ReadTimeLimit(const QString& Value, TCommandLine& Line) {
    bool number = false;
    const double seconds = Value.toDouble(&number);
    if (!number || !std::isfinite(seconds) || seconds <= 0 || seconds > 1e6)
        return "--time-limit takes a number of seconds above 0, not " + Quoted(Value);
    Line.TimeLimitSeconds = seconds;
    return "";
}

// Side is written even when the text is refused, as 0 if it is no number, so it counts only when
// this returns true.
bool ReadSide(const QString& Text, int& Side) {
    bool number = false;
    Side = Text.toInt(&number);
    return number && Side >= 1 && Side <= MaxPaneSide;
}

std::string ReadSize(const QString& Value, TCommandLine& Line) {
    const QStringList sides = Value.split('x');
    // "400x300" splits into "400" and "300"; "400", "400x" and "1x2x3" are all refused. The count
    // is tested first, because sides[1] exists only when there are two parts.
    if (sides.size() != 2 || !ReadSide(sides[0], Line.Width) || !ReadSide(sides[1], Line.Height))
        return "--size takes WIDTHxHEIGHT, each from 1 to " + std::to_string(MaxPaneSide) +
               " pixels, not " + Quoted(Value);
    return "";
}

std::string ReadGraph(const QString& Value, TCommandLine& Line) {
    // The name's extension alone decides the format, so a wrong one is refused before anything is
    // calculated.
    if (!PictureFormatOf(Value))
        return "--graph writes a .bmp, .png, .svg or .pdf file, not " + Quoted(Value);
    Line.GraphPath = Value.toStdString();
    return "";
}

// An empty name would silently mean the default library.
std::string ReadStdLib(const QString& Value, TCommandLine& Line) {
    if (Value.isEmpty()) return "--stdlib needs a file name, not an empty one";
    Line.StdLibPath = Value.toStdString();
    return "";
}

// The value of an option given at most once; Error names an option given more often.
std::optional<QString> ValueOf(const QCommandLineParser& Parser, const QCommandLineOption& Option,
                               std::string& Error) {
    const QStringList values = Parser.values(Option);
    // A repeated option still yields its last value, so callers must look at Error before they use
    // the result.
    if (values.size() > 1)
        Error = "--" + Option.names().last().toStdString() + " is given more than once";
    if (values.isEmpty()) return std::nullopt;
    return values.last();
}

std::string ReadValues(const QCommandLineParser& Parser, const TOptions& O, TCommandLine& Line) {
    using TReader = std::string (*)(const QString&, TCommandLine&);
    // The order of the rows decides which of several bad values is reported. A new option with a
    // value needs a row here, besides its place in TOptions and in SetUp.
    const std::pair<const QCommandLineOption*, TReader> readers[] = {
        {&O.TimeLimit, ReadTimeLimit},
        {&O.Size, ReadSize},
        {&O.Graph, ReadGraph},
        {&O.StdLib, ReadStdLib},
    };
    std::string error;
    for (const auto& [option, read] : readers) {
        const std::optional<QString> value = ValueOf(Parser, *option, error);
        if (error.empty() && value) error = read(*value, Line);
        if (!error.empty()) return error;
    }
    return "";
}

// One document: the window's FILE or the batch mode's.
std::string ReadDocument(const QCommandLineParser& Parser, const TOptions& O, TCommandLine& Line) {
    std::string error;
    const std::optional<QString> batch = ValueOf(Parser, O.Batch, error);
    if (!error.empty()) return error;
    // Both ways of naming a document end up in one list, so "--batch a.tlw b.tlw" is refused just
    // as two positional names are. The positional one comes first in the message.
    QStringList documents = Parser.positionalArguments();
    if (batch) documents.append(*batch);
    if (documents.size() > 1)
        return "one document at a time, not both " + Quoted(documents[0]) + " and " +
               Quoted(documents[1]);
    Line.Batch = batch.has_value();
    // value(0) gives an empty string for an empty list: the window then starts without a document,
    // while the batch mode refuses an empty name.
    Line.File = documents.value(0).toStdString();
    if (Line.Batch && Line.File.empty()) return "--batch needs a file name, not an empty one";
    return "";
}

std::string CheckCombination(const QCommandLineParser& Parser, const TOptions& O,
                             const TCommandLine& Line) {
    if (Line.NoStdLib && !Line.StdLibPath.empty())
        return "--stdlib and --no-stdlib exclude each other";
    if (Line.File == "-" && Line.StdLibPath == "-")
        return "--batch - and --stdlib - cannot both read standard input";
    // The options below have no use in the window. The time limit is left out of the list because
    // the window takes it too.
    if (Line.Batch) return "";
    // The parser is asked, not Line, since a Width of 640 does not tell whether --size was given.
    for (const QCommandLineOption* option : {&O.StdLib, &O.NoStdLib, &O.Graph, &O.Size, &O.Json})
        if (Parser.isSet(*option))
            return "--" + option->names().last().toStdString() + " goes with --batch";
    return "";
}
} // namespace

TCommandLine ParseCommandLine(const QStringList& Arguments) {
    const TOptions options;
    QCommandLineParser parser;
    SetUp(parser, options);
    TCommandLine line;
    // parse() skips the first entry as the program's name, which Arguments lacks. Unlike
    // process(), it never prints or exits; it returns false and leaves the message in errorText().
    const bool parsed = parser.parse(QStringList{"tallywick"} + Arguments);
    // The options that were understood still say which mode was asked for.
    line.Batch = parser.isSet(options.Batch);
    line.Help = parser.isSet(options.Help);
    line.Version = parser.isSet(options.Version);
    if (!parsed) {
        line.Error = Phrase(parser.errorText());
        return line;
    }
    // Help and version win over whatever the later checks would refuse: "--help --size junk" still
    // shows the help.
    if (line.Help || line.Version) return line;
    line.NoStdLib = parser.isSet(options.NoStdLib);
    line.Json = parser.isSet(options.Json);
    // CheckCombination comes last because it compares the Batch, File and StdLibPath that the two
    // readers fill in.
    line.Error = ReadDocument(parser, options, line);
    if (line.Error.empty()) line.Error = ReadValues(parser, options, line);
    if (line.Error.empty()) line.Error = CheckCombination(parser, options, line);
    return line;
}

// The toolkit's usage line names the executable as it was started; ours names both modes.
std::string CommandLineHelp() {
    const TOptions options;
    QCommandLineParser parser;
    SetUp(parser, options);
    const QString text = parser.helpText();
    // Cuts the first line off the parser's text. Without any line break indexOf gives -1, and the
    // text is kept from position 0.
    return Usage + text.mid(text.indexOf('\n') + 1).toStdString() + Examples;
}

std::string VersionText() {
    // The pieces are joined at compile time, so both macros must expand to string literals.
    return TALLYWICK_PRODUCT " (build " TALLYWICK_BUILD_VERSION ")\n";
}
