// The lowest table index of each name, so that lookups by name do not scan the tables.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

/// An open-addressing table over the names of a table of entries (variables or functions):
/// a lookup is a hash, a probe or two and one comparison, with no allocation. A slot holds a
/// hash and an index, not the name, which the entry holds already: a program of a million
/// names pays 8 bytes a slot.
///
/// The hash is SipHash-1-3 under a key drawn at random for every index, so that names cannot
/// be chosen to collide: without the key, a document cannot know which names share slots.
template <class Entry> class NameIndex {
public:
    using TKey = std::array<uint64_t, 2>;

    explicit NameIndex(const std::vector<Entry>& Table, TKey Key = RandomKey())
        : table_(Table), key_(Key) {}

    /// Records Index, whose entry is in the table already, unless a lower index holds its name.
    void Add(std::string_view Name, int32_t Index) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        const uint32_t hash = SlotHash(Name);
        Slot& slot = slots_[Probe(Name, hash)];
        if (slot.Index >= 0) return;
        slot = {hash, Index};
        ++count_;
    }
    int32_t Find(std::string_view Name) const {
        return count_ == 0 ? -1 : slots_[Probe(Name, SlotHash(Name))].Index;
    }
    void Clear() {
        // A huge program should not pin its slots for the rest of the session.
        if (slots_.size() > KeptSlots) slots_ = std::vector<Slot>();
        std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
    }

    /// How many slots a lookup of Name looks at: what collisions cost.
    size_t SlotsLookedAt(std::string_view Name) const {
        if (count_ == 0) return 0;
        const size_t mask = slots_.size() - 1;
        const uint32_t hash = SlotHash(Name);
        return ((Probe(Name, hash) - hash) & mask) + 1;
    }

    /// SipHash-1-3 of Text under Key.
    static uint64_t Hash(std::string_view Text, const TKey& Key) {
        uint64_t v[4] = {Key[0] ^ 0x736f6d6570736575ull, Key[1] ^ 0x646f72616e646f6dull,
                         Key[0] ^ 0x6c7967656e657261ull, Key[1] ^ 0x7465646279746573ull};
        const size_t whole = Text.size() / 8 * 8;
        for (size_t i = 0; i < whole; i += 8) {
            uint64_t word;
            std::memcpy(&word, Text.data() + i, 8);
            Compress(v, word);
        }
        uint64_t last = uint64_t(Text.size()) << 56;
        for (size_t i = whole; i < Text.size(); ++i)
            last |= uint64_t(static_cast<unsigned char>(Text[i])) << (8 * (i - whole));
        Compress(v, last);
        v[2] ^= 0xff;
        for (int round = 0; round < 3; ++round) SipRound(v);
        return v[0] ^ v[1] ^ v[2] ^ v[3];
    }

private:
    struct Slot {
        uint32_t Hash = 0;
        int32_t Index = -1; // negative in an empty slot
    };
    static constexpr size_t KeptSlots = 4096;

    static TKey RandomKey() {
        std::random_device device;
        const auto half = [&] { return uint64_t(device()) << 32 | device(); };
        return {half(), half()};
    }

    static void SipRound(uint64_t (&v)[4]) {
        v[0] += v[1];
        v[1] = std::rotl(v[1], 13) ^ v[0];
        v[0] = std::rotl(v[0], 32);
        v[2] += v[3];
        v[3] = std::rotl(v[3], 16) ^ v[2];
        v[0] += v[3];
        v[3] = std::rotl(v[3], 21) ^ v[0];
        v[2] += v[1];
        v[1] = std::rotl(v[1], 17) ^ v[2];
        v[2] = std::rotl(v[2], 32);
    }

    static void Compress(uint64_t (&v)[4], uint64_t Word) {
        v[3] ^= Word;
        SipRound(v);
        v[0] ^= Word;
    }

    uint32_t SlotHash(std::string_view Name) const { return uint32_t(Hash(Name, key_)); }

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
    TKey key_;
    std::vector<Slot> slots_;
    size_t count_ = 0;
};
