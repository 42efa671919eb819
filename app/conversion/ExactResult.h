// The conversion's result worked out exactly from the typed digits and the
// factors' digits, then rounded once to the extended real.
#pragma once

#include "app/conversion/Conversion.h"
#include "rtl/DecimalText.h"

// ((MultLeft × Value) + AddLeft − AddRight) ÷ MultRight with the rule of
// RecalculateConversion for results below the rounding error of their
// terms; raises EZeroDivide, EInvalidOp or EOverflow as it does.
Extended ExactConversionResult(const TDecimal &Value, const TConversionInput &Input);
