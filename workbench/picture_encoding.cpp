/*
 * Turns a picture into file bytes held in memory. A caller picks the format from the file name,
 * then calls EncodeRaster or EncodeVector according to IsVectorFormat. Both vector formats set up
 * their own paint device over a local buffer and share Painted, which draws and collects the
 * bytes.
 */
#include "picture_encoding.h"

#include "vector_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {
// The pane's pixels on paper, as the picture's fonts are sized.
constexpr int PixelsPerInch = 96;

const QString CannotEncode = QStringLiteral("The picture cannot be encoded");

TMayFail<QByteArray> Painted(QPaintDevice& Device, QBuffer& Buffer, const TVectorPicture& Picture) {
    QPainter painter;
    if (!painter.begin(&Device)) return TFailure{CannotEncode};
    PaintVectorPicture(painter, Picture);
    // Both devices finish their output only when painting ends, so the buffer is read after this;
    // Device must write into Buffer.
    if (!painter.end()) return TFailure{CannotEncode};
    return Buffer.data();
}

TMayFail<QByteArray> Svg(const TVectorPicture& Picture, const QString& Title) {
    QBuffer buffer;
    QSvgGenerator svg;
    // The generator opens the buffer itself when painting begins.
    svg.setOutputDevice(&buffer);
    svg.setSize(Picture.Size);
    svg.setViewBox(QRect(QPoint(), Picture.Size));
    svg.setResolution(PixelsPerInch);
    svg.setTitle(Title);
    return Painted(svg, buffer, Picture);
}

TMayFail<QByteArray> Pdf(const TVectorPicture& Picture, const QString& Title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(Title);
    pdf.setResolution(PixelsPerInch);
    // A pane of 960 x 480 pixels gives a page of 10 x 5 inches, which at 96 units to the inch is
    // 960 x 480 again, so the picture fills it without scaling.
    const QSizeF inches = QSizeF(Picture.Size) / PixelsPerInch;
    pdf.setPageLayout(
        QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
    return Painted(pdf, buffer, Picture);
}
} // namespace

std::optional<TPictureFormat> PictureFormatOf(const QString& FileName) {
    // Only what follows the last dot counts: "a.svg.PNG" is a PNG, and "plot" has no format.
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix == QLatin1String("bmp")) return TPictureFormat::Bmp;
    if (suffix == QLatin1String("png")) return TPictureFormat::Png;
    if (suffix == QLatin1String("svg")) return TPictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return TPictureFormat::Pdf;
    return {};
}

bool IsVectorFormat(TPictureFormat Format) {
    return Format == TPictureFormat::Svg || Format == TPictureFormat::Pdf;
}

TMayFail<QByteArray> EncodeRaster(const QImage& Picture, TPictureFormat Format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Every format but PNG is written as a bitmap here; a null image fails.
    if (!Picture.save(&buffer, Format == TPictureFormat::Png ? "PNG" : "BMP"))
        return TFailure{CannotEncode};
    return buffer.data();
}

TMayFail<QByteArray> EncodeVector(const TVectorPicture& Picture, TPictureFormat Format,
                                  const QString& Title) {
    if (Picture.IsNull()) return TFailure{CannotEncode};
    return Format == TPictureFormat::Svg ? Svg(Picture, Title) : Pdf(Picture, Title);
}
