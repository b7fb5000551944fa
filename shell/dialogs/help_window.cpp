/*
 * Builds the browser, loads its page and returns it unshown, for the caller to show.
 */
#include "help_window.h"

#include "version.h"

#include <QTextBrowser>

namespace {
constexpr QSize HelpWindowSize(640, 520);
} // namespace

QTextBrowser* NewHelpWindow(const QUrl& Page, QWidget* Parent) {
    auto* browser = new QTextBrowser(Parent);
    // A widget with a parent is otherwise placed inside it, not opened as a window.
    browser->setWindowFlag(Qt::Window);
    browser->setWindowTitle(QStringLiteral(TALLYWICK_PRODUCT " Help"));
    browser->setOpenExternalLinks(true);
    browser->setSource(Page);
    browser->resize(HelpWindowSize);
    return browser;
}
