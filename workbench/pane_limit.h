// The largest graph pane, for every door that sets its size.
#pragma once

/// The largest graph pane, in pixels each way: a picture of 8192 x 8192 takes 256 MB.
constexpr int MaxPaneSide = 8192;
