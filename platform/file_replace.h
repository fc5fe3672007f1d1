#pragma once
// Writing a file whole or not at all.

#include <string>
#include <string_view>

// Writes `bytes` into the file `path` through a temporary file in the same folder, which takes the
// file's place (by rename) only when every byte is written and on the disk. Any failure removes the
// temporary file and leaves a file that stood at `path` as it was. An existing file keeps its
// permissions; a symbolic link stays and the file it leads to is replaced. A file the user may not
// write, a folder or a device is not replaced.
// Returns an empty text when the file is written, else the reason in Russian.
std::string ReplaceFileWhole(const std::string &path, std::string_view bytes);
