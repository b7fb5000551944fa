// The steps of planning the grid, shared by the files that plan its lines, its labels and the
// whole: not for use outside them.
#pragma once

#include "grid_frame.h"
#include "grid_plan.h"
#include "index_family.h"

#include <cstdint>
#include <vector>

/// The part of the world that the pane shows, from its corners, with some room around.
struct TWorldBox {
    Extended MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    bool Finite = false;
};

/// What every step of the planning reads: the request, the unit grid's frame, the world in the
/// pane and the most lines or labels a family may have.
struct TGridScene {
    const TGridRequest& Request;
    TGridFrame Frame;
    TWorldBox Box;
    uint64_t Budget;
    mutable TScreenMapping Mapping;

    TScreenPoint Screen(TWorldPoint Point) const {
        return Mapping.Map(Request.View, Point.X, Point.Y);
    }
    TPlaneVector<Extended> Unrounded(TWorldPoint Point) const {
        return Mapping.Unrounded(Request.View, Point.X, Point.Y);
    }
    /// Logical pixels scaled to the picture's.
    int Pixels(int Logical) const;
};

/// One family as planned: its lines with their indices, the indices whose labels may show, and
/// the axis that is one of its lines.
struct TFamilyPlan {
    TGridFamily Family = TGridFamily::Columns;
    TGridLines Lines;
    /// The index of each line of Lines.Lines: its value is the index times the step.
    std::vector<int64_t> Indices;
    TIndexRange LabelRange;
    TGridLine Axis;
};

/// The world point at Along on the family's line of value Value: (Value, Along) on a column,
/// (Along, Value) on a row.
inline TWorldPoint OnLine(TGridFamily Family, Extended Value, Extended Along) {
    return Family == TGridFamily::Columns ? TWorldPoint{Value, Along} : TWorldPoint{Along, Value};
}

/// The value of the line Index steps from 0.
inline Extended ValueOf(const TGridLines& Lines, int64_t Index) {
    return Lines.Step.IsUnit() ? Extended(Index) : Extended(Index) * Lines.Step.Value();
}

TWorldBox PaneWorldBox(const TView& View, int Width, int Height);

/// The lines of Family and its axis.
TFamilyPlan PlanFamily(const TGridScene& Scene, TGridFamily Family);

/// The labels of both families and the axis names, none overlapping another, in drawing order.
std::vector<TGridLabel> PlanLabels(const TGridScene& Scene, const TFamilyPlan& Columns,
                                   const TFamilyPlan& Rows);
