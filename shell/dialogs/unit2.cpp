/*
 * Lays out a window of fixed size, with its captions at pixel positions on a panel that fills it.
 * The link is an ordinary label: the dialog filters its events and turns enter, leave and mouse
 * release into the underline and hand cursor, their removal, and the opening of HomePage.
 */
#include "unit2.h"

#include "bevel_button.h"
#include "version.h"
#include "widget_style.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

const char* const TForm2::HomePage = "https://tallywick.example.org/";

namespace {
const QColor LightBlue(206, 206, 255);
const QColor Violet(128, 0, 255);
const QColor Purple(128, 0, 128);
} // namespace

// CustomizeWindowHint switches off the default title bar buttons, so the window gets those named
// here and no maximise button.
TForm2::TForm2(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("About " TALLYWICK_PRODUCT));
    setFixedSize(311, 227);
    setFont(PixelFont("Times New Roman", 16, false));
    SetColor(this, QPalette::Window, LightBlue);
    Panel1 = new QFrame(this);
    // The panel inherits LightBlue from the dialog's palette, but a child widget fills its
    // background only when told to.
    Panel1->setAutoFillBackground(true);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(Panel1);
    Label3 = NewLabel(QStringLiteral("Velbrook"), 16, 32);
    Label3->setFont(PixelFont("Tahoma", 20, true));
    Label4 = NewLabel(QStringLiteral(TALLYWICK_PRODUCT), 40, 56);
    Label4->setFont(PixelFont("Tahoma", 27, true));
    SetColor(Label4, QPalette::WindowText, Violet);
    Label5 = NewLabel(QStringLiteral("Homepage: "), 16, 136);
    Label1 = NewLabel(QString::fromLatin1(HomePage), 96, 136);
    SetColor(Label1, QPalette::WindowText, Violet);
    Label1->installEventFilter(this);
    Panel2 = new TBevelButton(QStringLiteral("&Close"), Panel1);
    Panel2->setGeometry(96, 192, 129, 25);
    Panel2->OnClick = [this] { accept(); };
    // The labels are in no layout, so nothing else sizes them to their text. This must follow the
    // setFont calls, since the size depends on the font.
    for (QLabel* label : {Label3, Label4, Label5, Label1}) label->adjustSize();
}

QLabel* TForm2::NewLabel(const QString& Caption, int X, int Y) {
    auto* label = new QLabel(Caption, Panel1);
    label->move(X, Y);
    return label;
}

void TForm2::Label1MouseEnter() {
    QFont font = Label1->font();
    font.setUnderline(true);
    Label1->setFont(font);
    Label1->setCursor(Qt::PointingHandCursor);
}

void TForm2::Label1MouseLeave() {
    QFont font = Label1->font();
    font.setUnderline(false);
    Label1->setFont(font);
    Label1->unsetCursor();
}

void TForm2::Label1Click() {
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(HomePage)));
    // Nothing here sets the colour back, so the link stays purple as long as this dialog object
    // exists.
    SetColor(Label1, QPalette::WindowText, Purple);
}

bool TForm2::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Label1) {
        switch (Event->type()) {
        case QEvent::Enter: Label1MouseEnter(); break;
        case QEvent::Leave: Label1MouseLeave(); break;
        case QEvent::MouseButtonRelease: Label1Click(); break;
        default: break;
        }
    }
    // Label events go on to the base class after they are handled, so the label still receives
    // them itself.
    return QDialog::eventFilter(Watched, Event);
}
