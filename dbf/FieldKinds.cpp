#include "dbf/FieldKinds.h"

TFieldType FieldKindOf(char Letter, uint8_t Length, uint8_t Decimals) {
  const TFieldKindRow *Kind = FindFieldKind(Letter);
  if (!Kind)
    return ftString;
  if (Kind->IntegerWidth != 0 && Decimals == 0 && Length <= Kind->IntegerWidth)
    return ftInteger;
  return Kind->Type;
}
