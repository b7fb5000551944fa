// Colours the program text as the scanner reads it: comments, string constants, numbers,
// operators, built-in functions and the functions that the text defines.
#pragma once

#include <QSet>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

class QPalette;
class TLinesEdit;

class TSyntaxHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    /// What the highlighter tells apart; other names and characters keep the editor's colours.
    enum class TTokenKind { Comment, String, Number, Operator, Builtin, Function };

    /// Highlights Document in colours that read well on Palette's base colour.
    TSyntaxHighlighter(QTextDocument* Document, const QPalette& Palette);
    /// Highlights the editor's lines.
    TSyntaxHighlighter(TLinesEdit& Editor, const QPalette& Palette);

    /// Darker colours on a light base, lighter ones on a dark base.
    void SetPalette(const QPalette& Palette);
    /// The functions that the standard library and the document define, as the last run found
    /// them; names are compared with their letter case, as the engine compares them.
    void SetFunctionNames(const QStringList& Names);
    QTextCharFormat Format(TTokenKind Kind) const;
    /// The blocks from First to Last are in view: they and a page of blocks on either side get
    /// their colours. Blocks further away are only scanned, which is far cheaper in a large
    /// document; until the first call, the first blocks are coloured.
    void ColourVisibleBlocks(int First, int Last);

protected:
    void highlightBlock(const QString& Text) override;

private:
    void HighlightCode(const QString& Text, int Begin, int End);
    void SetFormat(int Begin, int End, TTokenKind Kind);
    void RehighlightLinesWith(const QSet<QString>& Names);

    std::array<QTextCharFormat, 6> formats_;
    int colourFirst_ = 0;
    int colourLast_ = 400;
    QSet<QString> builtins_;
    QSet<QString> functions_;
};
