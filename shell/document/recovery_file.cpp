/*
 * Turns a recovery into one line of JSON followed by the text as bytes, and back. Writing replaces
 * the target only when every step succeeded. Reading splits at the first line break and gives
 * nothing unless the header has the expected format, a document and a valid time.
 */
#include "recovery_file.h"

#include "document_codec.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
const QString Format = QStringLiteral("tallywick-recovery-1");
const QString Untitled = QStringLiteral("untitled");

QByteArray Header(const TRecovery& Recovery) {
    const QJsonObject header{
        {QStringLiteral("format"), Format},
        {QStringLiteral("document"),
         Recovery.DocumentPath.isEmpty() ? Untitled : Recovery.DocumentPath},
        {QStringLiteral("name"), Recovery.Name},
        {QStringLiteral("kept"), Recovery.Kept.toUTC().toString(Qt::ISODateWithMs)}};
    // Compact JSON has no line breaks of its own and escapes those within strings, so this one is
    // the first in the file and marks where the text starts.
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n';
}
} // namespace

// Unbuffered, so that every write says whether it was whole. Only the user may read it: it holds
// their unsaved text.
TMayFail<> WriteRecoveryFile(const QString& File, const TRecovery& Recovery) {
    QSaveFile file(File);
    const QByteArray header = Header(Recovery);
    const std::string text = BytesFromText(Recovery.Lines);
    // The chain stops at the first failure, and without the commit a file already at this path
    // stays as it was. Permissions are narrowed before any text is written.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(header) == header.size() &&
                         file.write(text.data(), qint64(text.size())) == qint64(text.size()) &&
                         file.commit();
    if (!written) return TFailure{file.errorString()};
    return {};
}

std::optional<TRecovery> ReadRecoveryFile(const QString& File) {
    QFile file(File);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    const qsizetype headerEnd = bytes.indexOf('\n');
    if (headerEnd < 0) return std::nullopt;
    // A first line that is not JSON gives an empty object, which the format check below turns
    // away.
    const QJsonObject header = QJsonDocument::fromJson(bytes.left(headerEnd)).object();
    const QString document = header.value(QStringLiteral("document")).toString();
    const QDateTime kept =
        QDateTime::fromString(header.value(QStringLiteral("kept")).toString(), Qt::ISODateWithMs);
    // Header writes "untitled" for an empty path, so an empty document here means that the entry
    // is missing or unusable.
    if (header.value(QStringLiteral("format")).toString() != Format || document.isEmpty() ||
        !kept.isValid())
        return std::nullopt;
    const QByteArray text = bytes.mid(headerEnd + 1);
    return TRecovery{document == Untitled ? QString() : document,
                     header.value(QStringLiteral("name")).toString(), kept.toLocalTime(),
                     TextFromBytes(std::string_view(text.constData(), size_t(text.size())))};
}
