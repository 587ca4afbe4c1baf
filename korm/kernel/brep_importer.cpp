/*
 * Settles what imported content becomes from named options, each looked up again at every query
 * and backed by a default, except that points always pass. Observables are found by kind and added
 * where that is allowed.
 */
#include "korm/kernel/brep_importer.h"

#include "korm/base/options.h"

namespace {

bool mode_option(std::string_view name, bool unset) {
  const KORMOption* option = KORMInternalOptionManager::GetOption(name);
  return option ? KORMOptionUtils::GetBoolValue(option) : unset;
}

}  // namespace

Gk_ImportContext::Gk_ImportContext(KORMDocument* target, KORMDocument* source) : target_(target), source_(source) {}

bool Gk_ImportMachine::filterForTplgy(Format, Format) { return mode_option("/KRIges/Import/Mode/Solid/Tplgy", false); }

bool Gk_ImportMachine::adapterForTplgyToTrim(Format, Format) {
  return mode_option("/KRIges/Import/Mode/Solid/Tplgy.false/Trim", true);
}

bool Gk_ImportMachine::adapterForTplgyToWire(Format, Format) {
  return mode_option("/KRIges/Import/Mode/Solid/Tplgy.false/Wire", false);
}

bool Gk_ImportMachine::filterForWire(Format, Format) { return mode_option("/KRIges/Import/Mode/Solid/Wire", true); }

bool Gk_ImportMachine::filterForPoint(Format, Format) { return true; }

Gk_ObsWraper Gk_ImportMachine::fetchCallbackForEntity(std::string_view kind, Format, Format, bool create) {
  const Gk_ObsWraper known = Gk_ObservableDoc::fetchObservable("Import", kind);
  // With `create` false, "SolidBody" is added when it is not yet known, while "Edge" comes back
  // with an empty name, which marks it as not found.
  if (!known.name().empty() || !(create || kind.ends_with("Body"))) return known;
  return Gk_ObservableDoc::addObservable("/Import/" + std::string(kind), Gk_Observer::Type::Attributes);
}
