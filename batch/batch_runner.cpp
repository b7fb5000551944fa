/*
 * Calculates one document without a window and writes what came of it. Run reads the document and
 * the library, hands both to a TWorkbench, prints its result as text or JSON, then writes the
 * picture if one is wanted. Anything that cannot be read or written is explained on Err and ends
 * in status 2. RunBatch wraps all this to turn exhausted memory into such a message too.
 */
#include "batch_runner.h"

#include "document_file.h"
#include "document_text.h"
#include "picture_encoding.h"
#include "picture_file.h"
#include "regular_file.h"
#include "result_kind.h"
#include "workbench.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

namespace {

TMayFail<std::string> ReadStandardInput(std::istream& in) {
    return ReadDocumentBytes(
        [&](char* buffer, int64_t size) -> int64_t {
            // A short read at the end of input sets the stream's fail bit too, so only bad()
            // counts as an error; otherwise gcount() tells how much came, 0 at the end.
            in.read(buffer, size);
            return in.bad() ? -1 : in.gcount();
        },
        [] { return SystemReason(errno); });
}

// What standard input or a file holds, or a message on Err saying why it cannot be read.
bool ReadOrComplain(const std::string& path, std::string& bytes, std::istream& in,
                    std::ostream& err) {
    const bool standardInput = path == "-";
    TMayFail<std::string> read =
        standardInput ? ReadStandardInput(in) : ReadDocumentFile(QString::fromStdString(path));
    if (read) {
        bytes = std::move(*read);
        return true;
    }
    const std::string doing = "cannot read " + (standardInput ? "standard input" : path);
    err << "tallywick: " << read.Failure().Message(QString::fromStdString(doing)).toStdString()
        << "\n";
    return false;
}

std::string AbsolutePath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// The pane's text for a terminal: line ends as "\n", and a last line break.
std::string TerminalText(const std::string& text) {
    std::string lines;
    // Only a "\r" directly before "\n" is dropped: "a\r\nb" becomes "a\nb\n", while a lone "\r"
    // stays. Empty text stays empty and gains no line break.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    if (!lines.empty() && lines.back() != '\n') lines += '\n';
    return lines;
}

// The result is always the first line; the output and variables sections appear, headings
// included, only when they hold something.
void WriteText(const TRunResult& result, std::ostream& out) {
    out << result.ResultText << "\n";
    if (!result.Output.empty()) out << "--- output\n" << TerminalText(result.Output);
    if (!result.Variables.empty()) out << "--- variables\n";
    for (const auto& [name, value] : result.Variables) out << name << " = " << value << "\n";
}

QJsonValue TextOrNull(const std::string& text) {
    if (text.empty()) return QJsonValue::Null;
    return QString::fromStdString(text);
}

// A line or column of the error in the document; null without a position or in the library.
QJsonValue DocumentPlace(const TRunResult& result, int TLineColumn::*part) {
    // The member pointer picks Line or Column, so both share this one test and are null together.
    if (!result.ErrorPlace || result.ErrorPlace->InLibrary) return QJsonValue::Null;
    return result.ErrorPlace->Place.*part;
}

void WriteJson(const TRunResult& result, std::ostream& out) {
    QJsonArray variables;
    // Variables are written as [name, value] pairs in an array, because a QJsonObject would sort
    // the names and lose the order of result.Variables.
    for (const auto& [name, value] : result.Variables)
        variables.append(QJsonArray{QString::fromUtf8(name), QString::fromUtf8(value)});
    QJsonObject json{{"result", QString::fromStdString(result.ResultText)},
                     {"kind", ResultKind(result)},
                     {"hint", TextOrNull(result.Hint)},
                     {"errorCode", result.ErrorCode},
                     {"errorPos", result.ErrorPos},
                     {"errorLine", DocumentPlace(result, &TLineColumn::Line)},
                     {"errorColumn", DocumentPlace(result, &TLineColumn::Column)},
                     {"output", QString::fromStdString(result.Output)},
                     {"variables", variables}};
    // The compact form has no line breaks, and those inside strings are escaped, so the whole
    // object is one line.
    out << QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString() << "\n";
}

// The picture in the format that the name's extension names, which the command line checked:
// the pixels as the window shows them, or the same view as paths and text.
TMayFail<QByteArray> EncodedPicture(TWorkbench& workbench, const TRunResult& result,
                                    const QString& path, const QString& title) {
    const TPictureFormat format = PictureFormatOf(path).value_or(TPictureFormat::Bmp);
    // Pixel formats encode the picture already in the result; vector formats ask the workbench to
    // draw again, so it must still be alive here.
    if (!IsVectorFormat(format)) return EncodeRaster(result.Picture, format);
    return EncodeVector(workbench.VectorPicture(1), format, title);
}

bool WriteOrComplain(TWorkbench& workbench, const TRunResult& result, const std::string& path,
                     const std::string& document, std::ostream& err) {
    const QString name = QString::fromStdString(path);
    TMayFail<QByteArray> bytes = EncodedPicture(
        workbench, result, name, QFileInfo(QString::fromStdString(document)).fileName());
    // A failure to encode is passed on as a failure to write, so that one message below covers
    // both.
    const TMayFail<> written =
        bytes ? WritePictureFile(*bytes, name) : TMayFail<>(TFailure{bytes.Reason()});
    if (written) return true;
    const QString doing = QString::fromStdString("cannot write the picture to " + path);
    err << "tallywick: " << written.Failure().Message(doing).toStdString() << "\n";
    return false;
}

// The library beside the executable may be missing: the window then calculates with an empty
// one too.
bool ReadLibrary(const TBatchOptions& options, const std::string& path, std::string& bytes,
                 std::istream& in, std::ostream& err) {
    if (options.NoStdLib) return true;
    // Only the default library may be absent. A path given by --stdlib goes on to ReadOrComplain
    // and fails there if it does not exist, as does a default library that exists but cannot be
    // read.
    if (options.StdLibPath.empty() && !QFileInfo::exists(QString::fromStdString(path))) return true;
    return ReadOrComplain(path, bytes, in, err);
}

TWorkbenchOptions WorkbenchOptions(const TBatchOptions& Options, std::string StdLibText,
                                   const std::string& StdLibPath) {
    // The limit is turned into whole milliseconds: 1.5 seconds become 1500.
    TWorkbenchOptions options{std::move(StdLibText),
                              AbsolutePath(StdLibPath),
                              std::chrono::milliseconds(int64_t(Options.TimeLimitSeconds * 1000)),
                              QLocale().decimalPoint().toStdString(),
                              Options.Width,
                              Options.Height};
    // Programs read the JSON: its numbers are written with a full stop, whatever the locale.
    if (Options.Json) options.ValueDecimalSeparator.emplace(1, '.');
    return options;
}

int Run(const TBatchOptions& Options, const std::string& DataDir, std::istream& In,
        std::ostream& Out, std::ostream& Err) {
    std::string document, stdLib;
    // Standard input can be read only once, so either the document or the library may be "-", not
    // both; the command line refuses that pair.
    if (!ReadOrComplain(Options.File, document, In, Err)) return 2;
    const std::string stdLibPath =
        Options.StdLibPath.empty() ? DataDir + "/StdLib.tlw" : Options.StdLibPath;
    if (!ReadLibrary(Options, stdLibPath, stdLib, In, Err)) return 2;
    TWorkbench workbench(WorkbenchOptions(Options, StdLibTextFromFile(stdLib), stdLibPath));
    // "-" is kept as it is; AbsolutePath would turn it into the name of a file in the current
    // folder.
    const std::string path = Options.File == "-" ? "-" : AbsolutePath(Options.File);
    TDocument opened{path, EditorTextFromFile(document)};
    // Swapping with a temporary frees the file's bytes at once, where clear() may keep the memory
    // allocated during the calculation.
    std::string().swap(document); // the workbench keeps the text alone
    workbench.Start(DataDir + "/Untitled1.tlw", std::move(opened));
    const TRunResult result = workbench.Result();
    if (Options.Json)
        WriteJson(result, Out);
    else
        WriteText(result, Out);
    // A reader that stopped reading, as `head` does, has taken all it wanted.
    if (!(Out << std::flush) && errno != EPIPE) {
        // Reached for failures such as a full disk. After EPIPE the run goes on instead: the
        // picture is still written and the status still follows the result. This relies on SIGPIPE
        // being ignored, as main arranges, since the signal would otherwise end the process.
        Err << "tallywick: cannot write the output: " << std::strerror(errno) << "\n";
        return 2;
    }
    // The text is already flushed here, so a picture that fails leaves the printed result complete
    // and changes only the status to 2.
    if (!Options.GraphPath.empty() &&
        !WriteOrComplain(workbench, result, Options.GraphPath, path, Err))
        return 2;
    return result.ResultIsValue ? 0 : 1;
}

} // namespace

int RunBatch(const TBatchOptions& Options, const std::string& DataDir, std::istream& In,
             std::ostream& Out, std::ostream& Err) {
    try {
        // By the time the handler runs, Run's documents and workbench have been destroyed, which
        // frees memory for the message. Other exceptions pass through to the caller.
        return Run(Options, DataDir, In, Out, Err);
    } catch (const std::bad_alloc& e) {
        Err << "tallywick: " << FaultText(e) << "\n";
        return 2;
    }
}
