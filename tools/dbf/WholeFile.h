// Files written whole, so that no reader ever finds part of one, and none
// that appeared meanwhile is overwritten. Failures raise EToolError naming
// the file and the system's reason.
#pragma once

#include <string>
#include <sys/types.h>

// A file that does not exist yet, created exclusively: "FILE: the file
// exists; --force replaces it" when it appeared meanwhile. A file that could
// not be written whole is removed again.
void WriteNewFile(const std::string &File, const std::string &Bytes);

// Replaces File (or creates it) with Bytes and the permissions of Mode: the
// bytes are written beside it and renamed over it, so that a failed write
// leaves the old file as it was.
void ReplaceFile(const std::string &File, const std::string &Bytes, mode_t Mode);
