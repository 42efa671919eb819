// libFuzzer entry of the conversion's text side: any bytes as the typed
// input, read as a number and, when readable, formatted in all four result
// forms under settings drawn from the input. The faults of the arithmetic
// are the system's exceptions; anything else is a finding.
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/FormatSettings.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size < 2)
    return 0;
  TFormatSettings Settings;
  Settings.DecimalSeparator = static_cast<char>(Data[0]);
  Settings.ThousandSeparator = static_cast<char>(Data[1]);
  const std::string Text(reinterpret_cast<const char *>(Data + 2), Size - 2);
  try {
    Extended Value = 0;
    if (!ReadInputNumber(Text, Value))
      return 0;
    const std::string Rounded = FormatRounded(Value, Settings);
    const std::string Scientific = FormatScientific(Value, Settings);
    FormatNormal(Value, Settings);
    RoundedGivesWay(Value, Rounded, Scientific, Settings);
    FormatFraction(Value, Settings);
  } catch (const Exception &) {
  }
  return 0;
}
