// The help page in a window of our own, for desktops where nothing opens it.
#pragma once

#include <QUrl>

class QTextBrowser;
class QWidget;

/// A browser window, owned by Parent, showing Page; links within the page follow in place.
QTextBrowser* NewHelpWindow(const QUrl& Page, QWidget* Parent);
