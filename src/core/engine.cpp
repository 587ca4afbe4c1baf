/*
 * Counts starts against stops: each start puts the options and the read stop back to their initial
 * state, and the stop that ends the count deletes the owned log stream.
 */
#include "core/engine.h"

#include <memory>
#include <utility>

#include "core/doc_traits.h"
#include "core/option_doc.h"
#include "core/read_stop.h"

IGES_System::IGES_System() : Gk_Engine({.name = "KRIges", .extension = "igs"}) {}

void IGES_System::startEngine() {
  ++startCount;
  IGES_OptionDoc::initialize();
  kriges::clear_read_stop();
}

void IGES_System::stopEngine() {
  IGES_OptionDoc::deleteStartSectionStr();
  if (--startCount > 0 || !ownedStream) return;
  const std::unique_ptr<KORMOutputStream> stream(std::exchange(ownedStream, nullptr));
  // The sink is given null before `stream` goes out of scope, so it does not keep a deleted
  // stream.
  sink.installOutputStream(nullptr);
}

const char* IGES_DocTraits::componentName() { return IGES_System::Instance.shortName(); }
