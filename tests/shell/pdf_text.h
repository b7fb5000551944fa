// What a PDF file that Qt's PDF printer wrote shows: its title, its pages, the lines of text on
// them and where each page's drawing starts. Enough to check printed documents, no more.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

struct TPdfContent {
    QString Title;
    /// The first page's size, in points.
    QSizeF PageSize;
    /// One entry per page: its lines of text, top to bottom.
    std::vector<QStringList> Pages;
    /// One entry per page: where its drawing's origin lies, in points from the bottom left.
    std::vector<QPointF> Origins;
};

TPdfContent ReadPdf(const QByteArray& Pdf);
