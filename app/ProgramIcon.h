// The program's icon, drawn from packaging/kolvena.svg at each size of the
// hicolor theme and built into the program (ProgramIconImages.cpp is made at
// build time), so that its windows carry it wherever it is started from.
#pragma once

#include <string_view>
#include <vector>

// PNG images, from the smallest to the largest.
std::vector<std::string_view> ProgramIconImages();
