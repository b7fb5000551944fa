// The main window's start, the runs of the cycle it starts and what it shows of them.
#include "unit1.h"

#include "application.h"
#include "control_bar.h"
#include "document_codec.h"
#include "document_text.h"
#include "paint_box.h"
#include "unit2.h"
#include "workbench.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {
std::string ReadStdLib(const QString& Path) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) return ""; // calculated as an empty library
    const QByteArray bytes = file.readAll();
    return StdLibTextFromFile(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// The editor keeps its lines in blocks; its text for the user has "\r\n" between them.
QString EditorLines(const std::string& Text) {
    return QString::fromStdString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void SetCell(QTableWidget* Table, int Row, int Column, const std::string& Text) {
    const QString text = QString::fromStdString(Text);
    if (QTableWidgetItem* item = Table->item(Row, Column)) {
        if (item->text() != text) item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    Table->setItem(Row, Column, item);
}
} // namespace

TForm1::TForm1(const QString& ApplicationDir, double TimeLimitSeconds, QWidget* Parent)
    : QMainWindow(Parent), applicationDir_(QDir(ApplicationDir).absolutePath()) {
    setWindowTitle(QStringLiteral("Tallywick 2.1"));
    createControls();
    createActions();
    for (QWidget* band : std::initializer_list<QWidget*>{ActionMainMenuBar1, ActionToolBar1})
        band->setFixedHeight(std::min(TControlBar::RowSize, band->sizeHint().height()));
    FormCreate(TimeLimitSeconds);
}

TForm1::~TForm1() {
    if (TApplication* application = TApplication::Instance()) application->OnException = nullptr;
    FreeGraphWindow();
}

void TForm1::FormCreate(double TimeLimitSeconds) {
    const QString stdLibPath = applicationDir_ + QStringLiteral("/StdLib.tlw");
    workbench_ = std::make_unique<TWorkbench>(ReadStdLib(stdLibPath), stdLibPath.toStdString(),
                                              PaintBox1->width(), PaintBox1->height());
    TCompiler& compiler = workbench_->Cycle.Compiler();
    compiler.SetTimeLimit(std::chrono::milliseconds(int64_t(TimeLimitSeconds * 1000)));
    const std::string separator = QLocale().decimalPoint().toStdString();
    workbench_->Cycle.Model().DecimalSeparator = separator;
    compiler.DecimalSeparator = separator;
    workbench_->OnPictureReady = [this] { PaintBox1->SetPicture(workbench_->Graph.Bitmap); };
    if (TApplication* application = TApplication::Instance())
        application->OnException = [this](const std::exception& e) { AppException(e); };
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TForm1::ApplicationIdle);
    FileNew1Execute();
    Memo1Change();
}

std::string TForm1::EditorText() const {
    return EditorTextOf(*Memo1->document());
}

void TForm1::Memo1Change() {
    if (!workbench_) return; // the editor changes while the window is being built
    workbench_->Cycle.EditorText = EditorText();
    workbench_->Memo1Change();
    ShowModel();
    PaintBox1->ShowPicture();
}

void TForm1::PaintBox1Paint() {
    workbench_->Cycle.EditorText = EditorText();
    workbench_->PaintBox1Paint();
    ShowModel();
    PaintBox1->ShowPicture();
}

void TForm1::ShowModel() {
    Edit1->setText(QString::fromStdString(workbench_->Cycle.Model().ResultText));
    Edit1->setCursorPosition(0);
    ShowOutput(workbench_->Cycle.Model().OutputText());
    ShowVariables();
}

void TForm1::ShowOutput(const std::string& Text) {
    // Setting an unchanged text again would only scroll the pane back to its top.
    if (Text == shownOutput_ && !Memo2->document()->isModified()) return;
    shownOutput_ = Text;
    Memo2->setPlainText(EditorLines(Text));
}

void TForm1::ShowVariables() {
    const auto rows = workbench_->Cycle.Model().VariableRows();
    ValueListEditor1->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        SetCell(ValueListEditor1, row, 0, rows[size_t(row)].first);
        SetCell(ValueListEditor1, row, 1, rows[size_t(row)].second);
    }
}

void TForm1::SpeedButton1Click() {
    CheckBox1->setChecked(true);
    Memo1Change();
}

void TForm1::CheckBox1Click() {
    if (workbench_) workbench_->Cycle.ImmediateCalculating = CheckBox1->isChecked();
}

void TForm1::Edit1DblClick() {
    Memo1->setFocus();
    const TCompiler& compiler = workbench_->Cycle.Compiler();
    if (compiler.ErrorCode != 0) SelectEditorCharacter(compiler.ErrorPos - 1);
}

// The offset counts the prepared source's characters and is used as it is, so it points at the
// error's own character only when nothing in front of it was prepared away.
void TForm1::SelectEditorCharacter(int Offset) {
    if (Offset < 0) return; // no position: the caret stays where focusing left it
    const int end = Memo1->document()->characterCount() - 1;
    QTextCursor cursor(Memo1->document());
    cursor.setPosition(std::min(Offset, end));
    cursor.setPosition(std::min(Offset + 1, end), QTextCursor::KeepAnchor);
    Memo1->setTextCursor(cursor);
    Memo1->ensureCursorVisible();
}

void TForm1::AppException(const std::exception& E) {
    workbench_->Cycle.AppException(E);
    Edit1->setText(QString::fromStdString(workbench_->Cycle.Model().ResultText));
    Edit1->setCursorPosition(0);
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Memo1 && Event->type() == QEvent::KeyPress)
        return Memo1KeyPress(static_cast<QKeyEvent*>(Event));
    if (Watched == Edit1 && Event->type() == QEvent::MouseButtonDblClick) {
        Edit1DblClick();
        return true;
    }
    if (Watched == Panel2 && Event->type() == QEvent::Resize) Panel2Resize();
    return QMainWindow::eventFilter(Watched, Event);
}

// Tab indents by two blanks instead of inserting a tab character or moving the focus.
bool TForm1::Memo1KeyPress(QKeyEvent* Key) {
    const bool tab = Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab;
    if (!tab || (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    Memo1->insertPlainText(QStringLiteral("  "));
    return true;
}

void TForm1::ControlBar1Resize() {
    const int width = ControlBar1->contentsRect().width() - 13;
    for (QWidget* band :
         std::initializer_list<QWidget*>{ActionMainMenuBar1, ActionToolBar1, Panel1})
        band->resize(std::max(width, 0), band->height());
}

// The picture always has the pane's size; the paint that follows the resize draws it anew.
void TForm1::Panel2Resize() {
    if (!workbench_) return;
    const QSize size = Panel2->contentsRect().size();
    workbench_->Graph.Resize(size.width(), size.height());
    workbench_->Graph.SetPaintBoxSize(size.width(), size.height());
    PaintBox1->Invalidate();
}
