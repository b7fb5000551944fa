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

bool ReadAll(std::istream& in, std::string& bytes) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return !in.bad();
}

bool ReadFile(const std::string& path, std::string& bytes) {
    // A folder opens as a stream that reads as empty, but it is no document.
    if (std::error_code error; std::filesystem::is_directory(path, error)) {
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
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    if (!lines.empty() && lines.back() != '\n') lines += '\n';
    return lines;
}

void WriteText(const TRunResult& result, std::ostream& out) {
    out << result.ResultText << "\n";
    if (!result.Output.empty()) out << "--- output\n" << TerminalText(result.Output);
    if (!result.Variables.empty()) out << "--- variables\n";
    for (const auto& [name, value] : result.Variables) out << name << " = " << value << "\n";
}

// A line or column of the error in the document; null without a position or in the library.
QJsonValue DocumentPlace(const TRunResult& result, int TLineColumn::*part) {
    if (!result.ErrorPlace || result.ErrorPlace->InLibrary) return QJsonValue::Null;
    return result.ErrorPlace->Place.*part;
}

void WriteJson(const TRunResult& result, std::ostream& out) {
    QJsonArray variables;
    for (const auto& [name, value] : result.Variables)
        variables.append(QJsonArray{QString::fromStdString(name), QString::fromStdString(value)});
    QJsonObject json{{"result", QString::fromStdString(result.ResultText)},
                     {"errorCode", result.ErrorCode},
                     {"errorPos", result.ErrorPos},
                     {"errorLine", DocumentPlace(result, &TLineColumn::Line)},
                     {"errorColumn", DocumentPlace(result, &TLineColumn::Column)},
                     {"output", QString::fromStdString(result.Output)},
                     {"variables", variables}};
    out << QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString() << "\n";
}

} // namespace

int RunBatch(const TBatchOptions& Options, const std::string& DataDir, std::istream& In,
             std::ostream& Out, std::ostream& Err) {
    std::string document, stdLib;
    if (!ReadOrComplain(Options.File, document, In, Err)) return 2;
    const std::string stdLibPath =
        Options.StdLibPath.empty() ? DataDir + "/StdLib.tlw" : Options.StdLibPath;
    if (!Options.StdLibPath.empty() && !ReadOrComplain(stdLibPath, stdLib, In, Err)) return 2;
    // Without a library beside the executable the window calculates with an empty one too.
    if (Options.StdLibPath.empty() && !Options.NoStdLib && !ReadFile(stdLibPath, stdLib))
        stdLib.clear();
    TWorkbench workbench({StdLibTextFromFile(stdLib), AbsolutePath(stdLibPath),
                          std::chrono::milliseconds(int64_t(Options.TimeLimitSeconds * 1000)),
                          QLocale().decimalPoint().toStdString(), Options.Width, Options.Height});
    const std::string path = Options.File == "-" ? "-" : AbsolutePath(Options.File);
    workbench.Start(DataDir + "/Untitled1.tlw", {path, EditorTextFromFile(document)});
    const TRunResult result = workbench.Result();
    if (Options.Json)
        WriteJson(result, Out);
    else
        WriteText(result, Out);
    if (!Options.GraphPath.empty() && !WriteOrComplain(result.Picture, Options.GraphPath, Err))
        return 2;
    return result.ResultIsValue ? 0 : 1;
}
