// The engine's number: the 80-bit extended precision of the x87 unit, which every value, plot
// coordinate and view of the graph shares.
#pragma once

using Extended = long double;
