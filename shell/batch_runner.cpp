/*
 * Runs one document without showing a window and reports what came of it. RunBatch reads the
 * document and the library, sets up a workbench, lets Start play the window's opening sequence on
 * it, and then prints the model as text or JSON and saves the picture if a path was given.
 * Unreadable input or an unwritable picture is explained on the error stream and gives status 2;
 * otherwise the status tells whether the result is a value.
 */
#include "batch_runner.h"

#include "document_text.h"
#include "picture_file.h"
#include "workbench.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Empty input counts as read: copying nothing sets the fail bit of buffer, not of in, and only a
// bad in is a failure.
bool ReadAll(std::istream& in, std::string& bytes) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return !in.bad();
}

bool ReadFile(const std::string& path, std::string& bytes) {
    // A folder opens as a stream that reads as empty, but it is no document.
    if (std::error_code error; std::filesystem::is_directory(path, error)) {
        // The directory test reports through its own error code, so errno is set by hand for the
        // message that ReadOrComplain builds from it.
        errno = EISDIR;
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    return file && ReadAll(file, bytes);
}

bool ReadOrComplain(const std::string& path, std::string& bytes, std::istream& in,
                    std::ostream& err) {
    if (path == "-" ? ReadAll(in, bytes) : ReadFile(path, bytes)) return true;
    err << "tallywick: cannot read " << (path == "-" ? "standard input" : path) << ": "
        << std::strerror(errno) << "\n";
    return false;
}

bool WriteOrComplain(const QImage& picture, const std::string& path, std::ostream& err) {
    const QString reason = WritePicture(picture, QString::fromStdString(path));
    if (reason.isEmpty()) return true;
    err << "tallywick: cannot write the picture to " << path << ": " << reason.toStdString()
        << "\n";
    return false;
}

std::string AbsolutePath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// The pane's text for a terminal: line ends as "\n", and a last line break.
std::string TerminalText(const std::string& text) {
    std::string lines;
    // A "\r" is dropped only in front of "\n": "a\r\nb" becomes "a\nb\n", while a lone "\r" stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    if (!lines.empty() && lines.back() != '\n') lines += '\n';
    return lines;
}

// The output and variables sections are left out when empty, whereas WriteJson keeps their keys
// with an empty value.
void WriteText(const TWorkbench& w, std::ostream& out) {
    const TCycleModel& model = w.Cycle.Model();
    out << model.ResultText << "\n";
    if (std::string output = model.OutputText(); !output.empty())
        out << "--- output\n" << TerminalText(output);
    auto rows = model.VariableRows();
    if (!rows.empty()) out << "--- variables\n";
    for (const auto& [name, value] : rows) out << name << " = " << value << "\n";
}

// Variables go out as an array of [name, value] pairs, not as an object, because QJsonObject would
// sort them by name and merge equal names.
void WriteJson(TWorkbench& w, std::ostream& out) {
    const TCycleModel& model = w.Cycle.Model();
    QJsonArray variables;
    for (const auto& [name, value] : model.VariableRows())
        variables.append(QJsonArray{QString::fromStdString(name), QString::fromStdString(value)});
    QJsonObject json{{"result", QString::fromStdString(model.ResultText)},
                     {"errorCode", w.Cycle.Compiler().ErrorCode},
                     {"errorPos", w.Cycle.Compiler().ErrorPos},
                     {"output", QString::fromStdString(model.OutputText())},
                     {"variables", variables}};
    out << QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString() << "\n";
}

// The window's start: a new empty document and one run, then the document from the command
// line, then the pane's first paint.
void Start(TWorkbench& w, const std::string& executableDir, const std::string& documentPath,
           const std::string& documentBytes) {
    w.Cycle.FileName = executableDir + "/Untitled1.tlw";
    w.Memo1Change();
    // Name and text are both replaced before Memo1Change, so that the second run sees them as a
    // pair. Painting comes last to show this document and not the empty one.
    w.Cycle.FileName = documentPath;
    w.Cycle.EditorText = EditorTextFromFile(documentBytes);
    w.Memo1Change();
    w.PaintBox1Paint();
}

} // namespace

int RunBatch(const TCommandLine& Line, const std::string& ExecutableDir, std::istream& In,
             std::ostream& Out, std::ostream& Err) {
    std::string document, stdLib;
    bool fromStdin = Line.File == "-";
    if (!ReadOrComplain(Line.File, document, In, Err)) return 2;
    std::string stdLibPath =
        Line.StdLibPath.empty() ? ExecutableDir + "/StdLib.tlw" : Line.StdLibPath;
    // A library named on the command line must be readable, or the run ends here. NoStdLib matters
    // only for the default path.
    if (!Line.StdLibPath.empty() && !ReadOrComplain(stdLibPath, stdLib, In, Err)) return 2;
    // Without a library beside the executable the window calculates with an empty one too.
    if (Line.StdLibPath.empty() && !Line.NoStdLib && !ReadFile(stdLibPath, stdLib)) stdLib.clear();
    TWorkbench w(StdLibTextFromFile(stdLib), AbsolutePath(stdLibPath), Line.Width, Line.Height);
    w.Graph.Resize(Line.Width, Line.Height);
    // The limit and the separators must be set before Start, which does the calculating. Fractions
    // of a millisecond are cut off: 1.5 seconds give 1500.
    w.Cycle.Compiler().SetTimeLimit(
        std::chrono::milliseconds(int64_t(Line.TimeLimitSeconds * 1000)));
    std::string separator = QLocale().decimalPoint().toStdString();
    w.Cycle.Model().DecimalSeparator = separator;
    w.Cycle.Compiler().DecimalSeparator = separator;
    // Standard input keeps the name "-", which AbsolutePath would turn into a file of that name in
    // the current folder.
    Start(w, ExecutableDir, fromStdin ? "-" : AbsolutePath(Line.File), document);

    if (Line.Json)
        WriteJson(w, Out);
    else
        WriteText(w, Out);
    // The result is already printed by now, so status 2 from here can follow complete output.
    if (!Line.GraphPath.empty() && !WriteOrComplain(w.Graph.Bitmap, Line.GraphPath, Err)) return 2;
    return w.Cycle.Model().ResultIsValue ? 0 : 1;
}
