/*
 * Looks up colour, layer, name, line attributes, visibility and an identifying string for an item
 * of the translated model. Each query goes from the item to its tag and from there to the IGES
 * entity, and answers Unexpected when there is no entity or no value. For faces, colour, name and
 * line attributes are sought on the underlying surface first, but the rules for falling back to
 * the face's own entity differ between them. The class code keeps no state between calls, so the
 * queries can come in any order.
 */
#include "reading/attribute_exporter.h"

#include <optional>
#include <string>

#include "entities/brep/iges_face_510.h"
#include "entities/iges_surface.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/type_sets.h"
#include "entities/values/iges_entity_attribs.h"
#include "geometry/surface_tag.h"
#include "korm/kernel/brep_exporter.h"
#include "reading/line_styles.h"
#include "topology/face_tag.h"

namespace {

using namespace kriges;

// Empty for an invalid item as well as for a tag without an entity, so callers test only the
// handle.
iges_entityHandle entity_of(const KORMIdentifier& item) {
  return item.IsValid() ? item.As<IGES_EntityTag>()->getIGESEntity() : iges_entityHandle();
}

iges_entity_attribs attributes_of(const iges_entity& entity) {
  iges_entity_attribs attributes;
  entity.getAttrib(attributes);
  return attributes;
}

bool is_face(const KORMIdentifier& item) { return item.GetType() == KORMBRepExporter::KORMBRepTypeFace; }

// The surface under a face item, which may be missing; nothing when the item's entity is not one that trims a surface.
std::optional<iges_surfaceHandle> trimmed_surface_of(const KORMIdentifier& item, const iges_entity& entity) {
  // Three outcomes: no value when the item is not a face or its entity does not trim a surface, an
  // empty handle when it does but the surface is missing, and otherwise the surface. GetName
  // depends on telling the first two apart. The static casts below rest on the entity number
  // matching the class.
  if (!is_face(item)) return std::nullopt;
  switch (entity.entity_id()) {
    case entity_type::trimmed_surface: return static_cast<const iges_trimsurf_144&>(entity).get_surface();
    case entity_type::bounded_surface: return static_cast<const iges_bddsurf_143&>(entity).get_surface();
    case entity_type::face: return static_cast<const iges_face_510&>(entity).get_surface();
    default: return std::nullopt;
  }
}

bool has_line_attributes(const KORMIdentifier& item, int type) {
  using namespace entity_type;
  // A face entity counts only when the item itself is a face; the types below count whatever the
  // item is.
  if (type == face) return is_face(item);
  return is_curve_type(type) || is_surface_type(type) ||
         is_one_of(type, bounded_surface, trimmed_surface, boundary, curve_on_surface, point);
}

// A line weight or a line font: that of a face's surface when it has one, else the entity's own.
std::optional<int> line_attribute(const KORMIdentifier& item, int (iges_entity_attribs::*value)() const) {
  const iges_entityHandle entity = entity_of(item);
  if (!entity || !has_line_attributes(item, entity->entity_id())) return std::nullopt;
  // Here a missing surface and a non-trimming entity are treated alike. Only a positive value of
  // the surface wins: with 0 on the surface and 3 on the face's entity the answer is 3, with 2 on
  // the surface it is 2. The entity's own value is returned even when it is 0.
  if (const iges_surfaceHandle surface = trimmed_surface_of(item, *entity).value_or(nullptr))
    if (const int own = (attributes_of(*surface).*value)(); own > 0) return own;
  return (attributes_of(*entity).*value)();
}

// A custom colour whose definition is missing is no colour.
std::optional<KORMAttributeExporter::Color> color_of(const iges_entityHandle& entity) {
  if (!entity) return std::nullopt;
  KORMAttributeExporter::Color color{};
  attributes_of(*entity).getColorAsRGB(color[0], color[1], color[2]);
  const auto is_unset = [](double fraction) { return Gk_Func::equal(fraction, -1); };
  // All three parts must be -1 to mean no colour, so black, with three zeros, is still an answer.
  if (is_unset(color[0]) && is_unset(color[1]) && is_unset(color[2])) return std::nullopt;
  return color;
}

// Goes through the face's surface tag and not through the entity number, so it does not depend on
// which kind of entity the face came from.
iges_entityHandle surface_entity_of(const IGES_EntityTag& tag) {
  if (tag.getType() != IGES_EntityTag::Face) return {};
  const IGES_SurfaceTag* surface = static_cast<const IGES_FaceTag&>(tag).surface();
  return surface ? surface->getIGESEntity() : iges_entityHandle();
}

// Leaves `out` alone when there is no answer. Two types let an integer line weight go out as a
// double.
template <class Answer, class Out>
KORIResult deliver(const std::optional<Answer>& answer, Out& out) {
  if (!answer) return KORIResult::Unexpected;
  out = *answer;
  return KORIResult::Ok;
}

}  // namespace

KORIResult KORMIgesAttributeExporter::GetColor(const KORMIdentifier& item, Color& color) {
  const iges_entityHandle entity = entity_of(item);
  if (!entity) return KORIResult::Unexpected;
  // Dereferencing the tag is allowed because a non-empty entity shows that the item is valid. The
  // surface's colour wins, and the entity's own is used only when the surface has none.
  const std::optional<Color> of_surface = color_of(surface_entity_of(*item.As<IGES_EntityTag>()));
  return deliver(of_surface ? of_surface : color_of(entity), color);
}

KORIResult KORMIgesAttributeExporter::GetLayer(const KORMIdentifier& item, int& layer) {
  const iges_entityHandle entity = entity_of(item);
  if (!entity) return KORIResult::Unexpected;
  layer = entity->level();
  return KORIResult::Ok;
}

KORIResult KORMIgesAttributeExporter::GetName(const KORMIdentifier& item, KORMString& name) {
  iges_entityHandle named = entity_of(item);
  if (named)
    if (const std::optional<iges_surfaceHandle> surface = trimmed_surface_of(item, *named)) named = *surface;
  if (!named || *named->name() == '\0') return KORIResult::Unexpected;
  name = named->name();
  return KORIResult::Ok;
}

KORIResult KORMIgesAttributeExporter::GetLineWeight(const KORMIdentifier& item, double& weight) {
  return deliver(line_attribute(item, &iges_entity_attribs::getLineWeight), weight);
}

KORIResult KORMIgesAttributeExporter::GetLineWeightNumber(const KORMIdentifier& item, int& weight) {
  return deliver(line_attribute(item, &iges_entity_attribs::getLineWeight), weight);
}

KORIResult KORMIgesAttributeExporter::GetLineStyle(const KORMIdentifier& item, int& line_type, DashPattern&) {
  const std::optional<int> font = line_attribute(item, &iges_entity_attribs::getLineFont);
  line_type = line_types[font.value_or(0)];
  return font ? KORIResult::Ok : KORIResult::Unexpected;
}

KORIResult KORMIgesAttributeExporter::GetVisibility(const KORMIdentifier& item, bool& visible) {
  const iges_entityHandle entity = entity_of(item);
  if (!entity) return KORIResult::Unexpected;
  visible = entity->hidden() == 0;
  return KORIResult::Ok;
}

KORIResult KORMIgesAttributeExporter::GetStringId(const KORMIdentifier& item, KORMString& id) {
  const iges_entityHandle entity = entity_of(item);
  if (!entity || entity->DE_line() <= 0) return KORIResult::Unexpected;
  id = "DE:" + std::to_string(entity->DE_line());
  return KORIResult::Ok;
}

KORIResult KORMIgesAttributeExporter::GetIsBSplineSurface(const KORMIdentifier& item, bool& is_bspline) {
  const iges_entityHandle entity = entity_of(item);
  // `is_bspline` is written in both cases; a false one comes together with Unexpected.
  is_bspline = entity && entity->entity_id() == entity_type::bspline_surface;
  return is_bspline ? KORIResult::Ok : KORIResult::Unexpected;
}
