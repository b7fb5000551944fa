// The plotting calls of one run of the user's program, kept in order so that a repaint can draw
// them again without running the program: with the same text and a freshly reset engine a run
// makes the same calls, whatever the view.
#pragma once

#include "graph.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TPlotRecord {
public:
    /// A replay looks for a stop request before its first call and after each this many.
    static constexpr size_t CallsPerStopCheck = 4096;

    /// Limit is the most calls kept; a run that makes more leaves the record incomplete.
    explicit TPlotRecord(size_t Limit) : limit_(Limit) {}

    /// Forgets every call, to record a new run.
    void Clear();
    void Point(Extended X, Extended Y);
    void Color(uint32_t Value);
    void Break();

    /// Whether every call since Clear is held.
    bool Complete() const { return !overflowed_; }

    /// Makes the recorded calls on Graph through CPoint, CColor and CBreak, in their order.
    /// CheckStop is the stop check; an exception from it ends the replay and goes on.
    void Replay(TGraph& Graph, const std::function<void()>& CheckStop) const;

private:
    enum class TKind : uint8_t { Point, Color, Break };
    /// One call: the coordinates as their ten significant bytes, a colour in the first four.
    struct TCall {
        TKind Kind;
        unsigned char X[10];
        unsigned char Y[10];
    };

    void Add(const TCall& Call);
    static void Make(TGraph& Graph, const TCall& Call);

    std::vector<TCall> calls_;
    size_t limit_;
    bool overflowed_ = false;
};
