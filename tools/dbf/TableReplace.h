// Replacing an existing table file (dbf create --force) as a writer of it:
// under its writers' lock, so that a write that began on the old file ends
// first, and one that waits for the lock then finds the file replaced and
// fails instead of writing records into a file that is gone.
#pragma once

#include <string>
#include <sys/types.h>

// Replaces File, a regular file, with Bytes and the permissions of Mode
// (see ReplaceFile). Raises EToolError naming File and the system's reason
// when the lock cannot be had or the file cannot be replaced.
void ReplaceTableFile(const std::string &File, const std::string &Bytes, mode_t Mode);
