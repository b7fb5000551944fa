// What poppler's own tools read in a PDF file: its pages, their size and the words on them with
// their boxes. Tests check the PDF files that the program writes through it.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

struct TPdfWord {
    QString Text;
    /// In points from the page's top-left corner.
    QRectF Box;
};

struct TPopplerPdf {
    /// Whether pdfinfo read the file as a PDF document.
    bool Read = false;
    int Pages = 0;
    /// The first page's size, in points.
    QSizeF PageSize;
    QString Title;
    /// Each page's lines, as pdftotext lays them out.
    std::vector<QStringList> PageLines;
    /// Every word on the first page.
    std::vector<TPdfWord> Words;
    /// How many pictures of pixels the file holds.
    int Images = 0;
};

/// Reads Path with pdfinfo, pdftotext and pdfimages.
TPopplerPdf ReadWithPoppler(const QString& Path);

/// The first page of Path as pdftoppm draws it at Dpi dots per inch; null when it cannot.
QImage RenderedPage(const QString& Path, int Dpi);
