// Failing table cases print their names instead of their bytes. A test file brings PrintTo into
// the namespace of its case types with `using case_names::PrintTo;`.
#pragma once

#include "graph_view.h"

#include <ostream>

namespace case_names {
template <class Case>
requires requires(const Case& c) {
    *static_cast<std::ostream*>(nullptr) << c.Name;
}
void PrintTo(const Case& Value, std::ostream* Stream) {
    *Stream << Value.Name;
}
} // namespace case_names

inline void PrintTo(const TView& View, std::ostream* Stream) {
    *Stream << "origin (" << double(View.OriginX) << ", " << double(View.OriginY) << "), scale ("
            << double(View.ScaleX) << ", " << double(View.ScaleY) << "), angle "
            << double(View.Angle);
}
