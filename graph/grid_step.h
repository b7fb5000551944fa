// How far apart the grid's lines lie on the picture, the step between them where the unit grid
// is unreadable, and how the labels write the values of a step's lines.
#pragma once

#include "graph_view.h"

#include <QString>

#include <cstdint>

/// The grid's two families of lines: columns at constant x, whose values the labels along the x
/// axis name, and rows at constant y, named along the y axis.
enum class TGridFamily { Columns, Rows };

/// Pixels between two lines of Family one world unit apart, measured across them; they depend
/// on the scales and, as the picture shears, on the angle. 0 when a scale is 0.
Extended LineSpacing(const TView& View, TGridFamily Family);

/// A step of Mantissa * 10^Exponent world units between lines, Mantissa 1, 2 or 5.
struct TGridStep {
    int Mantissa = 1;
    int Exponent = 0;
    bool IsUnit() const { return Mantissa == 1 && Exponent == 0; }
    /// The step in world units: infinite or 0 beyond the extended range.
    Extended Value() const;
    friend bool operator==(const TGridStep&, const TGridStep&) = default;
};

/// The smallest step whose lines lie at least MinPixels apart, at Spacing pixels per world unit;
/// one whose Value is not finite and positive when no extended value is.
TGridStep StepFor(Extended Spacing, Extended MinPixels);

/// How the labels of one family write their values: every label the same way.
enum class TLabelForm { Decimal, Exponent };

/// The value of the line Index steps from 0, written exactly: with as many decimals as the step
/// needs ("0.05", "1.50") or as a mantissa and a power of ten ("2.5E-12", "4E9").
QString StepLabel(int64_t Index, TGridStep Step, TLabelForm Form, QChar DecimalSeparator);

/// The form for the labels of the lines First to Last steps from 0: decimals, unless they grow
/// longer than six characters and the exponent form is shorter.
TLabelForm LabelFormFor(int64_t First, int64_t Last, TGridStep Step);
