#include "grid_plan.h"

#include "grid_family.h"

#include <algorithm>

namespace {
// A family of lines at least a pixel apart has fewer lines than this on the pane: its index
// range holds at most 2 R + 2 integers, and R is at most (W + H) / |scale|.
uint64_t FamilyBudget(const TGridRequest& Request) {
    const int width = std::max(Request.PaneWidth, Request.PictureWidth);
    const int height = std::max(Request.PaneHeight, Request.PictureHeight);
    return 2 * uint64_t(width + height) + 64;
}
} // namespace

TGridPlan PlanGrid(const TGridRequest& Request) {
    TGridPlan plan;
    const TGridScene scene{Request,
                           GridFrameOf(Request.View, Request.PaneWidth, Request.PaneHeight),
                           PaneWorldBox(Request.View, Request.PaneWidth, Request.PaneHeight),
                           FamilyBudget(Request),
                           {}};
    // A view that flattens the world has no lines to count: the background alone.
    if (!IsFiniteFrame(scene.Frame)) return plan;
    plan.BackgroundOnly = false;
    const TFamilyPlan columns = PlanFamily(scene, TGridFamily::Columns);
    const TFamilyPlan rows = PlanFamily(scene, TGridFamily::Rows);
    plan.Columns = columns.Lines;
    plan.Rows = rows.Lines;
    plan.Axes = {columns.Axis, rows.Axis};
    plan.Labels = PlanLabels(scene, columns, rows);
    return plan;
}
