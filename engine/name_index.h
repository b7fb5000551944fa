// The lowest table index of each name, so that lookups by name do not scan the tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class NameIndex {
public:
    /// Records Index for Name unless a lower index holds that name already.
    void Add(std::string_view Name, int32_t Index) { map_.try_emplace(std::string(Name), Index); }
    int32_t Find(std::string_view Name) const {
        auto it = map_.find(Name);
        return it == map_.end() ? -1 : it->second;
    }
    void Clear() { map_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        // FNV-1a: names are short, and a general-purpose hash costs more than the rest of the
        // lookup.
        size_t operator()(std::string_view s) const {
            size_t h = 14695981039346656037ull;
            for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            return h;
        }
    };
    std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> map_;
};
