// Nodes and string texts of one compilation, allocated in blocks and released in one go, so that
// a deep tree is never destroyed node by node. Blocks are kept for the next compilation.
#pragma once

#include "compiling.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

class NodeArena {
public:
    /// Bytes for a node or a text, aligned to Alignment (at most 16); the caller sets them all.
    void* Allocate(size_t Bytes, size_t Alignment = 8) {
        size_t start = (used_ + Alignment - 1) & ~(Alignment - 1);
        if (start + Bytes > BlockSize) {
            if (next_ == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<Block>());
            current_ = blocks_[next_++].get();
            start = 0;
        }
        used_ = start + Bytes;
        return current_->Bytes + start;
    }

    /// Gives back the bytes of the two latest allocations, First and the Second of SecondBytes
    /// that followed it at once, when they lie in the current block; nothing may refer to them.
    void ReleaseLatest(const void* First, const void* Second, size_t SecondBytes) {
        const auto* first = static_cast<const unsigned char*>(First);
        const auto* second = static_cast<const unsigned char*>(Second);
        if (!current_ || first < current_->Bytes || second < first ||
            second + SecondBytes != current_->Bytes + used_)
            return;
        used_ = size_t(first - current_->Bytes);
    }

    /// A copy of Items, which the arena owns; room for one byte at least, so that no two copies
    /// share an address.
    template <class T> const T* Copy(const std::vector<T>& Items) {
        auto* copy = static_cast<T*>(Allocate(sizeof(T) * Items.size() + 1, alignof(T)));
        for (size_t i = 0; i < Items.size(); ++i) new (copy + i) T(Items[i]);
        return copy;
    }

    const char* StoreText(std::string_view Text) {
        // A text longer than a block would not fit one: it is kept apart.
        if (Text.size() >= BlockSize) return largeTexts_.emplace_back(Text).c_str();
        auto* text = static_cast<char*>(Allocate(Text.size() + 1, 1));
        std::memcpy(text, Text.data(), Text.size());
        text[Text.size()] = '\0';
        return text;
    }

    void Clear() {
        // A huge program should not pin its memory for the rest of the session.
        if (blocks_.size() > KeptBlocks) blocks_.resize(KeptBlocks);
        next_ = 0;
        used_ = BlockSize;
        largeTexts_.clear();
    }

private:
    static constexpr size_t BlockSize = size_t(256) << 10;
    static constexpr size_t KeptBlocks = 256;
    struct Block {
        alignas(16) unsigned char Bytes[BlockSize];
    };

    std::vector<std::unique_ptr<Block>> blocks_;
    Block* current_ = nullptr;
    size_t next_ = 0;
    size_t used_ = BlockSize;
    std::vector<std::string> largeTexts_;
};
