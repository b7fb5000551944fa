#include "plot_record.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// The x87 extended format: its value lies in the first ten of its bytes, the rest is padding.
static_assert(std::numeric_limits<Extended>::digits == 64 && sizeof(Extended) >= 10);

void Store(Extended Value, unsigned char (&Bytes)[10]) {
    std::memcpy(Bytes, &Value, sizeof Bytes);
}

} // namespace

void TPlotRecord::Clear() {
    static_assert(sizeof(TCall) == 21, "the size that the limit's memory is reckoned with");
    calls_.clear();
    overflowed_ = false;
}

void TPlotRecord::Point(Extended X, Extended Y) {
    TCall call{TKind::Point, {}, {}};
    Store(X, call.X);
    Store(Y, call.Y);
    Add(call);
}

void TPlotRecord::Color(uint32_t Value) {
    TCall call{TKind::Color, {}, {}};
    std::memcpy(call.X, &Value, sizeof Value);
    Add(call);
}

void TPlotRecord::Break() {
    Add({TKind::Break, {}, {}});
}

// Past the limit the calls are dropped, with their memory, and the run is not replayable.
void TPlotRecord::Add(const TCall& Call) {
    if (overflowed_) return;
    // A limit of 0 overflows at the first call, yet a run without plotting still counts as
    // complete.
    if (calls_.size() >= limit_) {
        overflowed_ = true;
        // The swap frees the memory, which clear() would keep as capacity.
        std::vector<TCall>().swap(calls_);
        return;
    }
    calls_.push_back(Call);
}
