#include "document_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {
// The editor's font is sized in screen pixels; on paper it keeps its size at 96 dots per inch.
QFont PaperFont(QFont Font) {
    if (Font.pixelSize() > 0) Font.setPointSizeF(Font.pixelSize() * 72.0 / 96.0);
    return Font;
}

// Where each page's lines begin in the laid-out text: a line that would reach below the page
// starts the next one, so that each page holds whole lines and only its own.
std::vector<qreal> PageTops(const QTextDocument& Document, qreal PageHeight) {
    std::vector<qreal> tops{0};
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const qreal top = layout->position().y() + line.y();
            if (top > tops.back() && top + line.height() - tops.back() > PageHeight)
                tops.push_back(top);
        }
    }
    return tops;
}

// The file's name at the left of the page's top line, "Page n of m" at its right, in Font.
void PrintHeader(QPainter& Painter, const QFont& Font, const QString& Title, size_t Page,
                 size_t Pages, qreal Width) {
    Painter.setFont(Font);
    const QString number = QStringLiteral("Page %1 of %2").arg(Page + 1).arg(Pages);
    const QFontMetricsF metrics(Font, Painter.device());
    const qreal room = Width - metrics.horizontalAdvance(number) - metrics.averageCharWidth() * 4;
    Painter.drawText(QPointF(0, metrics.ascent()),
                     metrics.elidedText(Title, Qt::ElideMiddle, std::max<qreal>(room, 0)));
    Painter.drawText(QPointF(Width - metrics.horizontalAdvance(number), metrics.ascent()), number);
}

// The lines of each page below its header, HeaderHeight down.
void PrintPages(const QTextDocument& Document, QPrinter& Printer, QPainter& Painter,
                const QString& Title, const QSizeF& Page, qreal HeaderHeight) {
    const std::vector<qreal> tops = PageTops(Document, Page.height() - HeaderHeight);
    size_t page = 0;
    PrintHeader(Painter, Document.defaultFont(), Title, page, tops.size(), Page.width());
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            if (page + 1 < tops.size() && layout->position().y() + line.y() >= tops[page + 1]) {
                Printer.newPage();
                PrintHeader(Painter, Document.defaultFont(), Title, ++page, tops.size(),
                            Page.width());
            }
            line.draw(&Painter, layout->position() - QPointF(0, tops[page] - HeaderHeight));
        }
    }
}
} // namespace

QPageLayout PageSetupLayout(const QMarginsF& Margins) {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, Margins,
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

// The painter's origin is the corner of the printable area inside the margins. Each page starts
// with a header line and half a line free below it.
bool PrintPlainText(QPrinter& Printer, const QString& Title, const QString& Text, const QFont& Font,
                    const QMarginsF& Margins) {
    Printer.setDocName(Title);
    Printer.setPageMargins(Margins, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&Printer)) return false;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&Printer);
    document.setDefaultFont(PaperFont(Font));
    document.setDocumentMargin(0);
    document.setPlainText(Text);
    const QSizeF page = Printer.pageRect(QPrinter::DevicePixel).size();
    document.setTextWidth(page.width());
    document.size(); // lays the whole text out
    const qreal header = QFontMetricsF(document.defaultFont(), &Printer).lineSpacing() * 1.5;
    PrintPages(document, Printer, painter, Title, page, header);
    return painter.end();
}
