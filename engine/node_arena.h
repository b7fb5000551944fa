// Nodes and string texts of one compilation, allocated in blocks and released in one go, so that
// a deep tree is never destroyed node by node. Blocks are kept for the next compilation.
#pragma once

#include "compiling.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class NodeArena {
public:
    /// A node whose fields the caller sets, every one of them.
    TNode* NewNode() {
        if (used_ == BlockSize) {
            if (next_ == blocks_.size()) blocks_.push_back(std::make_unique<TNode[]>(BlockSize));
            current_ = blocks_[next_++].get();
            used_ = 0;
        }
        return &current_[used_++];
    }

    const char* StoreText(std::string_view Text) { return texts_.emplace_back(Text).c_str(); }

    void Clear() {
        // A huge program should not pin its memory for the rest of the session.
        if (blocks_.size() > KeptBlocks) blocks_.resize(KeptBlocks);
        next_ = 0;
        used_ = BlockSize;
        texts_.clear();
    }

private:
    static constexpr size_t BlockSize = 4096;
    static constexpr size_t KeptBlocks = 1024;

    std::vector<std::unique_ptr<TNode[]>> blocks_;
    TNode* current_ = nullptr;
    size_t next_ = 0;
    size_t used_ = BlockSize;
    std::deque<std::string> texts_;
};
