/*
 * Copies colour, visibility, name, level and line style from source items to entities. Each
 * transferAttributes builds an ItemAttributes, which asks the source about one item, and then
 * either hands over its whole record or fills gaps, depending on whether the entity already has
 * attributes. Layers can also travel alone through transferLayer. The set functions take their
 * values from the caller and change only the entity that the tag itself answers.
 */
#include "writing/attribute_importer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "core/option_doc.h"
#include "entities/iges_entity.h"
#include "entities/type_sets.h"
#include "entities/values/iges_color_314.h"
#include "entities/values/iges_entity_attribs.h"
#include "file/header_info.h"
#include "korm/exchange/attribute_exporter.h"
#include "korm/kernel/brep_exporter.h"
#include "reading/line_styles.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/sheet_body.h"
#include "topology/bodies/solid_body.h"
#include "topology/bodies/wire_body.h"

namespace {

using namespace kriges;
using Entities = KORMDynamicArray<iges_entityHandle>;

// Takes percentages, so callers multiply components between 0 and 1 by 100. A mixed colour gets a
// fresh definition every time, since all such colours have the same name and would otherwise share
// one entry. The map keeps only a view of the name as its key, so the text of that name has to
// outlive the entry.
iges_color_314Handle color_definition(double red_percent, double green_percent, double blue_percent) {
  const auto make = [&] { return make_handle<iges_color_314>(red_percent, green_percent, blue_percent); };
  const std::string_view name = getColorNameFromRGB(red_percent, green_percent, blue_percent);
  if (name == "MixedColor") return make();
  iges_color_314Handle& shared = KORMIgesAttribImporter::IGES_colorMap[name];
  if (!shared) shared = make();
  return shared;
}

bool draws_lines(const iges_entity& entity) {
  return !is_one_of(entity.entity_id(), entity_type::solid, entity_type::face);
}

// Any result other than Ok counts as no layer, so the -1 never reaches an entity.
std::optional<int> layer_of(const KORMIdentifier& item, KORMAttributeExporter& source) {
  int layer = -1;
  if (source.GetLayer(item, layer) != KORIResult::Ok) return std::nullopt;
  return layer;
}

// What the source says of one item.
class ItemAttributes {
 public:
  // level_ stays empty both when the layer is transferred separately and when the source has none.
  // The record then carries level 0, but fill_gaps leaves an entity's level alone.
  ItemAttributes(const KORMIdentifier& item, KORMAttributeExporter& source, bool layer_separately)
      : item_(item), source_(source), level_(layer_separately ? std::nullopt : layer_of(item, source)) {
    record_.setLevel(level_.value_or(0));
    if (KORMAttributeExporter::Color color{}; source.GetColor(item, color) == KORIResult::Ok)
      record_.setColorAsRGB(color[0], color[1], color[2]);
    if (bool visible = false; source.GetVisibility(item, visible) == KORIResult::Ok) record_.setVisible(visible);
    if (KORMString name; source.GetName(item, name) == KORIResult::Ok && !name.empty()) take_label(name);
  }

  // Everything that an entity like this one can carry.
  iges_entity_attribs& record_for(const iges_entity& entity) {
    if (!draws_lines(entity)) return record_;
    if (const std::optional<int> weight = line_weight()) record_.setLineWeight(*weight);
    if (const std::optional<int> font = line_font()) record_.setLineFont(*font);
    return record_;
  }

  // A colour that has no number needs a definition; all the item's entities share one.
  void define_color(iges_entity& entity) {
    if (record_.getColor() != IGES_CUSTOM_COLOR) return;
    // Kept in color_ because color_definition would make a new definition at each call for a mixed
    // colour. A component of 0.5 is passed on as 50 percent.
    if (!color_) {
      double red = 0, green = 0, blue = 0;
      record_.getColorAsRGB(red, green, blue);
      color_ = color_definition(red * 100, green * 100, blue * 100);
    }
    entity.setColorEnt(color_);
  }

  // Answers whether the line attributes were considered too, which only a body passes on.
  bool fill_gaps(iges_entity& entity) {
    if (entity.color() == IGES_NO_COLOR) {
      define_color(entity);
      entity.set_color(record_.getColor());
    }
    const int type = entity.entity_id();
    // For curves and these two surface types the source's level replaces whatever is there; other
    // types keep theirs.
    if (level_ && (is_curve_type(type) || is_one_of(type, entity_type::trimmed_surface, entity_type::bounded_surface)))
      entity.set_level(*level_);
    // False here means only that the line attributes were passed over; colour and level may
    // already have changed.
    if (!draws_lines(entity) || item_.GetType() != KORMBRepExporter::KORMBRepTypeBody) return false;

    // A weight of 0 counts as unset, and it stays 0 when the source has no usable weight.
    if (entity.line_weight() == 0) entity.set_line_weight(line_weight().value_or(0));
    const int font = entity.line_font();
    // Numbers from 1 up to the last index of line_types are kept. Anything else, such as -5, gives
    // way to the source's font, or stays when the source offers none.
    if (font < 1 || font >= static_cast<int>(line_types.size())) entity.set_line_font(line_font().value_or(font));
    return true;
  }

 private:
  void take_label(const KORMString& name) {
    const KORMStringAsciiCharUtil narrow(name);
    const std::size_t length = narrow.str().size();
    // Keeps the end of a long name, not its start. If label_length were 8, the 15 characters of
    // "MountingBracket" would be entered at offset 7, giving "gBracket". For a shorter name the
    // minimum makes the offset 0.
    record_.setLabel(narrow.c_str() + length - std::min<std::size_t>(length, label_length));
  }

  std::optional<int> line_weight() const {
    double weight = 0;
    if (source_.GetLineWeight(item_, weight) != KORIResult::Ok) return std::nullopt;
    // Written as a negated comparison so that NaN is refused too. Converting a value outside the
    // range of int would be undefined. The cast drops the fraction: 2.9 becomes 2.
    if (!(std::abs(weight) <= std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(weight);
  }

  std::optional<int> line_font() const {
    int type = KORMLineTypeNone;
    KORMAttributeExporter::DashPattern pattern{};
    if (source_.GetLineStyle(item_, type, pattern) != KORIResult::Ok) return std::nullopt;
    return line_font_of(type);
  }

  // Only references are held, so this object must not outlive the item or the exporter; it is made
  // and used within a single transfer.
  const KORMIdentifier& item_;
  KORMAttributeExporter& source_;
  std::optional<int> level_;
  iges_entity_attribs record_;
  iges_color_314Handle color_;
};

iges_entityHandle entity_of(const IGES_EntityTag* tag) { return tag ? tag->getIGESEntity() : iges_entityHandle(); }

// The entities that stand for the tag as a whole: every solid of a body, else the tag's own entity.
Entities principal_entities(const IGES_EntityTag& tag) {
  const auto* body = dynamic_cast<const IGES_BodyTag*>(&tag);
  if (body && body->solid_part() && !body->solid_part()->isEmpty()) return body->solid_part()->elements().array();
  // Callers have already checked that the tag has an entity, so the single element returned below
  // is not null.
  return {tag.getIGESEntity()};
}

// The entities that a whole record reaches through the tag.
Entities all_entities(const IGES_EntityTag& tag) {
  const auto* body = dynamic_cast<const IGES_BodyTag*>(&tag);
  // Differs from principal_entities for a body: sheets and wires are included beside the solids,
  // and a body with no parts gives an empty list.
  if (!body) return {tag.getIGESEntity()};
  Entities entities;
  if (body->solid_part()) entities.append(body->solid_part()->elements());
  if (body->sheet_part()) entities.append(body->sheet_part()->elements());
  if (body->wire_part()) entities.append(body->wire_part()->elements());
  return entities;
}

// Runs the change on the tag's own entity and not on all members of a body. The answer tells
// whether there was an entity to change.
template <class Change>
bool change_entity(const IGES_EntityTag* tag, Change change) {
  const iges_entityHandle entity = entity_of(tag);
  if (entity) change(*entity);
  return entity.IsValid();
}

}  // namespace

bool KORMIgesAttribImporter::transferAttributes(IGES_EntityTag* tag, const KORMIdentifier& item,
                                                KORMAttributeExporter* source, bool layerSeparately) {
  const iges_entityHandle first = entity_of(tag);
  if (!first || !item.IsValid() || !source) return false;
  ItemAttributes attributes(item, *source, layerSeparately);
  if (first->isAttribSet()) {
    bool complete = true;
    // The &= does not short-circuit, so every solid is filled even after one has answered false.
    for (const iges_entityHandle& entity : principal_entities(*tag)) complete &= attributes.fill_gaps(*entity);
    return complete;
  }
  // The first entity decides whether the record includes line weight and font. The colour
  // definition is then set on each entity separately.
  tag->setAttribs(attributes.record_for(*first));
  for (const iges_entityHandle& entity : all_entities(*tag)) attributes.define_color(*entity);
  return true;
}

bool KORMIgesAttribImporter::transferAttributes(const iges_entityHandle& entity, const KORMIdentifier& item,
                                                KORMAttributeExporter* source, bool layerSeparately) {
  if (!entity || !item.IsValid() || !source) return false;
  ItemAttributes attributes(item, *source, layerSeparately);
  if (entity->isAttribSet()) return attributes.fill_gaps(*entity);
  entity->setAttrib(attributes.record_for(*entity));
  attributes.define_color(*entity);
  // False for a solid or a face, although its record has been written: such an entity takes no
  // line attributes.
  return draws_lines(*entity);
}

bool KORMIgesAttribImporter::transferLayer(IGES_EntityTag* tag, void* nativeObject, KORMAttributeExporter* source) {
  if (!entity_of(tag)) return false;
  const Entities entities = principal_entities(*tag);
  // Stops at the first false. With a native object and a source at hand, that happens only at a
  // null entity.
  return std::all_of(entities.begin(), entities.end(),
                     [&](const iges_entityHandle& entity) { return transferLayer(entity, nativeObject, source); });
}

bool KORMIgesAttribImporter::transferLayer(const iges_entityHandle& entity, void* nativeObject,
                                           KORMAttributeExporter* source) {
  if (!entity || !nativeObject || !source) return false;
  // An item without a layer leaves the level as it was, and the answer is still true.
  if (const std::optional<int> layer = layer_of(KORMIdentifier(nativeObject), *source)) entity->set_level(*layer);
  return true;
}

bool KORMIgesAttribImporter::setLayer(IGES_EntityTag* tag, const int& level) {
  return change_entity(tag, [&](iges_entity& entity) { entity.set_level(level); });
}

bool KORMIgesAttribImporter::setLabel(IGES_EntityTag* tag, const char* label) {
  // A null or empty label changes nothing and answers false.
  return label && *label && change_entity(tag, [&](iges_entity& entity) { entity.set_label(label); });
}

bool KORMIgesAttribImporter::setThickness(IGES_EntityTag* tag, const int& weight) {
  return change_entity(tag, [&](iges_entity& entity) { entity.set_line_weight(weight); });
}

bool KORMIgesAttribImporter::setShow(IGES_EntityTag* tag, bool shown) {
  // In a Directory Entry, blank status 0 means visible and 1 means blanked.
  return change_entity(tag, [&](iges_entity& entity) { entity.set_blank_status(shown ? 0 : 1); });
}

bool KORMIgesAttribImporter::setColor(IGES_EntityTag* tag, const KORMRGBColor& color) {
  float red = 1, green = 1, blue = 1;
  color.GetRGB(red, green, blue);
  return change_entity(
      tag, [&](iges_entity& entity) { entity.setColorEnt(color_definition(red * 100, green * 100, blue * 100)); });
}

kriges::AttributeTransfer::AttributeTransfer(KORMExportRepresentation* source, const WriteSettings& settings)
    : attributes_(settings.transfers_attributes), layers_(settings.transfers_layers) {
  // A failed query may have left something in exporter_, so it is cleared. With a null exporter
  // the transfers answer false at once, whatever the two settings say.
  if (source && source->GetAttributeExporter(exporter_).IsFailure()) exporter_ = nullptr;
}
