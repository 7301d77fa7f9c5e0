#pragma once
// The window's title as the desktop may be given it: X and the window
// managers take UTF-8 only (libX11 even loses memory over a title that is
// not), and a control character in a title is read by nobody.
#include <string>
#include <string_view>

namespace kelvane {

// `text` as valid UTF-8: each byte that does not start or continue a valid
// sequence becomes U+FFFD, each control character (C0, DEL, C1) its escape
// \xNN; everything else as it was.
std::string windowTitle(std::string_view text);

}  // namespace kelvane
