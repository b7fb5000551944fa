// Printing the editor's text, and the page layout that the page setup works on.
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QString>

class QFont;
class QPrinter;

/// An A4 page with Margins (millimetres), none of which may be less than 0.
QPageLayout PageSetupLayout(const QMarginsF& Margins);

/// Prints Text in Font as one job named Title, Margins (millimetres) left blank around the text
/// on every page, each headed by Title and its page number ("Page 2 of 5"). False when the
/// printer could not be started.
bool PrintPlainText(QPrinter& Printer, const QString& Title, const QString& Text, const QFont& Font,
                    const QMarginsF& Margins);
