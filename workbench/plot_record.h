// The plotting calls of one run of the user's program, kept in order so that a repaint can draw
// them again without running the program: with the same text and a freshly reset engine a run
// makes the same calls, whatever the view.
#pragma once

#include "graph.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

    /// Makes the recorded calls on Sink (a TGraph, a TVectorPlot) through CPoint, CColor and
    /// CBreak, in their order. CheckStop is the stop check; an exception from it ends the replay
    /// and goes on.
    template <class Sink> void Replay(Sink& Target, const std::function<void()>& CheckStop) const {
        size_t next = 0;
        do {
            CheckStop();
            const size_t end = std::min(calls_.size(), next + CallsPerStopCheck);
            for (; next < end; ++next) Make(Target, calls_[next]);
        } while (next < calls_.size());
    }

private:
    enum class TKind : uint8_t { Point, Color, Break };
    /// One call: the coordinates as their ten significant bytes, a colour in the first four.
    struct TCall {
        TKind Kind;
        unsigned char X[10];
        unsigned char Y[10];
    };

    void Add(const TCall& Call);
    static Extended Load(const unsigned char (&Bytes)[10]) {
        Extended value = 0;
        std::memcpy(&value, Bytes, sizeof Bytes);
        return value;
    }
    static uint32_t ColorOf(const TCall& Call) {
        uint32_t value;
        std::memcpy(&value, Call.X, sizeof value);
        return value;
    }
    template <class Sink> static void Make(Sink& Target, const TCall& Call) {
        switch (Call.Kind) {
        case TKind::Point: Target.CPoint(Load(Call.X), Load(Call.Y)); break;
        case TKind::Color: Target.CColor(ColorOf(Call)); break;
        case TKind::Break: Target.CBreak(); break;
        }
    }

    std::vector<TCall> calls_;
    size_t limit_;
    bool overflowed_ = false;
};
