/*
 * Builds the widgets of one slider's row and turns what the user does with them into the row's
 * four signals. The row neither checks a range nor stores a setting: the receiver decides and
 * answers through the Show methods. Those must not sound like the user, so they block signals
 * where a widget would also report a change made by code.
 */
#include "slider_row.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

TSliderRow::TSliderRow(const QString& Name, QWidget* Parent)
    : QWidget(Parent), NameLabel(new QLabel(Name, this)), ValueLabel(new QLabel(this)),
      Slider(new QSlider(Qt::Horizontal, this)),
      MinimumEdit(NewRangeEdit(QStringLiteral("Minimum"))),
      MaximumEdit(NewRangeEdit(QStringLiteral("Maximum"))),
      StepEdit(NewRangeEdit(QStringLiteral("Step"))), PlayButton(new QToolButton(this)),
      ModeBox(new QComboBox(this)), SecondsBox(new QDoubleSpinBox(this)) {
    QFont bold = NameLabel->font();
    bold.setBold(true);
    NameLabel->setFont(bold);
    ValueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A click flips the checked state by itself; ShowPlaying then sets state, text and tooltip
    // together.
    PlayButton->setCheckable(true);
    ShowPlaying(false);
    ModeBox->addItems({QStringLiteral("Back and forth"), QStringLiteral("Loop")});
    ModeBox->setToolTip(QStringLiteral("How the play goes on at the end of the range"));
    // The lower bound keeps the sweep time, by which PlayedPosition divides, above zero.
    SecondsBox->setRange(0.5, 600);
    SecondsBox->setValue(4);
    SecondsBox->setSuffix(QStringLiteral(" s"));
    SecondsBox->setToolTip(QStringLiteral("Seconds for one sweep from minimum to maximum"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(NameLabel, 0, 0);
    grid->addWidget(ValueLabel, 0, 1, 1, 2);
    grid->addWidget(PlayButton, 0, 3);
    grid->addWidget(Slider, 1, 0, 1, 4);
    auto* range = new QHBoxLayout;
    for (auto [caption, edit] :
         {std::pair{"from", MinimumEdit}, {"to", MaximumEdit}, {"step", StepEdit}}) {
        range->addWidget(new QLabel(QString::fromLatin1(caption), this));
        range->addWidget(edit, 1);
    }
    grid->addLayout(range, 2, 0, 1, 4);
    // In a row of their own, so that every slider's boxes line up whatever its name's width.
    auto* play = new QHBoxLayout;
    play->addWidget(ModeBox, 1);
    play->addWidget(SecondsBox, 1);
    grid->addLayout(play, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    connect(Slider, &QSlider::sliderPressed, this, [this] { dragMoved_ = false; });
    // The flag is touched only while the handle is held, so a drag reports true, false, false and
    // so on, while a move by key reports false and leaves the flag alone.
    connect(Slider, &QSlider::valueChanged, this, [this](int Position) {
        emit Moved(Position, Slider->isSliderDown() && !std::exchange(dragMoved_, true));
    });
    // Whichever box was edited, all three texts go out, since a range can only be judged as a
    // whole.
    for (QLineEdit* edit : {MinimumEdit, MaximumEdit, StepEdit})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            emit RangeEdited(MinimumEdit->text(), MaximumEdit->text(), StepEdit->text());
        });
    // The signal is clicked, not toggled: setChecked in ShowPlaying raises toggled as well and
    // would look like a press.
    connect(PlayButton, &QToolButton::clicked, this, &TSliderRow::PlayPressed);
    connect(ModeBox, &QComboBox::currentIndexChanged, this, &TSliderRow::PlaySettingsChanged);
    connect(SecondsBox, &QDoubleSpinBox::valueChanged, this, &TSliderRow::PlaySettingsChanged);
}

QLineEdit* TSliderRow::NewRangeEdit(const QString& ToolTip) {
    // Called from the constructor's initializer list, so it may rely on the QWidget base but not
    // on members initialised later.
    auto* edit = new QLineEdit(this);
    edit->setToolTip(ToolTip);
    edit->setPlaceholderText(ToolTip);
    return edit;
}

void TSliderRow::Show(const TSliderRange& Range, int Position, const QString& Text) {
    MinimumEdit->setText(QString::fromStdString(DecimalText(Range.Minimum)));
    MaximumEdit->setText(QString::fromStdString(DecimalText(Range.Maximum)));
    StepEdit->setText(QString::fromStdString(DecimalText(Range.Step)));
    // Needed before setRange, which moves the slider when its old value lies outside the new
    // range. The range comes before the value, because setValue clamps to the range in force.
    const QSignalBlocker quiet(Slider);
    Slider->setRange(0, Range.LastPosition());
    ShowValue(Position, Text);
}

void TSliderRow::ShowValue(int Position, const QString& Text) {
    // Without this, a frame of a play would come back as Moved, and that ends the play.
    const QSignalBlocker quiet(Slider);
    Slider->setValue(Position);
    ValueLabel->setText(Text);
}

void TSliderRow::ShowPlaying(bool Playing) {
    PlayButton->setChecked(Playing);
    PlayButton->setText(Playing ? QStringLiteral("Stop") : QStringLiteral("Play"));
    PlayButton->setToolTip(Playing ? QStringLiteral("Stop on this value")
                                   : QStringLiteral("Play the value from minimum to maximum"));
}

TPlayMode TSliderRow::Mode() const {
    // The indexes follow the order of the texts added in the constructor; SetMode relies on the
    // same order.
    return ModeBox->currentIndex() == 1 ? TPlayMode::Loop : TPlayMode::BackAndForth;
}

void TSliderRow::SetMode(TPlayMode Mode) {
    const QSignalBlocker quiet(ModeBox);
    ModeBox->setCurrentIndex(Mode == TPlayMode::Loop ? 1 : 0);
}
