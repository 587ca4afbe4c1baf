#include "document/document_tag.h"

#include <new>

#include "core/option_doc.h"
#include "document/seams.h"
#include "file/header_info.h"
#include "korm/base/option_names.h"
#include "korm/exchange/file_header.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/assemblies/seams.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/group.h"

namespace rep_type = korm::rep_type;

kriges::DefinitionMap& kriges::shared_definitions() { return IGES_DocumentTag::assemMap; }

kriges::DefinitionMap& kriges::root_definitions() { return IGES_DocumentTag::aMap; }

IGES_DocumentTag::IGES_DocumentTag() = default;

IGES_DocumentTag::IGES_DocumentTag(bool reader, bool writer) : isReader(reader), isWriter(writer) {}

// The definitions are let go of and not unhooked, because another document may list them too.
IGES_DocumentTag::~IGES_DocumentTag() {
  aMap.clear();
  assemMap.clear();
  // The documents of a source's parts come and go while an assembly is written, which still needs this map.
  if (isWriter) instMap.clear();
}

KORIResult IGES_DocumentTag::GetType(KORMString& type) const {
  type = "IGES";
  return KORIResult::Ok;
}

KORIResult IGES_DocumentTag::GetSupportedExportRepTypes(KORMRepTypes& types) {
  KORIResult result;
  for (const KORMRepType& type : {rep_type::brep, rep_type::assembly, rep_type::document_feature, rep_type::header})
    result &= types.Add(type);
  return result;
}

KORIResult IGES_DocumentTag::GetSupportedImportRepTypes(const KORMRepTypes& offered, KORMRepTypes& types) {
  KORIResult result = KORIResult::Failure;
  for (const KORMRepType& type : {rep_type::brep, rep_type::document_feature, rep_type::assembly, rep_type::header})
    if (offered.DoesContain(type)) result = types.Add(type);
  return result;
}

KORIResult IGES_DocumentTag::GetPreferredExportRepTypes(KORMRepTypes& types) {
  KORIResult result;
  KORMString document_type;
  if (KORMFileHeader* header = nullptr; GetFileHeader(header).IsSuccess() && header)
    result = header->GetString("Document Type", document_type);

  bool wants_bodies = true;
  bool wants_assembly = true;
  if (document_type == "Assembly") {
    wants_bodies = false;
  } else if (document_type == "Part") {
    KORMOption* groups_as_assemblies = nullptr;
    GetUserOption(KORMOptionName::TranslateGroupAsAssemblies, groups_as_assemblies);
    wants_assembly = KORMOptionUtils::GetBoolValue(groups_as_assemblies);
  } else if (document_type != "Part+Assembly" && solids.empty() != assemblies.empty()) {
    wants_bodies = !solids.empty();
    wants_assembly = !assemblies.empty();
  }
  if (wants_bodies) types.Add(rep_type::brep);
  if (wants_assembly) types.Add(rep_type::assembly);
  return result;
}

KORIResult IGES_DocumentTag::GetTarvexExportRep(const KORMRepType& type,
                                                KORMExportRepresentationHandle& representation) {
  representation.reset();
  if (type == rep_type::brep)
    representation = kriges::make_brep_exporter(*this);
  else if (type == rep_type::assembly)
    representation = kriges::make_assembly_exporter(*this);
  else if (type == rep_type::document_feature)
    representation = kriges::make_feature_exporter(*this);
  else if (type == rep_type::header)
    return KORMRepresentation::LoadRepresentation("KORMDefaultHeaderExporter", "KORMCreateDefaultHeaderExporter", this,
                                                  representation);
  return representation ? KORIResult::Ok : KORIResult::NotSupported;
}

KORIResult IGES_DocumentTag::GetTarvexImportRep(const KORMRepType& type,
                                                KORMImportRepresentationHandle& representation) {
  representation.reset();
  if (type == rep_type::brep)
    representation = kriges::make_brep_importer(*this);
  else if (type == rep_type::assembly)
    representation = kriges::make_assembly_importer(*this);
  else if (type == rep_type::document_feature)
    representation = kriges::make_feature_importer(*this);
  return representation ? KORIResult::Ok : KORIResult::NotSupported;
}

KORIResult IGES_DocumentTag::SetInternalOption(const KORMString& name, const KORMValue& value) {
  if (name == "AddTopNodeForFreeParts" && IGES_OptionDoc::AddTopNodeForFreeParts)
    IGES_OptionDoc::AddTopNodeForFreeParts->SetValue(value);
  return KORIResult::Ok;
}

bool IGES_DocumentTag::AddBody(void* body_tag) { return appendSolid(static_cast<IGES_BodyTag*>(body_tag)); }

bool IGES_DocumentTag::AddAssembly(void* assembly_definition) {
  return appendAssembly(static_cast<IGES_AssemblyDefinition*>(assembly_definition));
}

void IGES_DocumentTag::reserveSolids(int more) { solids.reserve(solids.size() + more); }

bool IGES_DocumentTag::appendSolid(const IGES_BodyTagHandle& body) {
  if (!body || body->isEmpty()) return false;
  solids.add(body);
  return true;
}

bool IGES_DocumentTag::appendAssembly(const IGES_AssemblyDefinitionHandle& definition) {
  if (definition) assemblies.add(definition);
  return definition.IsValid();
}

bool IGES_DocumentTag::AppendGroup(const KORMIGESGroupHandle& group) {
  if (group) groups.add(group);
  return group.IsValid();
}

void IGES_DocumentTag::AddGroup(const KORMIGESGroupHandle& group) { groups.add(group); }

IGES_BodyTag* IGES_DocumentTag::GetSolidAt(int index) const {
  return solids.hasIndex(index) ? solids[index].get() : nullptr;
}

bool IGES_DocumentTag::IsEntityAlreadyAdded(const iges_entityHandle& entity, IGES_BodyTagHandle& body) const {
  for (const IGES_BodyTagHandle& candidate : solids)
    if (candidate->getIGESEntity() == entity) {
      body = candidate;
      return true;
    }
  return false;
}

IGES_BodyTagHandle IGES_DocumentTag::createSolid() const { return make_handle<IGES_BodyTag>(); }

// A body comes from its class's slabs, which have no form that answers null.
IGES_BodyTag* IGES_DocumentTag::createCocoon() const {
  try {
    return new IGES_BodyTag;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
