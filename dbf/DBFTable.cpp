#include "dbf/DBFTable.h"

#include "dbf/CellCodecs.h"

TDBFTable::TDBFTable(TObject *) { ClearRecordRange(); }

TDBFTable::~TDBFTable() {
  try {
    Close();
  } catch (...) {
    // A destructor must not throw; the file is released below regardless.
  }
  CloseTableFile();
}

void TDBFTable::SetReadOnly(bool Value) {
  CheckInactive();
  FReadOnly = Value;
}

void TDBFTable::OpenTable() {
  FRecNo = 0;
  SetBookmarkSize(4);
  OpenTableFile();
  FCursorOpen = true;
  BuildFieldDefs();
  CreateAndBindFields();
}

void TDBFTable::CloseTable() {
  UnbindFields();
  CloseTableFile();
  FRecNo = 0;
  FCursorOpen = false;
}

void TDBFTable::BuildFieldDefs() {
  const bool OpenedHere = !FCursorOpen;
  if (OpenedHere)
    OpenTableFile();
  FieldDefs().Clear();
  for (int32_t i = 0; i < FFieldCount; ++i) {
    const TDbfFieldDesc &Desc = FFieldDescs[static_cast<size_t>(i)];
    TFieldType Kind = FieldKindOf(Desc.Type(), Desc.Length(), Desc.Decimals());
    FieldDefs().Add(std::string(Desc.NameBytes(), Desc.NameLength()), Kind,
                    Kind == ftString ? Desc.Length() : 0, false, i + 1);
  }
  if (OpenedHere)
    CloseTableFile();
}
