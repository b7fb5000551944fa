// Where each character of a prepared text came from in its source, in about a byte a character
// instead of four: most characters follow the one before by a step of a few bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TPositionMap {
public:
    size_t size() const { return steps_.size(); }
    /// The source offset of character Index, which is less than size().
    uint32_t operator[](size_t Index) const;
    /// The last character's offset; 0 when there is none.
    uint32_t back() const { return last_; }

    void reserve(size_t Size);
    void push_back(uint32_t Offset);
    void pop_back();

    /// Calls Visit(Index, Offset) for every character in order, without a lookup for each.
    template <class Visitor> void ForEach(Visitor&& Visit) const {
        uint32_t offset = 0;
        auto far = far_.begin();
        for (size_t i = 0; i < steps_.size(); ++i) {
            if (i % Stride == 0)
                offset = anchors_[i / Stride];
            else if (steps_[i] == Far)
                offset = (far++)->second;
            else
                offset += steps_[i];
            Visit(i, offset);
        }
    }

private:
    // A full offset every Stride characters bounds the steps that a lookup adds up.
    static constexpr size_t Stride = 64;
    // The step that stands for one that a byte cannot hold: a long comment or run of blanks,
    // or a step back; its offset is kept whole.
    static constexpr uint8_t Far = 255;

    // From each character's offset to the next one's; unused where a full offset stands.
    std::vector<uint8_t> steps_;
    // The offset of every Stride-th character.
    std::vector<uint32_t> anchors_;
    // The characters that follow by a Far step, with their offsets, in order.
    std::vector<std::pair<uint32_t, uint32_t>> far_;
    uint32_t last_ = 0;
};
