// The lowest table index of each name, so that lookups by name do not scan the tables.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// An open-addressing table: names are short and looked up once per identifier of the program,
/// so a lookup is a hash, a probe or two and one comparison, with no allocation.
class NameIndex {
public:
    /// Records Index for Name unless a lower index holds that name already.
    void Add(std::string_view Name, int32_t Index) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        const uint64_t hash = Hash(Name);
        Slot& slot = slots_[Probe(Name, hash)];
        if (slot.Index >= 0) return;
        slot.Hash = hash;
        slot.Index = Index;
        slot.Name = Name;
        ++count_;
    }
    int32_t Find(std::string_view Name) const {
        return count_ == 0 ? -1 : slots_[Probe(Name, Hash(Name))].Index;
    }
    void Clear() {
        // The slots keep their names' storage for the next compilation, unless a huge program
        // made them many.
        if (slots_.size() > KeptSlots) slots_.clear();
        for (Slot& slot : slots_) slot.Index = -1;
        count_ = 0;
    }

private:
    struct Slot {
        uint64_t Hash = 0;
        int32_t Index = -1; // negative in an empty slot
        std::string Name;
    };
    static constexpr size_t KeptSlots = 4096;

    // FNV-1a, with the high half folded in: the low bits that pick a slot otherwise depend on
    // the low bits of the characters alone.
    static uint64_t Hash(std::string_view s) {
        uint64_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h ^ (h >> 32);
    }

    // The slot of Name, or the empty slot where it would go; the table is never more than half
    // full, so an empty slot ends every search.
    size_t Probe(std::string_view Name, uint64_t hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.Index < 0 || (slot.Hash == hash && slot.Name == Name)) return i;
        }
    }

    void Grow() {
        std::vector<Slot> old(std::max<size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        for (Slot& slot : old)
            if (slot.Index >= 0) slots_[Probe(slot.Name, slot.Hash)] = std::move(slot);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};
