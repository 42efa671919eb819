// A benchmark's table file in a temporary file: the bytes go through a
// buffered FILE, the end mark follows them, and the file is flushed to the
// disk and read once, so that no measurement pays for its write-back or its
// first read.
#pragma once

#include "dbf/FileFormat.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

// Writes the header and the records with Write(FILE *), then the end mark;
// answers the file's path. Stem names the file ("kolvena-walk").
template <typename F> std::string WriteTemporaryTable(const std::string &Stem, F Write) {
  std::string Path = (std::filesystem::temp_directory_path() / (Stem + "-XXXXXX.dbf")).string();
  const int Fd = ::mkstemps(Path.data(), 4);
  if (Fd < 0)
    throw std::runtime_error("cannot create a temporary table");
  FILE *Out = ::fdopen(Fd, "wb");
  std::setvbuf(Out, nullptr, _IOFBF, 1 << 20);
  Write(Out);
  std::fputc(DbfFormat::EndOfFileMark, Out);
  if (std::fflush(Out) != 0 || ::fdatasync(Fd) != 0 || std::fclose(Out) != 0)
    throw std::runtime_error("cannot write the temporary table");
  const int In = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<char> Block(1 << 20);
  while (In >= 0 && ::read(In, Block.data(), Block.size()) > 0) {
  }
  if (In >= 0)
    ::close(In);
  return Path;
}
