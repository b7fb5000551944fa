/*
 * Keeps offsets as one-byte steps between whole offsets: appending chooses the form that a lookup
 * later adds up, and removing undoes the same choice.
 */
#include "position_map.h"

#include <algorithm>

uint32_t TPositionMap::operator[](size_t Index) const {
    const size_t anchor = Index / Stride * Stride;
    uint32_t offset = anchors_[anchor / Stride];
    // Index 130 starts from anchors_[2], the offset of character 128, and adds the steps of 129
    // and 130.
    for (size_t i = anchor + 1; i <= Index; ++i) {
        if (steps_[i] != Far) {
            offset += steps_[i];
            continue;
        }
        // Characters are appended in rising order, so far_ is sorted; the offset found replaces
        // the sum.
        offset = std::lower_bound(far_.begin(), far_.end(), uint32_t(i),
                                  [](const auto& far, uint32_t at) { return far.first < at; })
                     ->second;
    }
    return offset;
}

void TPositionMap::reserve(size_t Size) {
    steps_.reserve(Size);
    anchors_.reserve(Size / Stride + 1);
}

void TPositionMap::push_back(uint32_t Offset) {
    const size_t index = steps_.size();
    const int64_t step = int64_t(Offset) - int64_t(last_);
    if (index % Stride == 0) {
        anchors_.push_back(Offset);
        steps_.push_back(0);
    } else if (step >= 0 && step < Far) {
        steps_.push_back(uint8_t(step));
    } else {
        far_.emplace_back(uint32_t(index), Offset);
        steps_.push_back(Far);
    }
    last_ = Offset;
}

void TPositionMap::pop_back() {
    // Needs a character to remove: size 0 would wrap the index.
    const size_t index = steps_.size() - 1;
    if (index % Stride == 0)
        anchors_.pop_back();
    else if (steps_[index] == Far)
        far_.pop_back();
    steps_.pop_back();
    last_ = steps_.empty() ? 0 : (*this)[steps_.size() - 1];
}
