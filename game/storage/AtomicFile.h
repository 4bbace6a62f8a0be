#pragma once
// Whole-file replacement that a crash or a full disk cannot tear: the content goes to a
// temporary file beside the target (same folder, so the rename stays on one file system), is
// flushed to the device, and is renamed over the target. A reader sees the old file or the
// new one, never a part of either.
#include <string>
#include <string_view>

namespace game::storage {

// True on success. On failure the target is untouched, the temporary file is removed, and
// `cause` says which step failed and why ("write: No space left on device").
bool ReplaceFile(const std::string& path, std::string_view content, std::string& cause);

// The temporary file ReplaceFile uses for `path`. A crash can leave it behind; the next save
// to the same path reuses and removes it.
std::string TemporaryPathFor(const std::string& path);

}  // namespace game::storage
