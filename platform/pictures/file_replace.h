#pragma once
// Writing a file whole or not at all.

#include <ctime>
#include <string>
#include <string_view>

// Writes `bytes` into the file `path` through a temporary file in the same folder, which takes the
// file's place (by rename) only when every byte is written and on the disk. Any failure removes the
// temporary file and leaves a file that stood at `path` as it was. An existing file keeps its
// permissions; a symbolic link stays and the file it leads to is replaced. A file the user may not
// write, a folder or a device is not replaced.
// Returns an empty text when the file is written, else the reason in Russian.
// The temporary file is named ".mirvane-unfinished-save-" with eight hex digits and ".tmp", and is
// locked (flock) while the save writes it. Before it is made, the folder's stale temporary files
// of earlier saves are removed (RemoveStaleTemporaryFiles).
std::string ReplaceFileWhole(const std::string &path, std::string_view bytes);

// A temporary file left by a save cut short (a crash, a power cut) counts as stale when no save
// has written it for this long and none holds it locked.
constexpr std::time_t StaleTemporaryFileSeconds = 60 * 60;

// Removes from `folder` the temporary files of earlier saves that are stale: regular files of this
// user named exactly as ReplaceFileWhole names them, not locked, not written for an hour. Nothing
// else is touched; errors are ignored (a folder that cannot be read keeps its leftovers).
void RemoveStaleTemporaryFiles(const std::string &folder);
