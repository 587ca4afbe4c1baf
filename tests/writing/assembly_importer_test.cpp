// The assembly and group importers against sources that misbehave, as the IGES exporters never do.

#include "writing/assembly_importer.h"

#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "korm/exchange/rep_linker.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/group.h"
#include "writing/feature_importer.h"

namespace kriges::test {
namespace {

// A definition, a component that places it, a group or a member. One without children is a part or a body.
struct Node {
  std::vector<Node*> children;
  KORIResult fault = KORIResult::Ok;  // what the query for it answers
  bool has_transform = true;
  bool has_content = true;  // of a part
};

Node& node(const KORMIdentifier& item) { return *item.As<Node>(); }

KORIResult count_of(const Node& parent, int& count) {
  count = static_cast<int>(parent.children.size());
  return KORIResult::Ok;
}

KORIResult child_of(const Node& parent, int index, KORMIdentifier& child) {
  child = KORMIdentifier(parent.children[index]);
  return node(child).fault;
}

IGES_BodyTagHandle make_point_body() {
  IgesFile file;
  file.add("116,1,2,3,0");
  return make_handle<IGES_BodyTag>(read_roots(file));
}

struct NodeAssembly : KORMDefaultAssemblyExporter {
  NodeAssembly(KORMDocument* document, Node top) : KORMDefaultAssemblyExporter(document), roots(std::move(top)) {}

  KORIResult GetRootComponentCount(int& count) override { return count_of(roots, count); }
  KORIResult GetRootComponent(int i, KORMIdentifier& root) override { return child_of(roots, i, root); }
  KORIResult GetComponentCount(const KORMIdentifier& of, int& count) override { return count_of(node(of), count); }
  KORIResult GetComponent(const KORMIdentifier& of, int i, KORMIdentifier& component) override {
    return child_of(node(of), i, component);
  }
  KORIResult GetComponentDefinition(const KORMIdentifier& component, KORMIdentifier& definition) override {
    definition = component;
    return KORIResult::Ok;
  }
  KORIResult GetComponentTransform(const KORMIdentifier& component, KORMAssemblyComponentTransform::Elements& elements,
                                   double&) override {
    elements[0] = elements[4] = elements[8] = 1;
    return node(component).has_transform ? KORIResult::Ok : KORIResult::Failure;
  }
  KORIResult IsAssemblyDefinition(const KORMIdentifier& definition, bool& is_assembly) override {
    is_assembly = !node(definition).children.empty();
    return KORIResult::Ok;
  }
  KORIResult FillDefinitionDocument(const KORMIdentifier& definition, KORMDocumentHandle document) override {
    if (node(definition).has_content) handle_cast<IGES_DocumentTag>(document)->appendSolid(make_point_body());
    return KORIResult::Ok;
  }
  KORIResult GetComponentName(const KORMIdentifier&, KORMString&) override { return KORIResult::Ok; }
  KORIResult GetDefinitionName(const KORMIdentifier&, KORMString&) override { return KORIResult::Ok; }
  KORIResult GetDefinitionStoragePath(const KORMIdentifier&, KORMString&) override { return KORIResult::Failure; }

  Node roots;
};

struct NodeGroups : KORMDocumentFeatureExporter {
  NodeGroups(KORMDocument* document, Node top) : KORMDocumentFeatureExporter(document), groups(std::move(top)) {}

  KORIResult GetNumberOfAssociativeGroups(int& count) override { return count_of(groups, count); }
  KORIResult GetIthAssociativeGroup(int i, KORMIdentifier& group) override { return child_of(groups, i, group); }
  KORIResult GetNoEntitiesForAssociativeGroup(const KORMIdentifier& group, int& count) override {
    return count_of(node(group), count);
  }
  KORIResult GetIthEntityFromAssociativeGroup(const KORMIdentifier& group, int i, KORMIdentifier& member) override {
    return child_of(node(group), i, member);
  }
  bool IsAssociativeGroup(const KORMIdentifier& item) override { return !node(item).children.empty(); }

  Node groups;
};

using ForeignSource = StartedEngine;

TEST_F(ForeignSource, AnAssemblyImportTellsWhatItLost) {
  Node part, broken{.fault = KORIResult::Unexpected}, skipped{.fault = KORIResult::Skipped};
  Node unplaced{.has_transform = false}, empty{.has_content = false};
  Node sound{{&part, &skipped, &part}}, damaged{{&broken, &unplaced, &part}}, hopeless{{&broken}}, cyclic;
  Node interrupted{{&part, &empty, &part}};
  cyclic.children = {&cyclic, &part};
  const struct {
    const char* name;
    Node roots;
    KORIResult result;
    int members;  // of the first root written
    int parts;    // that they place
  } cases[] = {
      {"no roots", {}, KORIResult::NothingToTranslate, 0, 0},
      {"a skipped component", {{&sound}}, KORIResult::Ok, 2, 1},
      {"lost components before a sound one", {{&damaged}}, KORIResult::Partial, 1, 1},
      {"a cycle", {{&cyclic}}, KORIResult::Partial, 1, 1},
      {"only lost components", {{&hopeless}}, KORIResult::Unexpected, 0, 0},
      {"a bare part alone", {{&part}}, KORIResult::NothingToTranslate, 0, 0},
      {"a bare part before an assembly", {{&part, &sound}}, KORIResult::Partial, 2, 1},
      {"a part of which nothing is written", {{&interrupted}}, KORIResult::Ok, 2, 1},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.name);
    const auto context = make_handle<KORMConverter>(iges_factory());
    IGES_DocumentTag source(true, false), target(false, true);
    target.SetTranslationContext(context);
    NodeAssembly exporter(&source, expected.roots);
    EXPECT_EQ(KORMIgesAssemblyImporter(&target).Import(&exporter), expected.result);

    // The importer has died with its documents by now.
    const IGES_AssemblyDefinitionHandle root = target.GetRootAssembly();
    KORMHashList<iges_subfigdef_308Handle> parts;
    for (const iges_entityHandle& member :
         root ? root->getSubFigDef()->members() : KORMDynamicArray<iges_entityHandle>())
      parts.add(handle_cast<iges_subfiginst_408>(member)->get_subfigdef());
    EXPECT_EQ(root ? root->getSubFigDef()->count() : 0, expected.members);
    EXPECT_EQ(parts.count(), expected.parts);
  }
}

TEST_F(ForeignSource, AGroupImportSkipsOnlyWhatFails) {
  IGES_DocumentTag source(true, false), target(false, true);
  Node written, unwritten, broken{.fault = KORIResult::Failure};
  Node broken_group{{&written}, KORIResult::Failure}, empty_group{{&unwritten}}, group;
  group.children = {&broken, &group, &unwritten, &written};

  target.appendSolid(make_point_body());
  KORMRepLinker* linker = nullptr;
  source.GetRepLinker(linker, /*create=*/true);
  linker->AddLink({KORMIdentifier(&written), {KORMIdentifier(target.GetSolidAt(0))}});

  NodeGroups exporter(&source, {{&broken_group, &empty_group, &group}});
  KORMIgesDocFeatureImporter importer(&target);
  EXPECT_EQ(importer.Import(&exporter), KORIResult::Ok);
  importer.FillSummary();
  ASSERT_EQ(target.GetNumberOfGroups(), 1);
  ASSERT_EQ(target.GetGroupAt(0)->getNumberOfEntities(), 1);
  EXPECT_EQ(target.GetGroupAt(0)->getEntityAt(0).get(), target.GetSolidAt(0));
}

}  // namespace
}  // namespace kriges::test
