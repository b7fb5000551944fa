// The graph's picture as the bytes of a file, by format: Windows bitmap and PNG from the pixels,
// SVG and PDF from the vector picture. Writing the bytes is another step.
#pragma once

#include "may_fail.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QImage;
struct TVectorPicture;

enum class TPictureFormat { Bmp, Png, Svg, Pdf };

/// The format that FileName's extension names: ".bmp", ".png", ".svg" or ".pdf", in any case.
std::optional<TPictureFormat> PictureFormatOf(const QString& FileName);

/// Whether the format is drawn from the vector picture rather than from the pixels.
bool IsVectorFormat(TPictureFormat Format);

/// The pixels as a Windows bitmap or a PNG file.
TMayFail<QByteArray> EncodeRaster(const QImage& Picture, TPictureFormat Format);

/// The vector picture as an SVG file of the pane's size, or as a PDF file of one page of its
/// proportions at 96 pixels to the inch; Title names the picture in the file.
TMayFail<QByteArray> EncodeVector(const TVectorPicture& Picture, TPictureFormat Format,
                                  const QString& Title);
