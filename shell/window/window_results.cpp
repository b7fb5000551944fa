// What the main window shows of a complete run: result bar, output, variables, the functions'
// colours and the picture; and what it shows when a run stops or a handler fails.
#include "fault_texts.h"
#include "graph_pane.h"
#include "main_window.h"
#include "syntax_highlighter.h"
#include "variable_list.h"

#include <QLineEdit>

#include <algorithm>

namespace {
// After a stop or the time limit, moving the graph draws no plot until the next calculation.
const QString HaltedHint = QStringLiteral("Stopped \u2014 F9 calculates again");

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
    ShowHint(Result.Halted ? HaltedHint : QString::fromStdString(Result.Hint));
    Highlighter->SetFunctionNames(FunctionNameList(Result.FunctionNames));
    graph_->ShowPicture(Result.Picture, Result.View);
}

// The panes keep the last complete run, but its error belongs to an older text.
void TForm1::ShowStopped(const QString& Message) {
    ShowInResultBar(Message);
    result_.ErrorCode = 0;
    result_.ErrorPlace.reset();
    result_.Halted = true;
    ShowErrorPlace();
    ShowHint(HaltedHint);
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
    FitNameColumn();
}

// The view measures the rows in view and a bounded number of others, so a long list costs no
// more. The names take at most half the list, the values keep the rest.
void TForm1::FitNameColumn() {
    TVariableList* list = ValueListEditor1;
    const QAbstractItemView* view = list; // where the measure is public
    const int width = std::min(view->sizeHintForColumn(0), list->viewport()->width() / 2);
    if (width > list->columnWidth(0)) list->setColumnWidth(0, width);
}

void TForm1::AppException(const std::exception& E) {
    ShowInResultBar(QString::fromUtf8(FaultText(E)));
    keepMessage_ = true;
}
