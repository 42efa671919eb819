// libFuzzer entry of the conversion as the window runs it: any bytes as the
// typed input, converted between a pair of units and made into all four
// result texts under settings drawn from the input. The faults of the
// arithmetic are the system's exceptions; anything else is a finding.
#include "app/conversion/Conversion.h"
#include "rtl/Exceptions.h"

#include <cstdint>
#include <string>

namespace {

struct TFactors {
  Extended MultLeft, AddLeft, MultRight, AddRight;
};

// Units as the table holds them, and the factors that fault: a zero target
// (division by zero), extremes that overflow or vanish, an offset scale.
constexpr TFactors Pairs[] = {
    {1, 0, 1, 0},        {1000, 0, 0.3048L, 0}, {1, 273.15L, 0.5555555555555556L, 255.3722222222222L},
    {1, 0, 0, 0},        {1e4000L, 0, 1e-4000L, 0}, {1e-4900L, 0, 1e4900L, 0},
    {-2.5L, -1e30L, 7, 3}, {0, 0, 0, 0},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size < 2)
    return 0;
  TConversionInput In;
  In.Settings.DecimalSeparator = static_cast<char>(Data[0]);
  In.Settings.ThousandSeparator = static_cast<char>(Data[1]);
  In.Text.assign(reinterpret_cast<const char *>(Data + 2), Size - 2);
  // The pair and the format from the length, so that every input of the
  // corpus stays what it was: settings, then the typed text.
  const TFactors &Pair = Pairs[Size % (sizeof Pairs / sizeof Pairs[0])];
  In.MultLeft = Pair.MultLeft;
  In.AddLeft = Pair.AddLeft;
  In.MultRight = Pair.MultRight;
  In.AddRight = Pair.AddRight;
  In.RoundedChosen = (Size / 8) % 2 == 1;
  TConversionState State;
  try {
    RecalculateConversion(State, In).RaiseFault();
  } catch (const Exception &) {
  }
  return 0;
}
