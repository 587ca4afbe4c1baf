/*
 * Builds the census record of one entity type by looking its number up in a fixed table, which
 * supplies the name and whether the type is supported. A number without a row gets the shared
 * unknown row, so construction cannot fail on an odd type. Records chain through their next
 * handles, and the list is taken apart from its head.
 */
#include "file/iges_scan_info.h"

#include <algorithm>
#include <utility>

#include "file/entity_types.h"

namespace {

struct TypeName {
  int type;
  const char* name;
  bool is_supported;
};

constexpr TypeName unknown_type = {0, "Unknown IGES Entity", false};

constexpr TypeName type_names[] = {
    {100, "Circular Arc", true},
    {102, "Composite Curve", true},
    {104, "Conic Arc", true},
    {106, "Copious Data", true},
    {108, "Plane", true},
    {110, "Line", true},
    {112, "Parametric Spline Curve", true},
    {114, "Parametric Spline Surface", true},
    {116, "Point", true},
    {118, "Ruled Surface", true},
    {120, "Surface Of Revolution", true},
    {122, "Tabulated Cylinder", true},
    {123, "Direction", true},
    {124, "Transformation Matrix", true},
    {126, "Rational B-Spline Curve", true},
    {128, "Rational B-Spline Surface", true},
    {130, "Offset Curve", true},
    {140, "Offset Surface", true},
    {141, "Boundary", true},
    {142, "Curve On Parametric Surface", true},
    {143, "Bounded Surface", true},
    {144, "Trimmed Surface", true},
    {186, "Manifold Solid B-Rep Object", true},
    {190, "Plane Surface", true},
    {192, "Right Circular Cylinder", true},
    {194, "Right Circular Cone", true},
    {196, "Sphere", true},
    {198, "Torus", true},
    {202, "Angular Dimension", true},
    {204, "Curve Dimension", true},
    {206, "Diameter Dimension", true},
    {212, "General Note", true},
    {214, "Leader (Arrow) Entity", true},
    {216, "Linear Dimension", true},
    {218, "Ordinate Dimension", true},
    {220, "Point  Dimension", true},
    {222, "Radius Dimension", true},
    {228, "General Symbol", false},
    {308, "Subfigure Definition", true},
    {314, "Color Definition", true},
    {402, "Associativity Instance", true},
    {404, "Drawing Entity", false},
    {406, "Property Entity", false},
    {408, "Singular Subfigure Instance", true},
    {410, "View Entity", false},
    {412, "Rectangular Subfigure Instance", true},
    {414, "Circular Array Subfigure Instance", true},
    {502, "Vertex List", true},
    {504, "Edge List", true},
    {508, "Loop", true},
    {510, "Face", true},
    {514, "Shell", true},
};

// A number without a row, say 999, answers the unknown row, whose own type is 0; the record still
// keeps 999, since its constructor stores the argument.
const TypeName& name_of(int type) {
  const auto found = std::find_if(std::begin(type_names), std::end(type_names),
                                  [type](const TypeName& row) { return row.type == type; });
  return found == std::end(type_names) ? unknown_type : *found;
}

}  // namespace

iges_scan_info::iges_scan_info(int type, int count, int hidden, int roots, int masked)
    : type_(type),
      supported_(name_of(type).is_supported),
      name_(name_of(type).name),
      count_(count),
      hidden_(hidden),
      roots_(roots),
      masked_(masked) {}

iges_scan_info::iges_scan_info(int type, int count, int hidden, int roots, int masked, iges_scan_infoHandle next)
    : iges_scan_info(type, count, hidden, roots, masked) {
  using namespace kriges::entity_type;
  next_ = std::move(next);
  // Both ends of the range count. Types outside it keep what the table gave them.
  if (type < angular_dimension || type > radius_dimension) return;
  supported_ = false;
  // Notes and leaders lie inside the range too, so they lose their support but keep their table
  // name.
  if (type != general_note && type != leader) name_ = unknown_type.name;
}

// Unlinks one record at a time, so that a long list is not destroyed by recursion through the next
// handles. The next record is held before the old head is let go. The caller's handle ends null,
// and an empty list is left as it is.
void free_scan_list(iges_scan_infoHandle& list) {
  while (list) list = list->next_info();
}
