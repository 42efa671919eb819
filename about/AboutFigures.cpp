#include "about/AboutFigures.h"

#include <string>

std::string FormatKilobytes(uint64_t Bytes, char ThousandSeparator) {
  // Bytes / 1024 with the half rounded up, without overflowing near 2^64.
  const uint64_t Kilobytes = Bytes / 1024 + (Bytes % 1024 >= 512 ? 1 : 0);
  std::string Digits = Kilobytes == 0 ? std::string() : std::to_string(Kilobytes);
  std::string Grouped;
  for (size_t I = 0; I < Digits.size(); ++I) {
    if (I > 0 && (Digits.size() - I) % 3 == 0)
      Grouped += ThousandSeparator;
    Grouped += Digits[I];
  }
  return Grouped + " KB";
}

std::string FormatMemoryLoad(int Percent) { return std::to_string(Percent) + " %"; }
