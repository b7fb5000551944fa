// The lowest table index of each name, so that lookups by name do not scan the tables.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

/// An open-addressing table over the names of a table of entries (variables or functions):
/// a lookup is a hash, a probe or two and one comparison, with no allocation. A slot holds a
/// hash and an index, not the name, which the entry holds already: a program of a million
/// names pays 8 bytes a slot.
template <class Entry> class NameIndex {
public:
    explicit NameIndex(const std::vector<Entry>& Table) : table_(Table) {}

    /// Records Index, whose entry is in the table already, unless a lower index holds its name.
    void Add(std::string_view Name, int32_t Index) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        const uint32_t hash = Hash(Name);
        Slot& slot = slots_[Probe(Name, hash)];
        if (slot.Index >= 0) return;
        slot = {hash, Index};
        ++count_;
    }
    int32_t Find(std::string_view Name) const {
        return count_ == 0 ? -1 : slots_[Probe(Name, Hash(Name))].Index;
    }
    void Clear() {
        // A huge program should not pin its slots for the rest of the session.
        if (slots_.size() > KeptSlots) slots_ = std::vector<Slot>();
        std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
    }

private:
    struct Slot {
        uint32_t Hash = 0;
        int32_t Index = -1; // negative in an empty slot
    };
    static constexpr size_t KeptSlots = 4096;

    // FNV-1a, with the high half folded in: the low bits that pick a slot otherwise depend on
    // the low bits of the characters alone.
    static uint32_t Hash(std::string_view s) {
        uint64_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return uint32_t(h ^ (h >> 32));
    }

    // The slot of Name, or the empty slot where it would go; the table is never more than half
    // full, so an empty slot ends every search.
    size_t Probe(std::string_view Name, uint32_t hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.Index < 0 || (slot.Hash == hash && table_[size_t(slot.Index)].Name == Name))
                return i;
        }
    }

    void Grow() {
        std::vector<Slot> old(std::max<size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.Index >= 0) slots_[Probe(table_[size_t(slot.Index)].Name, slot.Hash)] = slot;
    }

    const std::vector<Entry>& table_;
    std::vector<Slot> slots_;
    size_t count_ = 0;
};
