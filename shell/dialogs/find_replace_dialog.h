// Find and replace in the lines of an editor: one modeless dialog for Find, Find First and
// Replace, which remembers the text and options for Find Next.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTextDocument>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextCursor;
class TLinesEdit;

class TFindReplaceDialog : public QDialog {
public:
    enum class TMode { Find, FindFirst, Replace };

    explicit TFindReplaceDialog(QWidget* Parent = nullptr);

    /// Shows the dialog in a mode, searching Target.
    void Open(TMode Mode, TLinesEdit* Target);
    TMode Mode() const { return mode_; }
    bool HasFindText() const;

    /// Selects the next occurrence after the target's selection (before it, searching up), or
    /// the first from the text's other end when there is none, saying so.
    bool FindNext();
    /// Selects the first occurrence in the whole text.
    bool FindFirst();
    /// Replaces the selection when it is the text looked for, then finds the next occurrence.
    bool Replace();
    /// Replaces every occurrence as one change; returns how many.
    int ReplaceAll();

    QPointer<TLinesEdit> Target;
    /// Told when a search finds nothing, or goes on from the text's other end.
    std::function<void(const QString&)> OnMessage;

    QLineEdit* FindText;
    QLineEdit* ReplaceText;
    QCheckBox* WholeWord;
    QCheckBox* MatchCase;
    QRadioButton* Up;
    QRadioButton* Down;
    QPushButton* FindButton;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;
    QLabel* Status;

private:
    void CreateControls();
    void ShowMode();
    QTextDocument::FindFlags Flags() const;
    /// Shows Message in the dialog, and tells OnMessage when there is one.
    void Say(const QString& Message);
    bool SelectFound(const QTextCursor& Found, const QString& Message = QString());
    bool SelectionIsFindText() const;

    TMode mode_ = TMode::Find;
    QLabel* replaceLabel_;
    QWidget* direction_;
};
