#include "document_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {
// The editor's font is sized in screen pixels; on paper it keeps its size at 96 dots per inch.
QFont PaperFont(QFont Font) {
    if (Font.pixelSize() > 0) Font.setPointSizeF(Font.pixelSize() * 72.0 / 96.0);
    return Font;
}

// Line by line, so that each page holds whole lines and only its own: a line that would reach
// below the page starts the next one.
void PrintLines(const QTextDocument& Document, QPrinter& Printer, QPainter& Painter,
                qreal PageHeight) {
    qreal pageTop = 0;
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const qreal top = layout->position().y() + line.y();
            if (top > pageTop && top + line.height() - pageTop > PageHeight) {
                Printer.newPage();
                pageTop = top;
            }
            line.draw(&Painter, layout->position() - QPointF(0, pageTop));
        }
    }
}
} // namespace

QPageLayout PageSetupLayout(const QMarginsF& Margins) {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, Margins,
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

// The painter's origin is the corner of the printable area inside the margins.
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
    PrintLines(document, Printer, painter, page.height());
    return painter.end();
}
