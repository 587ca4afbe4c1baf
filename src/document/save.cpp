// The end of the write road: the content is brought into the written unit, collected and handed to the writer.

#include "api/api_iges.h"
#include "core/iges_def.h"
#include "core/option_doc.h"
#include "document/document_tag.h"
#include "entities/structure/iges_associate_402.h"
#include "file/stream_buffer.h"
#include "korm/exchange/converter.h"
#include "korm/exchange/events.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/group.h"

namespace {

using Entities = KORMDynamicArray<iges_entityHandle>;

// The entities that the writer starts from, in the order of the file.
class WriteList {
 public:
  template <class Roots>
  void add_roots(const Roots& roots) {
    for (const iges_entityHandle& root : roots) {
      if (!root) continue;
      root->set_root(1);
      add(root);
    }
  }

  // Comes after the bodies, whose entities it makes logically dependent.
  void add_group(const KORMIGESGroup& group) { add(makeGroupAssociativity(group)); }

  const Entities& entities() const { return entities_; }

 private:
  void add(const iges_entityHandle& entity) {
    entity->set_iges_status(IGES_INDEPENDENT);
    entities_.add(entity);
  }

  // Not valid, and so never written, while it has no member.
  iges_associate_402Handle makeGroupAssociativity(const KORMIGESGroup& group) {
    constexpr int unordered_group_form = 1;
    auto associativity = make_handle<iges_associate_402>();
    associativity->set_form(unordered_group_form);
    for (const IGES_EntityTagHandle& tag : group.getGroupEntities()) {
      const iges_entityHandle member = tag ? entity_of(tag) : iges_entityHandle();
      if (!member || !member->is_Valid()) continue;
      member->set_iges_status(IGES_LOGICALLY_DEPENDENT);
      associativity->addEntity(member);
    }
    return associativity;
  }

  iges_entityHandle entity_of(const IGES_EntityTagHandle& member) {
    const auto group = handle_cast<KORMIGESGroup>(member);
    if (!group) return member->getIGESEntity();
    if (!nested_groups_.contains(group)) {
      nested_groups_[group] = {};  // what a group that contains itself finds
      const iges_entityHandle associativity = makeGroupAssociativity(*group);
      nested_groups_[group] = associativity;
    }
    return nested_groups_[group];
  }

  Entities entities_;
  KORMHashMap<KORMIGESGroupHandle, iges_entityHandle> nested_groups_;
};

KORIResult write_to_stream(std::FILE* stream, const char* name, const Entities& entities) {
  constexpr int written = 1, empty_list = 2;
  int count = 0;
  const int answer = api_iges_write(stream, name, entities, count, 1);
  if (answer == empty_list) return KORIResult::NothingToTranslate;
  return answer == written && std::fflush(stream) == 0 ? KORIResult::Ok : KORIResult::CannotWrite;
}

KORIResult write_to_file(const KORMFile* file, const Entities& entities) {
  if (!file) return KORIResult::CannotWrite;
  const KORMFilePath& path = file->GetFilePath();
  if (!path.IsValid()) {
    if (!file->GetFilePointer()) return KORIResult::CannotWrite;
    return write_to_stream(file->GetFilePointer(), "NoName", entities);
  }

  // The Directory Entries come two lines at a time: with a small buffer the system would take them in many writes.
  // Opened for writing alone, a FIFO waits for its reader, which then takes the whole file.
  kriges::StreamBuffer buffer;
  korm::OwnedStream stream(path.OpenFile("wb"));
  if (!stream) return KORIResult::CannotWrite;
  buffer.serve(stream.get());
  KORIResult result = write_to_stream(stream.get(), KORMStringAsciiCharUtil(path.GetPath()).c_str(), entities);
  if (std::fclose(stream.release()) != 0) result = KORIResult::CannotWrite;
  // No part of a file stays behind, but a device is no file.
  if (result == KORIResult::CannotWrite && path.IsRegularFile()) path.RemoveFile();
  return result;
}

}  // namespace

KORIResult IGES_DocumentTag::DoPostProcess() {
  if (!isWriter) return KORIResult::Ok;
  const KORMConverter* context = GetTranslationContext();
  if (context && context->GetInputDocument()) convert_from_unit_of(*context->GetInputDocument());
  place_root_assemblies();
  return KORIResult::Ok;
}

IGES_DocumentTag::Assemblies IGES_DocumentTag::GetAssemblies() const {
  place_root_assemblies();
  return assemblies;
}

void IGES_DocumentTag::place_root_assemblies() const {
  if (IGES_Def::current_status == IGES_Def::Writing)
    IGES_AssemblyDefinition::prepareRootAssembliesForIgesWrite(assemblies);
}

KORIResult IGES_DocumentTag::DoSave() { return save(); }

KORIResult IGES_DocumentTag::save() {
  IGES_OptionDoc::writePhaseTicks = 0;
  IGES_OptionDoc::WritePhase.setMax(Gk_ObsWraper::no_total);

  WriteList list;
  for (const IGES_BodyTagHandle& body : solids) list.add_roots(body->elements());
  for (const IGES_AssemblyDefinitionHandle& definition : assemblies) list.add_roots(definition->getEnt());
  for (const KORMIGESGroupHandle& group : groups)
    if (group) list.add_group(*group);
  const KORIResult result = write_to_file(GetFileHandle(), list.entities());

  IGES_OptionDoc::WritePhase.setOver();
  KORMConversionSummaryEvent::Fire(solids.count() + assemblies.count(), -1, nullptr, /*loaded=*/false);
  return result;
}
