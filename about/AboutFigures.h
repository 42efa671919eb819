// The figures of the About window as text: the physical memory in the
// pattern "#,###\" KB\"" and the memory load in "%d %%".
#pragma once

#include <cstdint>
#include <string>

// Bytes ÷ 1024, rounded to a whole number (a half rounds up), in groups of
// three digits joined by ThousandSeparator, then " KB". The pattern's digits
// are all optional, so nothing stands before " KB" for zero.
std::string FormatKilobytes(uint64_t Bytes, char ThousandSeparator);

// "45 %".
std::string FormatMemoryLoad(int Percent);
