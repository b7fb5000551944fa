// The sliders pane: a row for every variable that the program's top level assigns a number
// literal first, in the document's order. Moving a slider writes the literal as scrubbing does,
// one undo step for a drag, so the document stays what is calculated and saved. A play button
// moves the value between minimum and maximum: while it plays, the values go to the workbench
// in a copy of the text and the document is left as it is, until Stop writes the value reached
// as one undo step; any edit meanwhile ends the play without writing. A row's range follows its
// literal until the user moves, plays or sets it; from then on the range and the play settings
// are kept for the session, for each document by its name.
#pragma once

#include "slider_assignments.h"
#include "slider_range.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;
class TCodeEditor;
class TSliderRow;

class TSlidersPane : public QWidget {
    Q_OBJECT

public:
    TSlidersPane(TCodeEditor& Editor, QWidget* Parent);

    /// Hands the workbench the document with Text in the place of Literal, while a play runs.
    std::function<void(const TLiteralPlace& Literal, const QString& Text)> OnPlay;
    /// The document now has this name: its settings are those of that name, or carry over
    /// when only the name changed, as Save As changes it.
    void SetDocumentName(const QString& Name);

    /// The rows, in the document's order.
    const std::vector<TSliderRow*>& Rows() const { return rows_; }
    /// The row that plays, if any.
    TSliderRow* Playing() const;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    /// How a variable's slider is set, kept for the session.
    struct TSettings {
        TSliderRange Range;
        TPlayMode Mode = TPlayMode::BackAndForth;
        double Seconds = 4;
    };
    struct TPlay {
        size_t Row;
        int Start;
        QElapsedTimer Since;
        /// The value reached, as a literal.
        QString Text;
    };

    void LinesChanged();
    /// The rows for the assignments as the document now stands.
    void Refresh();
    /// Whether row Row still stands for the variable it stood for, once the rows are brought up
    /// to date with the document.
    bool StillThere(size_t Row);
    void Rebuild();
    void ShowRow(size_t Row);
    /// The row's settings: those kept, or the defaults for its literal as it stands.
    std::optional<TSettings> SettingsOf(size_t Row);
    /// Keeps the row's settings from now on.
    TSettings& Keep(size_t Row);
    /// The literal for position Position of row Row's range, in the form of its literal now.
    std::optional<QString> LiteralAt(size_t Row, int Position);
    void Move(size_t Row, int Position, bool StartsDrag);
    void EditRange(size_t Row, const QString& Minimum, const QString& Maximum, const QString& Step);
    void PressPlay(size_t Row);
    void StopPlay(bool Write);
    void PlayTick();

    TCodeEditor& editor_;
    QVBoxLayout* column_;
    QLabel* emptyNote_;
    std::vector<TSliderRow*> rows_;
    std::vector<TSliderAssignment> assignments_;
    bool stale_ = true;
    /// Brings the rows up to date once the edits that come one after the other are in.
    QTimer refreshTimer_;
    /// The settings of each document's variables, by the document's name.
    std::map<QString, std::map<std::string, TSettings>> settings_;
    QString documentName_;
    /// The name whose settings were carried over from the name before, until the lines change:
    /// when another document takes the editor's place, which leaves nothing to undo, they go.
    std::optional<QString> carried_;
    std::optional<TPlay> play_;
    QTimer playTimer_;
};
