// One row of the sliders pane: a variable's name and value, its slider, the range's minimum,
// maximum and step, and the play button with its mode and the time of one sweep.
#pragma once

#include "slider_range.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

class TSliderRow : public QWidget {
    Q_OBJECT

public:
    TSliderRow(const QString& Name, QWidget* Parent);

    QLabel* NameLabel;
    QLabel* ValueLabel;
    QSlider* Slider;
    QLineEdit* MinimumEdit;
    QLineEdit* MaximumEdit;
    QLineEdit* StepEdit;
    QToolButton* PlayButton;
    QComboBox* ModeBox;
    QDoubleSpinBox* SecondsBox;

    /// Shows Range, with the slider at Position and Text as the value; tells nobody.
    void Show(const TSliderRange& Range, int Position, const QString& Text);
    /// Shows the slider at Position and Text as the value; tells nobody.
    void ShowValue(int Position, const QString& Text);
    void ShowPlaying(bool Playing);
    TPlayMode Mode() const;
    void SetMode(TPlayMode Mode);

signals:
    /// The user moved the slider to Position: by a drag, StartsDrag for its first move; or by
    /// the keyboard or a click beside the handle.
    void Moved(int Position, bool StartsDrag);
    /// The user finished editing the range: the three texts as they stand.
    void RangeEdited(const QString& Minimum, const QString& Maximum, const QString& Step);
    /// The play button was pressed, to start or to stop.
    void PlayPressed();
    void PlaySettingsChanged();

private:
    QLineEdit* NewRangeEdit(const QString& ToolTip);

    bool dragMoved_ = false;
};
