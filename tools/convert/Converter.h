// One conversion request answered: its units found and resolved to a
// category, the value converted by the window's own conversion from the
// units' records, and the answer's text in the chosen style. The same
// object answers every line of a batch; the factors of a unit are read from
// the table once.
#pragma once

#include "app/conversion/Conversion.h"
#include "dbf/DBFTable.h"
#include "tools/convert/CommandLine.h"
#include "tools/convert/ConversionStep.h"
#include "tools/convert/RequestText.h"
#include "tools/convert/UnitCatalog.h"

#include <optional>
#include <string>
#include <unordered_map>

struct TConverterOptions {
  bool Czech = false;
  bool Old = false;
  std::optional<int> Category;
  TOutputStyle Style = TOutputStyle::Plain;
  TResultForm Form = TResultForm::Normal;
};

class TConverter {
public:
  TConverter(TDBFTable &Table, const TUnitCatalog &Catalog, const TConverterOptions &Options);

  // The answer's text; Note receives a remark for standard error (the
  // category chosen among several), or stays empty. Raises EConvertFailure.
  std::string Answer(const TRequest &Request, std::string &Note);

private:
  TConversionInput InputOf(int From, int To, const std::string &Value);
  const TUnitFactors &FactorsOf(int Unit);

  TDBFTable &FTable;
  const TUnitCatalog &FCatalog;
  TConverterOptions FOptions;
  TFormatSettings FSettings;
  std::unordered_map<int, TUnitFactors> FFactors; // by the catalogue's unit, those read so far
};
