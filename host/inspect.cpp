/*
 * Reads a file and reports its unit, its counts, its assembly tree, its groups and its
 * annotations, as text or as JSON. The annotation log is set up first, so that it catches what the
 * plug-in reports while it reads. Then the exporters that the document offers are walked one after
 * another into a single Findings, which both printers draw on. Results are printed before the
 * checks for an incomplete or empty reading, so a user gets what was found even when the command
 * ends with Stop.
 */
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>

#include "host/annotations.h"
#include "host/census.h"
#include "host/commands.h"
#include "host/plugin.h"
#include "korm/base/hash_map.h"
#include "korm/exchange/assembly.h"
#include "korm/exchange/document_feature.h"
#include "korm/exchange/reading.h"

namespace host {
namespace {

using Id = KORMIdentifier;

// What was found, and for a person to read, the assembly tree and the groups as indented lines.
struct Findings {
  std::string unit;
  Census census;
  // As the exporter counts them; groups found inside others while listing are not added.
  int groups = 0;
  std::string tree, group_list;
};

void add_line(std::string& text, int depth, const std::string& line) {
  text.append(2 * static_cast<std::size_t>(depth), ' ').append(line).append("\n");
}

// Walks each definition once, however often it is placed.
class AssemblyWalker {
 public:
  AssemblyWalker(KORMAssemblyExporter& assembly, const Plugin& plugin, Findings& findings)
      : assembly_(assembly), context_(plugin.factory()), findings_(findings) {}

  void walk() {
    int roots = 0;
    assembly_.GetRootComponentCount(roots);
    for (int i = 0; i < roots; ++i)
      if (Id root; assembly_.GetRootComponent(i, root).IsSuccess()) findings_.census += walk_component(root, 1);
  }

 private:
  // Returns the census of everything below this placement, and adds a line to the tree for it. A
  // component whose definition cannot be had counts as one lost and gets no line.
  Census walk_component(const Id& component, int depth) {
    Id definition;
    bool is_assembly = false;
    if (assembly_.GetComponentDefinition(component, definition).IsFailure() ||
        assembly_.IsAssemblyDefinition(definition, is_assembly).IsFailure())
      return {.lost = 1};

    // The pointer leads into the map, so it is used up before anything is inserted there.
    const Census* known = walked_.find(definition);
    add_line(findings_.tree, depth, describe(component, definition, is_assembly) + (known ? ", as above" : ""));
    // The stored census is added again for each placement: a part with one body, placed three
    // times, gives three bodies and three instances from one walk.
    if (known) return *known;

    walked_[definition] = {};  // so that a definition that contains itself ends the walk
    const Census census = is_assembly ? walk_components(definition, depth + 1) : walk_part(definition);
    // Looks the entry up afresh, because the walk below may have inserted other definitions since
    // the empty one was stored.
    return walked_[definition] = census;
  }

  Census walk_components(const Id& definition, int depth) {
    Census census;
    int components = 0;
    assembly_.GetComponentCount(definition, components);
    for (int i = 0; i < components; ++i)
      if (Id component; assembly_.GetComponent(definition, i, component).IsSuccess())
        census += walk_component(component, depth);
    return census;
  }

  // One placement of a part counts as an instance even when its bodies cannot be reached, which
  // adds one to lost as well.
  Census walk_part(const Id& part) {
    Census census{.instances = 1};
    const auto count = [&](KORMBRepExporter& brep) { census += take_census(brep); };
    if (korm::visit_part(assembly_, part, context_, count).IsFailure()) ++census.lost;
    return census;
  }

  // A line reads like: part "Bolt" placed as "Bolt-1". Empty names are left out.
  std::string describe(const Id& component, const Id& definition, bool is_assembly) {
    KORMString instance_name, definition_name;
    assembly_.GetComponentName(component, instance_name);
    assembly_.GetDefinitionName(definition, definition_name);
    std::string line = is_assembly ? "assembly" : "part";
    if (!definition_name.empty()) line += " \"" + definition_name.utf8() + '"';
    if (!instance_name.empty()) line += " placed as \"" + instance_name.utf8() + '"';
    return line;
  }

  KORMAssemblyExporter& assembly_;
  KORMConverter context_;
  Findings& findings_;
  // The census of each definition walked so far, or an empty one while its walk is still going on.
  KORMHashMap<Id, Census> walked_;
};

// Writes a line for the group, then goes down into those members that are groups themselves; other
// members appear just in the number.
void list_group(KORMDocumentFeatureExporter& features, const Id& group, int depth, KORMHashList<Id>& listed,
                std::string& text) {
  int members = 0;
  features.GetNoEntitiesForAssociativeGroup(group, members);
  // Marked before its members are visited, so a group that contains itself is listed once more,
  // "as above", and the descent ends.
  const bool is_new = listed.add(group);
  add_line(text, depth, "group of " + std::to_string(members) + (is_new ? "" : ", as above"));
  for (int i = 0; is_new && i < members; ++i) {
    Id member;
    if (features.GetIthEntityFromAssociativeGroup(group, i, member).IsSuccess() && features.IsAssociativeGroup(member))
      list_group(features, member, depth + 1, listed, text);
  }
}

void list_groups(KORMDocumentFeatureExporter& features, Findings& findings) {
  // Shared by all the groups, so one already listed inside another is not spelled out again.
  KORMHashList<Id> listed;
  features.GetNumberOfAssociativeGroups(findings.groups);
  for (int i = 0; i < findings.groups; ++i)
    if (Id group; features.GetIthAssociativeGroup(i, group).IsSuccess())
      list_group(features, group, 1, listed, findings.group_list);
}

std::string unit_name_of(const KORMDocument& document) {
  KORMUnit unit{};
  Gk_Unit named;
  // The second call depends on the unit from the first, and the name is taken when both succeed.
  const bool known = document.GetUnit(unit).IsSuccess() && GetGkUnitFromKORMUnit(unit, named).IsSuccess();
  return known ? named.getName() : "unknown";
}

// An exporter that the document does not offer is null and is passed over. Bodies outside the
// assembly and those in its parts go into the same census.
Findings walk(const KORMDocument& document, const korm::Exporters& exporters, const Plugin& plugin) {
  Findings findings{.unit = unit_name_of(document)};
  if (exporters.brep) findings.census += take_census(*exporters.brep);
  if (exporters.assembly) AssemblyWalker(*exporters.assembly, plugin, findings).walk();
  if (exporters.features) list_groups(*exporters.features, findings);
  return findings;
}

// The order here is the order of the output. The lost count is left out, as inspect reports it
// through Stop.
nlohmann::ordered_json figures_of(const Findings& findings) {
  const Census& census = findings.census;
  return {{"unit", findings.unit},   {"bodies", census.bodies},       {"solids", census.solids},
          {"faces", census.faces},   {"edges", census.edges},         {"wire_edges", census.wire_edges},
          {"points", census.points}, {"instances", census.instances}, {"groups", findings.groups}};
}

void print_json(const Findings& findings, const std::vector<Annotation>& annotations) {
  nlohmann::ordered_json object = figures_of(findings);
  auto& list = object["annotations"] = nlohmann::ordered_json::array();
  for (const auto& [type, de, text, record] : annotations)
    list.push_back({{"type", type}, {"de", de}, {"text", text}, {"record", record}});
  // The replace handler puts U+FFFD for bytes that are not valid UTF-8, where dump would otherwise
  // throw.
  std::cout << object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void print_text(const Findings& findings, const std::vector<Annotation>& annotations) {
  const nlohmann::ordered_json figures = figures_of(findings);
  // The unit is the one string among the figures and is printed directly, since dump would put
  // quotes around it. The left alignment stays in force for the annotations below.
  for (const auto& [name, value] : figures.items())
    std::cout << std::left << std::setw(12) << name << (value.is_string() ? findings.unit : value.dump()) << '\n';
  if (!findings.tree.empty()) std::cout << "\nassembly tree\n" << findings.tree;
  if (!findings.group_list.empty()) std::cout << "\ngroups\n" << findings.group_list;
  if (!annotations.empty()) std::cout << "\nannotations\n";
  // Taken by value, because the line breaks in the text are replaced to keep each annotation on
  // one line.
  for (auto [type, de, text, record] : annotations) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    // The DE number is padded to 8 columns when text follows it, so a line without text has no
    // trailing blanks.
    std::cout << "  type " << type << "  DE " << std::setw(text.empty() ? 0 : 8) << de << text << '\n';
  }
}

}  // namespace

void inspect(const Request& request, const Plugin& plugin) {
  require_readable(request.input);
  const AnnotationLog annotations;
  const KORMDocumentHandle document = plugin.create_reader(request);
  korm::Exporters exporters;
  const KORIResult result = korm::read(*document, exporters);
  if (result.IsFailure()) throw file_failure(request.input, "cannot be read");

  const Findings findings = walk(*document, exporters, plugin);
  (request.json ? print_json : print_text)(findings, annotations.records());

  // The walk has to come first: geometry is built when it is asked for, so a loss may not show in
  // the result of the read.
  if (findings.census.lost > 0)
    throw Stop(ExitStatus::InPart, request.input, "read in part: a body or a surface could not be built");
  // A file with nothing but annotations is not empty, so it passes.
  if (result == KORIResult::NothingToTranslate && annotations.records().empty())
    throw Stop(ExitStatus::InPart, request.input, "nothing to translate");
}

}  // namespace host
