// The one test for a name that must stay inside the folder it is taken relative to: content
// assets (relative to the content root) and the app's data files (relative to the data directory).
#pragma once
#include <string_view>

namespace zen {

// Refuses what could name something outside the folder, or different files on different
// systems: empty, a NUL (cuts the name the system sees short), a backslash (climbs out on
// Windows, is part of a name elsewhere; our names use '/'), absolute or with a root, a ".." part.
// Dot files ("a/.hidden") and "./a" stay inside and are accepted; length is the file system's
// business (a name too long fails to open).
bool isSafeRelativePath(std::string_view path);

// isSafeRelativePath, and it names a file: its last part is not "." and it does not end in '/'.
bool isSafeRelativeFileName(std::string_view path);

}  // namespace zen
