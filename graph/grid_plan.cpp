#include "grid_plan.h"

#include "grid_family.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// Far more than measuring and drawing the labels takes.
constexpr size_t RoomForLabels = 8 << 20;

// The toolkit's text layout does not survive running out of memory half way; without room to
// spare the grid is not drawn, and the repaint ends as out of memory does.
void CheckRoomForLabels() {
    void* room = std::malloc(RoomForLabels);
    if (!room) throw std::bad_alloc();
    std::free(room);
}

// A family of lines at least a pixel apart has fewer lines than this on the pane: its index
// range holds at most 2 R + 2 integers, and R is at most (W + H) / |scale|.
uint64_t FamilyBudget(const TGridRequest& Request) {
    const int width = std::max(Request.PaneWidth, Request.PictureWidth);
    const int height = std::max(Request.PaneHeight, Request.PictureHeight);
    return 2 * uint64_t(width + height) + 64;
}
} // namespace

TGridPlan PlanGrid(const TGridRequest& Request) {
    CheckRoomForLabels();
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
