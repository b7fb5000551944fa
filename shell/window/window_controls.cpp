// The main window's controls, their places, fonts and colours; what they change is wired once
// the workbench exists.
#include "control_bar.h"
#include "image_list.h"
#include "main_window.h"
#include "paint_box.h"
#include "sliders_pane.h"
#include "syntax_highlighter.h"
#include "variable_list.h"
#include "widget_style.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Wide enough for the three tab captions, a value of 15 digits and a graph of a useful size
// beside an editor of about 55 columns; editor and pages share what the window grows by.
constexpr QSize ClientSize(880, 600);
constexpr int PageControlWidth = 440;
// The paint box's size at the default layout, which it keeps until the window is first laid
// out; the view's origin starts half way down it.
constexpr QSize PaintBoxDesignSize(434, 432);

const QColor ActionBarColor(236, 236, 236);
const QColor Cream(255, 251, 240);

// The editor and the output pane both use this font, so printed text lines up as it does in the
// source.
QFont CourierNew13() {
    return PixelFont("Courier New", 13, false, QFont::TypeWriter);
}

// The bars' own grey, with selected items in the face colour of buttons.
void StyleActionBar(QWidget* Bar) {
    // Works on a copy of the bar's own palette, so the roles not set here keep their colours.
    QPalette palette = Bar->palette();
    palette.setColor(QPalette::Window, ActionBarColor);
    palette.setColor(QPalette::Highlight, palette.color(QPalette::Button));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::ButtonText));
    Bar->setPalette(palette);
    // Has Qt fill the bar with the Window colour before it paints itself.
    Bar->setAutoFillBackground(true);
}

QToolBar* NewActionToolBar(const QString& Title, QWidget* Parent) {
    auto* bar = new QToolBar(Title, Parent);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setMovable(false);
    bar->setFloatable(false);
    StyleActionBar(bar);
    return bar;
}

// Wraps a control in a page without margins. The layout makes the sheet the parent of Content,
// whatever parent it was created with.
QWidget* NewSheet(QWidget* Content, QWidget* Parent) {
    auto* sheet = new QWidget(Parent);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Content);
    return sheet;
}

// The two-column name and value grid, rows 16 high, selected as whole rows.
} // namespace

void TForm1::createControls() {
    setFont(PixelFont("Tahoma", 11));
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    createControlBar();
    createResultBar();
    createEditor();
    createPageControl();
    column->addWidget(ControlBar1);
    column->addWidget(Splitter1, 1);
    setCentralWidget(client);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setFixedHeight(20);
    HintLabel = new QLabel(StatusBar1);
    // A long hint is cut off rather than widening the window.
    HintLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(HintLabel, 1);
    CoordinatesLabel = new QLabel(StatusBar1);
    StatusBar1->addPermanentWidget(CoordinatesLabel);
    ErrorPlaceLabel = new QLabel(StatusBar1);
    StatusBar1->addPermanentWidget(ErrorPlaceLabel);
    setStatusBar(StatusBar1);
    // A hidden menu bar or tool bar can be shown again from any bar's context menu.
    for (QWidget* bar : std::initializer_list<QWidget*>{ControlBar1, ActionMainMenuBar1,
                                                        ActionToolBar1, ActionToolBar2}) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this,
                [this, bar](const QPoint& Position) { ShowBarMenu(bar, Position); });
    }
    resize(ClientSize);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::createControlBar() {
    ControlBar1 = new TControlBar(this);
    ControlBar1->OnResize = [this] { ControlBar1Resize(); };
    ActionMainMenuBar1 = new QMenuBar(ControlBar1);
    // Keeps the menu bar inside the window on platforms with a global one, such as macOS;
    // ViewMenu1Execute shows and hides it there.
    ActionMainMenuBar1->setNativeMenuBar(false);
    ActionMainMenuBar1->setWindowTitle(QStringLiteral("Main menu"));
    ActionMainMenuBar1->setFont(PixelFont("Tahoma", 11));
    StyleActionBar(ActionMainMenuBar1);
    ActionToolBar1 = NewActionToolBar(QStringLiteral("Tool bar"), ControlBar1);
    ControlBar1->AddBand(ActionMainMenuBar1);
    ControlBar1->AddBand(ActionToolBar1);
}

void TForm1::createResultBar() {
    Panel1 = new QWidget(ControlBar1);
    Panel1->setFixedHeight(28);
    Label1 = new QLabel(QStringLiteral("Result:"), Panel1);
    Label1->setFixedWidth(40);
    Label1->setAlignment(Qt::AlignCenter);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setReadOnly(true);
    Edit1->setFont(PixelFont("Tahoma", 13, true));
    SetColor(Edit1, QPalette::Text, Qt::black);
    Edit1->setToolTip(QStringLiteral("Current result or error message"));
    // The window's eventFilter gets the events of Edit1 before the line edit does.
    Edit1->installEventFilter(this);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFixedSize(25, 25);
    SpeedButton1->setIcon(CalculateGlyph());
    SpeedButton1->setToolTip(QStringLiteral("Calculate result"));
    CheckBox1 = new QToolButton(Panel1);
    CheckBox1->setAutoRaise(true);
    CheckBox1->setCheckable(true);
    // Must follow setCheckable, since a button that is not checkable ignores setChecked.
    CheckBox1->setChecked(true);
    CheckBox1->setFixedSize(129, 25);
    CheckBox1->setText(QStringLiteral("Immediate calculating"));
    CheckBox1->setToolTip(QStringLiteral("Toggle immediate calculating of result"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(2);
    row->addWidget(Label1);
    // Only the result stretches. The others take 40 + 25 + 129, the three gaps 6 and the right
    // margin 2, together 202, so a panel 880 wide leaves 678 for the text.
    row->addWidget(Edit1, 1);
    row->addWidget(SpeedButton1);
    row->addWidget(CheckBox1);
    ControlBar1->AddBand(Panel1);
}

void TForm1::createEditor() {
    Memo1 = new TCodeEditor(this);
    Memo1->setFont(CourierNew13());
    // A scroll bar that is always there keeps the text area's width the same when the text
    // outgrows the height.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selection stays visible when the editor loses the focus, as when the result bar's
    // double click or the find dialog selects something.
    QPalette palette = Memo1->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    Memo1->setPalette(palette);
    // Created after setPalette, so that it starts from the adjusted palette; later changes reach
    // it through PaletteChanged.
    Highlighter = new TSyntaxHighlighter(*Memo1, Memo1->palette());
    connect(Memo1, &TCodeEditor::PaletteChanged, Highlighter, &TSyntaxHighlighter::SetPalette);
    connect(Memo1, &TCodeEditor::VisibleBlocksChanged, Highlighter,
            &TSyntaxHighlighter::ColourVisibleBlocks);
    // Both need the filter: keys and focus go to the editor itself, mouse and tool tip events to
    // its viewport.
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setHandleWidth(2);
    Splitter1->setOpaqueResize(true);
    // The editor is the splitter's first widget, index 0 in the stretch factors and sizes that
    // createPageControl sets.
    Splitter1->addWidget(Memo1);
}

void TForm1::createPageControl() {
    PageControl1 = new QTabWidget(Splitter1);
    Memo2 = new TLinesEdit(PageControl1);
    Memo2->setFont(CourierNew13());
    Memo2->setReadOnly(true); // the program's output: selectable and copyable only
    TabSheet1 = NewSheet(Memo2, PageControl1);
    ValueListEditor1 = new TVariableList(PageControl1);
    TabSheet2 = NewSheet(ValueListEditor1, PageControl1);
    createGraphSheet();
    PageControl1->addTab(TabSheet1, ImageListIcon(49), QStringLiteral("Output"));
    PageControl1->addTab(TabSheet2, ImageListIcon(50), QStringLiteral("Variables"));
    PageControl1->addTab(TabSheet3, ImageListIcon(ImageGraph), QStringLiteral("Graph"));
    SlidersPane1 = new TSlidersPane(*Memo1, PageControl1);
    TabSheet4 = NewSheet(SlidersPane1, PageControl1);
    PageControl1->addTab(TabSheet4, ImageListIcon(ImageSliders), QStringLiteral("Sliders"));
    PageControl1->setCurrentIndex(2);
    Splitter1->addWidget(PageControl1);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes(
        {ClientSize.width() - PageControlWidth - Splitter1->handleWidth(), PageControlWidth});
}

// Fills TabSheet3, which createPageControl then adds as a tab, so it must be called before that.
// NewSheet does not serve here because the page stacks two widgets, the tool bar and the framed
// graph.
void TForm1::createGraphSheet() {
    TabSheet3 = new QWidget(PageControl1);
    ActionToolBar2 = NewActionToolBar(QStringLiteral("Graph tool bar"), TabSheet3);
    Panel2 = new QFrame(TabSheet3);
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->setLineWidth(1);
    SetColor(Panel2, QPalette::Window, Qt::white);
    Panel2->setAutoFillBackground(true);
    PaintBox1 = new TPaintBox(Panel2);
    PaintBox1->resize(PaintBoxDesignSize);
    PaintBox1->setFont(PixelFont("Times New Roman", 13, false, QFont::Serif));
    SetColor(PaintBox1, QPalette::Window, Cream);
    PaintBox1->setToolTip(QStringLiteral("Graph window"));
    auto* fill = new QVBoxLayout(Panel2);
    // The frame's line of 1 stays free even without margins, so a paint box 434 wide belongs to a
    // panel 436 wide.
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(PaintBox1);
    auto* column = new QVBoxLayout(TabSheet3);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ActionToolBar2);
    // The graph takes all height below the tool bar.
    column->addWidget(Panel2, 1);
}
