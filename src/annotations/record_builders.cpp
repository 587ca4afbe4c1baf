/*
 * Builds the records that the host receives from the annotation entities. Each kind has one
 * internal builder that returns a unique_ptr, or null for an empty handle; the ir_new_ functions
 * release that result to the caller, and the ir_fill_ functions move it into a record the caller
 * already has. The dimension builders make their notes, leaders and witness lines with the same
 * builders and pass them on as owned parts. All records go through make_record_of_form, which adds
 * the Directory Entry data, colour definition and matrix.
 */
#include "annotations/record_builders.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entities/curves/iges_copsdata_106.h"
#include "entities/values/iges_color_314.h"
#include "file/iges_pd_record.h"

namespace {

// The record keeps the number as an enum without checking it, so anything outside black to white
// becomes no colour here, including the value for a custom colour.
int color_number(const iges_entity& entity) {
  return entity.color() >= IGES_BLACK && entity.color() <= IGES_WHITE ? entity.color() : IGES_NO_COLOR;
}

std::unique_ptr<KORMIGES_ColorInfo> color_record(const iges_entity& entity) {
  const iges_color_314Handle definition = entity.get_colorEnt();
  // Both are needed: the colour marked as custom and a definition to go with it. Otherwise the
  // record has just its colour number.
  if (entity.color() != IGES_CUSTOM_COLOR || !definition) return nullptr;
  const double components[] = {definition->get_color_component(0), definition->get_color_component(1),
                               definition->get_color_component(2)};
  // The record copies the three components, so the local array may end here.
  return std::make_unique<KORMIGES_ColorInfo>(components, definition->get_color_name());
}

std::unique_ptr<KORMIGES_TransformEnt> transform_record(const iges_entity& entity) {
  const iges_xform_124Handle matrix = entity.get_xform();
  if (!matrix) return nullptr;
  auto transform = std::make_unique<KORMIGES_TransformEnt>();
  // The form is set separately, since neither the constructors from rows nor assignment would
  // bring it in.
  transform->setFormId(matrix->form());
  // Only the three stored rows are copied; the fourth keeps its default of 0 0 0 1.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) transform->setElement(row, column, matrix->getElement(row, column));
  return transform;
}

// A record's constructor takes over its sub-records; the new record exists by then, so none is lost on the way.
template <class Part>
Part* handed_over(std::unique_ptr<Part>&& part) {
  // Overload resolution prefers this one for a unique_ptr that is passed as an rvalue, and the
  // record's constructor gets a raw pointer that it then owns.
  return part.release();
}
template <class Value>
Value&& handed_over(Value&& value) {
  // Numbers, text pointers and arrays pass through unchanged.
  return std::forward<Value>(value);
}

// A record of the entity's Directory Entry, in the given form, and of the values of the record's own class.
template <class Record, class... Values>
std::unique_ptr<Record> make_record_of_form(short form, const iges_entity& entity, Values&&... values) {
  // The order has to match the long constructor's common arguments, from type to line weight. Most
  // of them are integers that convert into one another, so a swapped pair would compile without an
  // error.
  std::unique_ptr<Record> record(new Record(entity.entity_id(), form, entity.DE_line(), entity.level(), entity.hidden(),
                                            entity.getIgesStatus(), entity.entity_use(), entity.name(),
                                            color_number(entity), entity.line_font(), entity.line_weight(),
                                            handed_over(std::forward<Values>(values))...));
  // The setters take over raw pointers, so the unique_ptrs let go of them here. With a custom
  // colour the number above is no colour, and this definition says what it is. Null leaves the
  // record without one.
  record->setOtherColor(color_record(entity).release());
  record->setTransform(transform_record(entity).release());
  return record;
}

template <class Record, class... Values>
std::unique_ptr<Record> make_record(const iges_entity& entity, Values&&... values) {
  // The usual case, where the record's form is the entity's own; only the witness line states its
  // form itself.
  return make_record_of_form<Record>(entity.form(), entity, std::forward<Values>(values)...);
}

template <class Record>
void fill(Record& record, std::unique_ptr<Record> made) {
  // Without a new record the caller's stays as it was. Otherwise the parts move over without being
  // copied, and the parts held before are freed, so pointers taken from the record earlier end
  // here.
  if (made) record = std::move(*made);
}

KORMIGES_GeneralText text_record(const iges_generaltext& block) {
  const iges_genpoint3 start = block.getStartPoint();
  // The record works out the number of characters from the text itself, so the first argument has
  // no effect on it. The text is converted and stored by the record.
  return KORMIGES_GeneralText(block.getNumChar(), block.getBoxWidth(), block.getBoxHeight(), block.getFontCode(),
                              block.getSlantAngle(), block.getRotAngle(), block.getMirrorFlag(), block.getIntTextFlag(),
                              start.x(), start.y(), start.z(), block.getText());
}

// The Parameter Data of a curve. A curve that was made from another has none.
class CurveText {
 public:
  CurveText(const iges_curveHandle& curve, iges_scan& scan) {
    // An empty handle leaves the text unset, which get() reports as null.
    if (!curve) return;
    int success = 0;
    // Finds the curve's lines by its start line and line count. The constructor reports through
    // `success` whether it could read them; if not, the text stays unset.
    const iges_pd_record record(scan, curve->getStartpardata(), curve->getNumparlines(), curve->DE_line(), success);
    // Kept as a string of this object, because `record` ends with the constructor.
    if (success) text_ = record.text();
  }

  // Null means that there is no text, as opposed to an empty one. The pointer is good as long as
  // this object, so it has to outlive the building of the record.
  const char* get() const { return text_ ? text_->c_str() : nullptr; }

 private:
  std::optional<std::string> text_;
};

std::unique_ptr<KORMIGES_GeneralNoteEnt> new_general_note_record(const iges_generalnote_212Handle& note) {
  if (!note) return nullptr;
  // A plain buffer: the record makes its own copies of the blocks, and the vector ends with the
  // function.
  std::vector<KORMIGES_GeneralText> blocks;
  blocks.reserve(note->blocks().size());
  for (const iges_generaltext& block : note->blocks()) blocks.push_back(text_record(block));
  // Serves both as the string count and as the size of the array to copy, so it must agree with
  // the number of blocks gathered above.
  const int count = note->getNumTextStr();
  return make_record<KORMIGES_GeneralNoteEnt>(*note, count, count, blocks.data());
}

std::unique_ptr<KORMIGES_LeaderEnt> new_leader_record(const iges_leader_214Handle& leader) {
  if (!leader) return nullptr;
  // The points are flattened for the record: (1, 2) and (3, 4) become 1, 2, 3, 4, with an array
  // size of 4. The head is not among them; it goes into the record by itself.
  std::vector<double> tail;
  tail.reserve(2 * leader->tail().size());
  for (const KORMPoint2D& point : leader->tail()) tail.insert(tail.end(), {point.x, point.y});
  // The segment count comes from the leader and the array size from the vector, which counts
  // doubles.
  return make_record<KORMIGES_LeaderEnt>(*leader, leader->getNumSeg(), leader->getArrowHeight(),
                                         leader->getArrowWidth(), leader->getZ(), leader->head().x, leader->head().y,
                                         static_cast<int>(tail.size()), tail.data());
}

std::unique_ptr<KORMIGES_WitnessLineEnt> new_witness_line_record(const iges_curveHandle& curve) {
  constexpr short witness_line_form = 40;
  constexpr int pairs_with_common_z = 1;
  // The cast gives an empty handle for any curve that is not a form 40 entity, so callers may pass
  // whatever curve they have and get null back.
  const auto witness = handle_cast<iges_copsdata_106_form40>(curve);
  if (!witness) return nullptr;
  std::vector<double> coordinates;
  for (int i = 0; i < witness->getNumPoints(); ++i) {
    const KORMPoint3D point = witness->point(i);
    // The z of the point is dropped, since the record states one height for all points.
    coordinates.insert(coordinates.end(), {point.x, point.y});
  }
  // Passes the constant form rather than the entity's. The flag 1 is the IGES value for x, y pairs
  // with a common z, which fits how the coordinates were gathered.
  return make_record_of_form<KORMIGES_WitnessLineEnt>(witness_line_form, *witness, pairs_with_common_z,
                                                      witness->getZvalue(), static_cast<int>(coordinates.size()),
                                                      coordinates.data());
}

// Each of these three is null for an entity of another kind.
auto note_of(const kriges::NotedAnnotation& dimension) { return new_general_note_record(dimension.getGenNote()); }
auto as_leader(const iges_entityHandle& entity) { return new_leader_record(handle_cast<iges_leader_214>(entity)); }
// Casts in two steps, to a curve here and to the witness line in the builder; failing either gives
// null.
auto as_witness(const iges_entityHandle& entity) { return new_witness_line_record(handle_cast<iges_curve>(entity)); }

std::unique_ptr<KORMIGES_AngularDimensionEnt> new_angular_dimension_record(const iges_angulardim_202Handle& dimension) {
  if (!dimension) return nullptr;
  // Witness lines come before leaders here, but after them in the curve and linear dimensions. The
  // compiler would catch a leader passed as a witness line, since the types differ, but not a
  // first and second of the same type that are swapped.
  return make_record<KORMIGES_AngularDimensionEnt>(
      *dimension, dimension->X(), dimension->Y(), dimension->Radius(), note_of(*dimension),
      as_witness(dimension->firstWitness()), as_witness(dimension->secondWitness()),
      as_leader(dimension->firstLeader()), as_leader(dimension->secondLeader()));
}

std::unique_ptr<KORMIGES_CurveDimensionEnt> new_curve_dimension_record(iges_scan& scan,
                                                                       const iges_curvedim_204Handle& dimension) {
  if (!dimension) return nullptr;
  // Named locals, because get() points into them and they have to last until the record is made.
  // The scanner is needed to read the curves' parameter lines again.
  const CurveText first(dimension->getFirstCurve(), scan);
  const CurveText second(dimension->getSecondCurve(), scan);
  return make_record<KORMIGES_CurveDimensionEnt>(
      *dimension, first.get(), second.get(), note_of(*dimension), as_leader(dimension->firstLeader()),
      as_leader(dimension->secondLeader()), as_witness(dimension->firstWitness()),
      as_witness(dimension->secondWitness()));
}

std::unique_ptr<KORMIGES_DiameterDimensionEnt> new_diameter_dimension_record(
    const iges_diameterdim_206Handle& dimension) {
  if (!dimension) return nullptr;
  // X and Y go straight into the record, followed by the note and the leaders as parts that the
  // record takes over.
  return make_record<KORMIGES_DiameterDimensionEnt>(*dimension, dimension->X(), dimension->Y(), note_of(*dimension),
                                                    as_leader(dimension->firstLeader()),
                                                    as_leader(dimension->secondLeader()));
}

std::unique_ptr<KORMIGES_LinearDimensionEnt> new_linear_dimension_record(const iges_lineardim_216Handle& dimension) {
  if (!dimension) return nullptr;
  // This dimension has no values of its own beyond its parts, so the note comes first.
  return make_record<KORMIGES_LinearDimensionEnt>(
      *dimension, note_of(*dimension), as_leader(dimension->firstLeader()), as_leader(dimension->secondLeader()),
      as_witness(dimension->firstWitness()), as_witness(dimension->secondWitness()));
}

std::unique_ptr<KORMIGES_OrdinateDimensionEnt> new_ordinate_dimension_record(
    const iges_oordinatedim_218Handle& dimension) {
  if (!dimension) return nullptr;
  // The entity holds one handle for either kind. It is tried as both, and the kind it is not comes
  // out null, so the part that is present tells the host which it was.
  const iges_entityHandle either = dimension->getLeaderOrWitness();
  return make_record<KORMIGES_OrdinateDimensionEnt>(*dimension, note_of(*dimension), as_leader(either),
                                                    as_witness(either));
}

std::unique_ptr<KORMIGES_PointDimensionEnt> new_point_dimension_record(iges_scan& scan,
                                                                       const iges_pointdim_220Handle& dimension) {
  if (!dimension) return nullptr;
  // Must stay alive until the record is made, as in the curve dimension.
  const CurveText curve(dimension->getCurve(), scan);
  return make_record<KORMIGES_PointDimensionEnt>(*dimension, note_of(*dimension), as_leader(dimension->getLeader()),
                                                 curve.get());
}

std::unique_ptr<KORMIGES_RadiusDimensionEnt> new_radius_dimension_record(const iges_radiusdim_222Handle& dimension) {
  if (!dimension) return nullptr;
  // The radius dimension has the same layout as the diameter: position, note, two leaders.
  return make_record<KORMIGES_RadiusDimensionEnt>(*dimension, dimension->X(), dimension->Y(), note_of(*dimension),
                                                  as_leader(dimension->getFirstLeader()),
                                                  as_leader(dimension->getSecondLeader()));
}

}  // namespace

// The interface takes the handles by value.
// NOLINTBEGIN(performance-unnecessary-value-param)

KORMIGES_GeneralNoteEnt* ir_new_general_note_record(iges_generalnote_212Handle note) {
  // The caller owns the result and has to delete it, as with the other functions of this group. An
  // empty handle gives null.
  return new_general_note_record(note).release();
}

KORMIGES_LeaderEnt* ir_new_leader_record(iges_leader_214Handle leader) { return new_leader_record(leader).release(); }

KORMIGES_AngularDimensionEnt* ir_new_angular_dimension_record(iges_angulardim_202Handle dimension) {
  return new_angular_dimension_record(dimension).release();
}

// Takes the scanner as well, since the record includes the Parameter Data of the dimension's
// curves.
KORMIGES_CurveDimensionEnt* ir_new_curve_dimension_record(iges_scan& scan, iges_curvedim_204Handle dimension) {
  return new_curve_dimension_record(scan, dimension).release();
}

KORMIGES_DiameterDimensionEnt* ir_new_diameter_dimension_record(iges_diameterdim_206Handle dimension) {
  return new_diameter_dimension_record(dimension).release();
}

KORMIGES_LinearDimensionEnt* ir_new_linear_dimension_record(iges_lineardim_216Handle dimension) {
  return new_linear_dimension_record(dimension).release();
}

// At most one of the leader and the witness line is set in the result.
KORMIGES_OrdinateDimensionEnt* ir_new_ordinate_dimension_record(iges_oordinatedim_218Handle dimension) {
  return new_ordinate_dimension_record(dimension).release();
}

// Needs the scanner for the text of the dimension's curve.
KORMIGES_PointDimensionEnt* ir_new_point_dimension_record(iges_scan& scan, iges_pointdim_220Handle dimension) {
  return new_point_dimension_record(scan, dimension).release();
}

KORMIGES_RadiusDimensionEnt* ir_new_radius_dimension_record(iges_radiusdim_222Handle dimension) {
  return new_radius_dimension_record(dimension).release();
}

// Accepts any curve and gives null unless it is a witness line, so a null result does not by
// itself mean an empty handle.
KORMIGES_WitnessLineEnt* ir_new_witness_line_record(iges_curveHandle curve) {
  return new_witness_line_record(curve).release();
}

// Replaces the whole record, including its matrix and colour definition. An empty handle leaves it
// untouched; this holds for all the fill functions.
void ir_fill_general_note_record(iges_generalnote_212Handle note, KORMIGES_GeneralNoteEnt& record) {
  fill(record, new_general_note_record(note));
}

void ir_fill_leader_record(iges_leader_214Handle leader, KORMIGES_LeaderEnt& record) {
  fill(record, new_leader_record(leader));
}

void ir_fill_angular_dimension_record(iges_angulardim_202Handle dimension, KORMIGES_AngularDimensionEnt& record) {
  fill(record, new_angular_dimension_record(dimension));
}

// The scanner comes first, as in the point dimension below. The delivery code recognises these two
// by that parameter, so changing the signature changes which call it makes.
void ir_fill_curve_dimension_record(iges_scan& scan, iges_curvedim_204Handle dimension,
                                    KORMIGES_CurveDimensionEnt& record) {
  fill(record, new_curve_dimension_record(scan, dimension));
}

void ir_fill_diameter_dimension_record(iges_diameterdim_206Handle dimension, KORMIGES_DiameterDimensionEnt& record) {
  fill(record, new_diameter_dimension_record(dimension));
}

void ir_fill_linear_dimension_record(iges_lineardim_216Handle dimension, KORMIGES_LinearDimensionEnt& record) {
  fill(record, new_linear_dimension_record(dimension));
}

// Any leader or witness line that the record held before is freed, also when the new one has none.
void ir_fill_ordinate_dimension_record(iges_oordinatedim_218Handle dimension, KORMIGES_OrdinateDimensionEnt& record) {
  fill(record, new_ordinate_dimension_record(dimension));
}

void ir_fill_point_dimension_record(iges_scan& scan, iges_pointdim_220Handle dimension,
                                    KORMIGES_PointDimensionEnt& record) {
  fill(record, new_point_dimension_record(scan, dimension));
}

// The record is built completely before the old one is touched, so an exception on the way leaves
// the caller's record as it was.
void ir_fill_radius_dimension_record(iges_radiusdim_222Handle dimension, KORMIGES_RadiusDimensionEnt& record) {
  fill(record, new_radius_dimension_record(dimension));
}

// NOLINTEND(performance-unnecessary-value-param)
