/*
 * Keeps a row of controls for each number literal found in the editor's document and writes slider
 * moves back into it. A change of the document marks the rows stale, and Refresh finds the
 * assignments again. It builds new rows only when the names differ, so rows_ and assignments_
 * match index by index. Moves, range edits and play presses arrive with such an index and check it
 * through StillThere before they use the literal. A play runs on a timer beside this, passing its
 * values to OnPlay, and ends as soon as the document changes.
 */
#include "sliders_pane.h"

#include "code_editor.h"
#include "document_literals.h"
#include "literal_step.h"
#include "slider_row.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The play's frames, about 60 a second; a value reached is handed on once.
constexpr int PlayFrameMilliseconds = 16;

// Order and number count too, but not the literals: when only a number changes, the widgets stay,
// and with them a slider that is being dragged.
bool SameNames(const std::vector<TSliderAssignment>& A, const std::vector<TSliderAssignment>& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                      [](const auto& a, const auto& b) { return a.Name == b.Name; });
}
} // namespace

TSlidersPane::TSlidersPane(TCodeEditor& Editor, QWidget* Parent)
    : QWidget(Parent), editor_(Editor),
      emptyNote_(new QLabel(QStringLiteral("A variable that the program assigns a number at its "
                                           "top level, as in k := 0.3; gets a slider here."))) {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    column_ = new QVBoxLayout(content);
    emptyNote_->setWordWrap(true);
    column_->addWidget(emptyNote_);
    // The stretch stays the last item; Rebuild inserts its rows just before it.
    column_->addStretch(1);
    scroll->setWidget(content);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    playTimer_.setInterval(PlayFrameMilliseconds);
    playTimer_.setTimerType(Qt::PreciseTimer);
    connect(&playTimer_, &QTimer::timeout, this, &TSlidersPane::PlayTick);
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        // The pane may have been hidden since the timer started; the rows then stay stale until
        // showEvent.
        if (stale_ && isVisible()) Refresh();
    });
    connect(&editor_.Lines(), &TLineDocument::Changed, this, &TSlidersPane::LinesChanged);
}

void TSlidersPane::SetDocumentName(const QString& Name) {
    const QString before = std::exchange(documentName_, Name);
    carried_.reset();
    // A name already known keeps its own settings. A new one gets a copy, so later changes under
    // one name leave the other's alone.
    if (settings_.contains(Name)) return;
    settings_[Name] = settings_[before];
    carried_ = Name;
}

TSliderRow* TSlidersPane::Playing() const {
    return play_ ? rows_[play_->Row] : nullptr;
}

void TSlidersPane::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (stale_) Refresh();
}

// A write of a number shows at once, in the row that made it too; the rows follow other edits
// once the edits waiting are in, since finding the assignments reads the whole document.
void TSlidersPane::LinesChanged() {
    // Comes before any Refresh, so that the rows are not shown with settings about to be dropped.
    if (carried_ && !editor_.IsUndoAvailable()) settings_.erase(*carried_);
    carried_.reset();
    // Done while rows_ still holds the row that plays. Since an edit ends the play here, a play
    // never runs on stale rows and its index stays valid.
    if (play_) StopPlay(false);
    stale_ = true;
    if (!isVisible()) return;
    if (editor_.Literals().Writing())
        Refresh();
    else
        refreshTimer_.start(0);
}

bool TSlidersPane::StillThere(size_t Row) {
    if (!stale_) return true;
    // A copy, because Refresh replaces assignments_. With rows a and k, deleting a's assignment
    // leaves one row, so a late signal from k at index 1 is dropped.
    const std::string name = assignments_[Row].Name;
    Refresh();
    return Row < assignments_.size() && assignments_[Row].Name == name;
}

void TSlidersPane::Refresh() {
    stale_ = false;
    refreshTimer_.stop();
    std::vector<TSliderAssignment> found = FindSliderAssignments(editor_.Literals().Text());
    const bool same = SameNames(found, assignments_);
    assignments_ = std::move(found);
    // Only after assignments_ is replaced, since Rebuild reads the names from it.
    if (!same) Rebuild();
    for (size_t row = 0; row < rows_.size(); ++row) ShowRow(row);
}

// The rows go once their signals have returned: a row may have started this.
void TSlidersPane::Rebuild() {
    for (TSliderRow* row : rows_) {
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (size_t index = 0; index < assignments_.size(); ++index) {
        auto* row = new TSliderRow(QString::fromStdString(assignments_[index].Name), this);
        column_->insertWidget(column_->count() - 1, row);
        connect(row, &TSliderRow::Moved, this, [this, index](int Position, bool StartsDrag) {
            Move(index, Position, StartsDrag);
        });
        connect(row, &TSliderRow::RangeEdited, this,
                [this, index](const QString& Minimum, const QString& Maximum, const QString& Step) {
                    EditRange(index, Minimum, Maximum, Step);
                });
        connect(row, &TSliderRow::PlayPressed, this, [this, index] { PressPlay(index); });
        connect(row, &TSliderRow::PlaySettingsChanged, this, [this, index] {
            // Keep fills in the range as well, so changing the mode or the time also fixes the
            // range.
            TSettings& settings = Keep(index);
            settings.Mode = rows_[index]->Mode();
            settings.Seconds = rows_[index]->SecondsBox->value();
        });
        rows_.push_back(row);
    }
    emptyNote_->setVisible(rows_.empty());
}

void TSlidersPane::ShowRow(size_t Row) {
    TSliderRow* row = rows_[Row];
    const QString text = editor_.Literals().TextOf(assignments_[Row].Literal);
    const std::optional<TReadLiteral> literal = ReadLiteral(text.toStdString());
    const std::optional<TSettings> settings = SettingsOf(Row);
    row->setEnabled(settings.has_value());
    // No settings are kept and the literal cannot be read: the row stays disabled and shows the
    // bare text.
    if (!settings) return row->ValueLabel->setText(text);
    row->Show(settings->Range, settings->Range.PositionOf(literal->Value), text);
    row->SetMode(settings->Mode);
    // Unblocked, setValue could raise PlaySettingsChanged, whose handler keeps the settings; the
    // range would then stop following the literal.
    const QSignalBlocker quiet(row->SecondsBox);
    row->SecondsBox->setValue(settings->Seconds);
}

std::optional<TSlidersPane::TSettings> TSlidersPane::SettingsOf(size_t Row) {
    // The lookup creates the document's entry when there is none, so from here on SetDocumentName
    // treats the name as known.
    const auto& kept = settings_[documentName_];
    if (auto found = kept.find(assignments_[Row].Name); found != kept.end()) return found->second;
    const std::optional<TReadLiteral> literal =
        ReadLiteral(editor_.Literals().TextOf(assignments_[Row].Literal).toStdString());
    if (!literal) return std::nullopt;
    // Returned without being stored, so the defaults are worked out anew from the literal: 0.3
    // gives 0 to 0.6, and 0.5 gives 0 to 1.
    return TSettings{
        TSliderRange::Around(literal->Value, TDecimal::PowerOfTen(literal->Form.StepExponent()))};
}

// The first call fixes the range: kept at 0 to 0.6, it stays so when the literal becomes 5, and
// the slider then stands at its end. The row must have settings, as SettingsOf's result is used
// unchecked.
TSlidersPane::TSettings& TSlidersPane::Keep(size_t Row) {
    auto& kept = settings_[documentName_];
    const std::string& name = assignments_[Row].Name;
    if (!kept.contains(name)) kept[name] = *SettingsOf(Row);
    return kept[name];
}

std::optional<QString> TSlidersPane::LiteralAt(size_t Row, int Position) {
    const TLiteralPlace& place = assignments_[Row].Literal;
    const std::optional<TReadLiteral> literal =
        ReadLiteral(editor_.Literals().TextOf(place).toStdString());
    // Keep holds the range still during a drag. With defaults, writing 0.5 over 0.3 would stretch
    // the range from 0.6 to 1 under the pointer.
    const std::optional<std::string> text =
        WriteLiteral(literal->Form, Keep(Row).Range.ValueAt(Position), place.SignAllowed);
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

// A drag's first move starts an undo step; the moves after it, and moves by the keyboard one
// after the other, join it.
void TSlidersPane::Move(size_t Row, int Position, bool StartsDrag) {
    // The value played is not written, as the move writes its own.
    if (play_) StopPlay(false);
    if (!StillThere(Row)) return;
    const std::optional<QString> text = LiteralAt(Row, Position);
    // No literal can be written for this position, so the slider goes back to the document's
    // value.
    if (!text) return ShowRow(Row);
    editor_.Literals().Write(assignments_[Row].Literal, *text, !StartsDrag);
}

void TSlidersPane::EditRange(size_t Row, const QString& Minimum, const QString& Maximum,
                             const QString& Step) {
    if (!StillThere(Row)) return;
    const std::optional<TSliderRange> range =
        TSliderRange::Read(Minimum.trimmed().toStdString(), Maximum.trimmed().toStdString(),
                           Step.trimmed().toStdString());
    if (range) Keep(Row).Range = *range;
    // Also after a refused range, such as 5 to 5, so that the boxes return to the range in force.
    ShowRow(Row);
}

void TSlidersPane::PressPlay(size_t Row) {
    if (!StillThere(Row)) return;
    // Read before StopPlay empties play_. A press on the playing row only stops it; a press on
    // another row stops and writes the first, then starts the new one.
    const bool again = play_ && play_->Row == Row;
    if (play_) StopPlay(true);
    if (again) return;
    Keep(Row);
    // Text begins as the present literal, so frames that yield the same text hand nothing on.
    play_.emplace(TPlay{Row,
                        rows_[Row]->Slider->value(),
                        {},
                        editor_.Literals().TextOf(assignments_[Row].Literal)});
    play_->Since.start();
    rows_[Row]->ShowPlaying(true);
    playTimer_.start();
}

void TSlidersPane::StopPlay(bool Write) {
    playTimer_.stop();
    const TPlay play = std::move(*play_);
    // Emptied before the write, whose change reaches LinesChanged: with play_ still set, that
    // would stop the play a second time.
    play_.reset();
    rows_[play.Row]->ShowPlaying(false);
    if (Write) editor_.Literals().Write(assignments_[play.Row].Literal, play.Text, false);
}

void TSlidersPane::PlayTick() {
    const TSettings& settings = Keep(play_->Row);
    // Worked out from the whole time since the start, so a late frame skips values instead of
    // slowing the play. The settings are read anew each time, so a changed mode or time acts on
    // the running play.
    const int position =
        PlayedPosition(play_->Start, settings.Range.LastPosition(),
                       double(play_->Since.elapsed()) / 1000, settings.Seconds, settings.Mode);
    const std::optional<QString> text = LiteralAt(play_->Row, position);
    // With 10 steps in 4 seconds, a position lasts 400 ms or about 25 frames, and only the first
    // of them goes further.
    if (!text || *text == play_->Text) return;
    play_->Text = *text;
    rows_[play_->Row]->ShowValue(position, *text);
    if (OnPlay) OnPlay(assignments_[play_->Row].Literal, *text);
}
