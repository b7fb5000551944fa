// What the main window shows of a complete run: result bar, output, variables, the functions'
// colours and the picture; and what it shows when a run stops or a handler fails.
#include "fault_texts.h"
#include "main_window.h"
#include "paint_box.h"
#include "syntax_highlighter.h"
#include "variable_list.h"

#include <QLineEdit>

namespace {
QStringList FunctionNameList(const std::vector<std::string>& Names) {
    QStringList list;
    for (const std::string& name : Names) list << QString::fromStdString(name);
    return list;
}
} // namespace

// The picture is only shown: showing it asks for nothing more.
void TForm1::ShowResult(const TRunResult& Result) {
    result_ = Result;
    if (!keepMessage_) ShowInResultBar(QString::fromStdString(Result.ResultText));
    ShowOutput(Result.Output);
    ShowVariables(Result.Variables);
    ShowErrorPlace();
    ShowHint(QString::fromStdString(Result.Hint));
    Highlighter->SetFunctionNames(FunctionNameList(Result.FunctionNames));
    PaintBox1->SetPicture(Result.Picture);
}

// The panes keep the last complete run, but its error belongs to an older text.
void TForm1::ShowStopped(const QString& Message) {
    ShowInResultBar(Message);
    result_.ErrorCode = 0;
    result_.ErrorPlace.reset();
    ShowErrorPlace();
    ShowHint(QString());
}

void TForm1::ShowInResultBar(const QString& Text) {
    Edit1->setText(Text);
    Edit1->setToolTip(Text); // the whole text, which the bar may cut off
    Edit1->setCursorPosition(0);
}

void TForm1::ShowOutput(const std::string& Text) {
    // Setting an unchanged text again would only scroll the pane back to its top.
    if (Text == shownOutput_) return;
    shownOutput_ = Text;
    Memo2->Lines().SetLines(QString::fromStdString(Text));
}

void TForm1::ShowVariables(const TVariableRows& Rows) {
    ValueListEditor1->SetRows(Rows);
}

void TForm1::AppException(const std::exception& E) {
    ShowInResultBar(QString::fromUtf8(FaultText(E)));
    keepMessage_ = true;
}
