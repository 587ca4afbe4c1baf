// The deferred load: what the document makes of the root entities of its file.

#include <utility>
#include <vector>

#include "api/api_iges.h"
#include "api/read_driver.h"
#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "core/option_doc.h"
#include "document/document_tag.h"
#include "entities/structure/iges_associate_402.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "entities/values/iges_entity_attribs.h"
#include "file/iges_scan.h"
#include "geometry/conversions.h"
#include "korm/exchange/events.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/assemblies/assembly_tag.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/group.h"

namespace {

namespace entity_type = kriges::entity_type;
using Entities = KORMDynamicArray<iges_entityHandle>;

// The members that are to be read. The group has already left out those that are parts of other entities; one that
// the file makes dependent on the group itself is the group's to serve.
Entities usable_members(const iges_associate_402& group) {
  Entities members;
  for (const iges_entityHandle& member : group.members()) {
    if (!member) continue;
    if (!member->hidden() || iges_options::get_ir_read_HiddenEnt()) members.add(member);
  }
  return members;
}

IGES_BodyTagHandle make_body(const iges_entityHandle& entity, bool group_child) {
  kriges::bake_own_matrix(*entity);
  return make_handle<IGES_BodyTag>(entity, group_child);
}

int read_from(std::FILE* stream, Entities& roots, KORMIgesHeaderInfo* header, const iges_scanHandle&) {
  return api_iges_read(stream, roots, header);
}

int read_from(const KORMFilePath& path, Entities& roots, KORMIgesHeaderInfo* header, iges_scanHandle census) {
  return kriges::read_with_census(path, roots, header, std::move(census));
}

bool groups_are_kept() { return !iges_options::get_ir_treat_GroupEntAsSubfig() && kriges::receiver_takes_groups(); }

}  // namespace

// Makes groups of 402s. A body is made once however many groups name it, and a nested group once for each group that
// names it: the bound on the members of groups keeps those few.
class IGES_DocumentTag::GroupReader {
 public:
  explicit GroupReader(IGES_DocumentTag& document) : document_(document) {}

  // Empty for a 402 that holds nothing but instances, which join the assembly and not the group.
  KORMIGESGroupHandle read(const iges_associate_402& entity) {
    KORMIGESGroupHandle group;
    for (const iges_entityHandle& member : usable_members(entity)) {
      if (const auto instance = handle_cast<iges_subfiginst_408>(member)) {
        instance->apply();
        document_.PopulateAssemblyInfoFromSubfigInst(instance);
        continue;
      }
      if (!group) group = make_handle<KORMIGESGroup>();
      if (iges_associate_402* nested = kriges::as_group(member))
        group->appendEntity(nested_group_of(*nested));
      else
        group->appendEntity(body_of(member));
    }
    return group;
  }

 private:
  KORMIGESGroupHandle nested_group_of(iges_associate_402& entity) {
    entity.apply();
    KORMIGESGroupHandle group = read(entity);
    if (group) {
      iges_entity_attribs mark;
      mark.setIsGroup(true);
      group->setAttribs(mark);
    }
    return group;
  }

  // Empty for an entity that no body takes.
  IGES_BodyTagHandle body_of(const iges_entityHandle& entity) {
    index_new_bodies();
    if (const IGES_BodyTagHandle* known = bodies_.find(entity)) return *known;
    const IGES_BodyTagHandle body = make_body(entity, /*group_child=*/true);
    return document_.appendSolid(body) ? body : IGES_BodyTagHandle();
  }

  void index_new_bodies() {
    for (; indexed_ < document_.solids.count(); ++indexed_) {
      const IGES_BodyTagHandle& body = document_.solids[indexed_];
      if (IGES_BodyTagHandle& first = bodies_[body->getIGESEntity()]; !first) first = body;
    }
  }

  IGES_DocumentTag& document_;
  KORMHashMap<iges_entityHandle, IGES_BodyTagHandle> bodies_;
  int indexed_ = 0;  // how many of the document's bodies are in bodies_
};

KORIResult IGES_DocumentTag::DoLoad() { return KORIResult::Ok; }

KORIResult IGES_DocumentTag::preProcess() {
  honour_reload_request();
  if (has_content()) return KORIResult::Ok;

  KORIResult result;
  try {
    result = Load();
  } catch (const KORMAllocException&) {
    drop_content();
    throw;
  } catch (...) {
    drop_content();
    return KORIResult::Unexpected;
  }

  std::vector<void*> made;
  made.reserve(solids.size() + assemblies.size());
  for (const IGES_BodyTagHandle& body : solids) made.push_back(body.get());
  for (const IGES_AssemblyDefinitionHandle& definition : assemblies) made.push_back(definition.get());
  KORMConversionSummaryEvent::Fire(static_cast<int>(made.size()), -1, made.data(), /*loaded=*/true);
  return result;
}

// A host that has had the file read for its properties alone asks in this way to have it read again.
void IGES_DocumentTag::honour_reload_request() {
  KORMExportRepresentation* exporter = nullptr;
  if (GetExportRep(korm::rep_type::brep, exporter).IsFailure() || !exporter) return;
  KORMOption* request = exporter->GetOptions().GetOption("PropertiesImporterLoaded");
  if (!KORMOptionUtils::GetBoolValue(request) || !has_content()) return;

  for (const IGES_BodyTagHandle& body : solids) body->release();
  for (const IGES_AssemblyDefinitionHandle& definition : assemblies) definition->release();
  drop_content();
  instMap.clear();
  request->SetValue(false);
}

void IGES_DocumentTag::drop_content() {
  groups.clear();
  assemblies.clear();
  solids.clear();
  aMap.clear();
  assemMap.clear();
}

KORIResult IGES_DocumentTag::Load() {
  const KORMFile* file = GetFileHandle();
  if (!file) return KORIResult::Failure;
  const KORIResult result =
      file->GetFilePointer() ? FillDocument(file->GetFilePointer()) : FillDocument(file->GetFilePath());
  return result.IsSuccess() && !has_content() ? KORIResult(KORIResult::NothingToTranslate) : result;
}

template <class Source>
KORIResult IGES_DocumentTag::read_roots(const Source& source, Entities& roots) {
  groups.clear();
  aMap.clear();
  IGES_OptionDoc::readPhaseTicks = 0;
  IGES_OptionDoc::ReadPhase.setMax(Gk_ObsWraper::no_total);
  IGES_Def::current_status = IGES_Def::Reading;

  if (!headerInfo) headerInfo = std::make_unique<KORMIgesHeaderInfo>();
  if (read_from(source, roots, headerInfo.get(), std::exchange(census_, {})) != kriges::scan_ok)
    return KORIResult::Failure;
  return roots.empty() ? KORIResult::NothingToTranslate : KORIResult::Ok;
}

KORIResult IGES_DocumentTag::FillDocument(std::FILE* stream) {
  Entities roots;
  const KORIResult result = read_roots(stream, roots);
  if (result != KORIResult::Ok) return result;
  UpdateUnitFrom(headerInfo.get());
  return take_roots(roots);
}

// Unlike the stream form, this tells the unit even of a file without roots.
KORIResult IGES_DocumentTag::FillDocument(const KORMFilePath& path) {
  Entities roots;
  const KORIResult result = read_roots(path, roots);
  if (result.IsSuccess()) UpdateUnitFrom(headerInfo.get());
  return result == KORIResult::Ok ? take_roots(roots) : result;
}

KORIResult IGES_DocumentTag::take_roots(const Entities& roots) {
  FillEntitiesFrom(roots);
  assemblies.append(IGES_AssemblyDefinition::prepareRootAssembliesAfterIgesRead());
  IGES_OptionDoc::ReadPhase.setOver();
  return KORIResult::Ok;
}

KORIResult IGES_DocumentTag::FillEntitiesFrom(const Entities& roots) {
  // Most roots make one body each; a group may make more or fewer.
  solids.reserve(solids.size() + roots.size());
  GroupReader group_reader(*this);
  for (const iges_entityHandle& root : roots) {
    if (!root) continue;
    kriges::try_item([&] { take_root(root, group_reader); },
                     [&] { kriges::log_line("Entity failed to get converted as root. DE: ", root->DE_line()); });
  }
  return KORIResult::Ok;
}

void IGES_DocumentTag::take_root(const iges_entityHandle& root, GroupReader& group_reader) {
  const int type = root->entity_id();
  if (type == entity_type::subfigure_instance && !root->physically_dependent()) {
    root->apply();
    PopulateAssemblyInfoFromSubfigInst(handle_cast<iges_subfiginst_408>(root));
  } else if (iges_associate_402* group = kriges::as_group(root)) {
    root->apply();
    if (group->GetIsChild()) return;
    if (groups_are_kept())
      AppendGroup(group_reader.read(*group));
    else
      CreatePartsFromAssociativity(iges_associate_402Handle(group));
  } else if (type != entity_type::copious_data || isValidCopiousCurve(root)) {
    solids.add(make_body(root, /*group_child=*/false));
  }
}

bool IGES_DocumentTag::PopulateAssemblyInfoFromSubfigInst(const iges_subfiginst_408Handle& instance) {
  const auto tag = make_handle<IGES_AssemblyTag>(instance, nullptr);
  const IGES_AssemblyDefinitionHandle definition = tag->getDefinition();
  if (!definition) return false;

  // Every top-level instance of a file goes into the one root.
  const IGES_AssemblyDefinitionHandle root =
      aMap.empty() ? make_handle<IGES_AssemblyDefinition>() : aMap.begin()->second;
  root->addSubReferences(tag);
  aMap[definition->getSubFigDef()] = root;
  return true;
}

bool IGES_DocumentTag::CreatePartsFromAssociativity(const iges_associate_402Handle& group) {
  if (!group) return true;
  for (const iges_entityHandle& member : usable_members(*group)) {
    if (const auto instance = handle_cast<iges_subfiginst_408>(member)) {
      PopulateAssemblyInfoFromSubfigInst(instance);
    } else if (iges_associate_402* nested = kriges::as_group(member)) {
      nested->apply();
      CreatePartsFromAssociativity(iges_associate_402Handle(nested));
    } else {
      appendSolid(make_body(member, /*group_child=*/true));
    }
  }
  return true;
}

KORMIGESGroupHandle IGES_DocumentTag::CreateGroupFromAssociativity(const iges_associate_402Handle& group) {
  return group ? GroupReader(*this).read(*group) : KORMIGESGroupHandle();
}
