// The version name that follows the running one.
#pragma once

#include <string>

// Every dot-separated part but the last is kept as it is; the last is read as a decimal number
// (leading blanks skipped, reading stops at the first character that cannot continue it) and
// increased by one: "1.4.9" gives "1.4.10", "7" gives "8", "2.0rc" gives "2.1".
// When the last part does not start with a number ("1.4.beta", "1.4."), there is no next version
// to name: the result is `version` itself (logged). "" gives "".
std::string nextAppVersion(const std::string& version);
