// Half-typed and hostile programs pasted into the real editor: the window keeps answering and
// the document stays exactly as pasted.
#include "window_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString Repeat(const QString& s, int n) {
    return s.repeated(n);
}

// Deep nesting over lines of a thousand characters, which the editor lays out quickly.
QString DeepParentheses(int depth) {
    QString lines;
    for (int i = 0; i < depth; i += 1000) lines += Repeat("(", 1000) + "\n";
    return lines + "1" + Repeat(")", depth);
}

TEST_F(WindowTest, HostileProgramsLeaveTheWindowAnswering) {
    // The limit counts compiling, which for 200,000 levels takes a while on a busy machine.
    Start("", 3);
    struct Case {
        QString Name, Program, Result;
    } cases[] = {
        {"deep parentheses", DeepParentheses(200000), "Stack overflow"},
        {"endless recursion", "f(x) = f(x); f(1)", "Stack overflow"},
        {"loop without end", "i := 0; While(1, (Out(i); i := i + 1))",
         "Calculation time limit exceeded"},
        {"unclosed comment", "x := 1; { never closed", "Invalid symbol"},
        {"control characters", QString::fromLatin1("Out(\"\x01\x02\x7f\xff\")\x1b"), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        form->Memo1->clear();
        Insert(c.Program);
        EXPECT_EQ(Result(), c.Result);
        EXPECT_EQ(form->Memo1->Lines().AllLines(), c.Program);
        // Still answering: the next edit calculates as usual.
        form->Memo1->Lines().SetLines(u"2+3");
        EXPECT_EQ(Result(), "5");
    }
}

} // namespace
