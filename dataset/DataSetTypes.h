// Vocabulary shared by the data-set framework and the data sets built on it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class TDataSet;
class TField;

enum TDataSetState : uint8_t {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsSetKey,
  dsCalcFields,
  dsFilter,
  dsNewValue
};

// How a data set asks its descendant for a record, and what it gets back.
enum TDbfFetchMode : uint8_t { fetchCurrent, fetchNext, fetchPrior };
enum TDbfFetchResult : uint8_t { fetchOK, fetchBOF, fetchEOF, fetchError };

// What a row buffer holds: a fetched record, a position before the first or
// after the last record (the latter also marks an appended record), or a
// record being inserted.
enum TDbfBufferFlag : uint8_t { bufCurrent, bufBOF, bufEOF, bufInserted };

enum TFieldKind : uint8_t { fkData, fkCalculated, fkLookup };

enum TLocateOption : uint8_t { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = uint8_t;

enum TFilterOption : uint8_t { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = uint8_t;

// Notifications a data set sends to whoever watches it.
enum TDataEvent : uint8_t { deFieldChange, deRecordChange, deDataSetChange, deUpdateState };

using TRecordBuffer = char *;
using TBookmark = std::vector<char>;

using TDataSetNotifyEvent = std::function<void(TDataSet *DataSet)>;
using TFilterRecordEvent = std::function<void(TDataSet *DataSet, bool &Accept)>;
using TDataEventListener = std::function<void(TDataEvent Event, TField *Field)>;
