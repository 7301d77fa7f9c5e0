#pragma once
// The outputs of a sweep run in parts, joined into the one output a single
// run of the whole deck would have written.
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

// The engine outputs of the parts, in frequency order, joined: the first
// part's head (its card echoes and segmentation), with its FR card's echo
// counting `frequencies`, the whole sweep's; each part's frequency blocks in
// order; the last part's ending (the EN card's echo and the run time).
// Nothing when an output is not of that shape.
std::optional<std::string> joinPartOutputs(const std::vector<std::string>& outputs, long frequencies);

}  // namespace kelvane
