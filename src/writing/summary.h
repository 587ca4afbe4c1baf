#pragma once

#include "korm/exchange/representation.h"

namespace kriges {

// The importer's summary, made when it has none yet; null when the framework has none to give.
inline KORMDefaultImporterSummary* summary_of(KORMImportRepresentation& importer) {
  KORMDefaultImporterSummary* summary = nullptr;
  importer.GetSummary(summary);
  if (!summary && importer.InitializeKORMImporterSummary().IsSuccess()) importer.GetSummary(summary);
  return summary;
}

}  // namespace kriges
