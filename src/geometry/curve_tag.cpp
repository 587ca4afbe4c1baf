/*
 * Turns an IGES curve entity into a curve of the framework and answers geometric questions from
 * it. Construction from an entity runs makeGkCurve, which lets build choose a builder by
 * igesTypeId and then settles type_ to match what was built. Builders also write domain_, the
 * parameter range that the entity covers, so it has no meaning before a build. A tag made around a
 * ready curve has no entity and takes its type from that curve. The later queries and edits rely
 * on curve_, type_ and domain_ agreeing with one another.
 */
#include "geometry/curve_tag.h"

#include <algorithm>
#include <vector>

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_conicarc_104.h"
#include "entities/curves/iges_offsetcrv_130.h"
#include "entities/seams.h"
#include "entities/type_sets.h"
#include "geometry/conversions.h"
#include "geometry/spline_split.h"
#include "geometry/splines.h"
#include "geometry/transforms.h"
#include "korm/geometry/spline_utils.h"

namespace {

namespace type = kriges::entity_type;

// A gap up to this share of the reader's tolerance is closed by moving a spline's last control point.
constexpr double closable_gap = 0.19;

// The discriminant test, strict so that a parabola counts as general. For x² + 4y² = 4 it compares
// 16 with 0 and holds; for xy = 1 it compares 0 with 1 and fails.
bool is_elliptic(const iges_conicarc_104& conic) {
  const double* coefficients = conic.getCoeff();
  return 4 * coefficients[0] * coefficients[2] > coefficients[1] * coefficients[1];
}

// An offset keeps the kind of a line or a circle; that of any other curve is a spline.
KORMCurveType offset_type(const iges_curve& offset) {
  // Without a base curve the id becomes 0, which falls to the spline case.
  const iges_curveHandle base = static_cast<const iges_offsetcrv_130&>(offset).get_base_curve();
  switch (base ? base->entity_id() : 0) {
    case type::line: return KORMCurveType::Line;
    case type::circular_arc: return KORMCurveType::Circle;
    default: return KORMCurveType::BSpline;
  }
}

// One point is enough for a line: at parameter 1 both its start and its direction enter the sum.
// For an ellipse the cosine and sine of 1 are both nonzero, so the centre and both axes are
// tested.
bool is_finite(const KORMLineDef3D& line) { return line.eval(1).IsFinite(); }
bool is_finite(const KORMEllipseDef3D& ellipse) { return ellipse.eval(1).IsFinite(); }
bool is_finite(const KORMBSplineDef3D& spline) { return kriges::is_finite(spline.controlPoints()); }

template <class Curve, class Definition>
KORMBaseCurve3DHandle make_curve(Definition definition) {
  // Builders report failure by returning an undefined definition. Turning that and any infinite or
  // NaN geometry into an empty handle here spares each builder a check of its own.
  if (!definition.isDefined() || !is_finite(definition)) return {};
  return make_handle<Curve>(std::move(definition));
}

// 1e-5 mm in the host's unit, and 1e-8 in one that has no such value.
double control_point_spacing() {
  switch (IGES_Def::unit_id) {
    // An inch is 25.4 mm, so 1e-5 / 25.4 gives this value; the others follow in the same way.
    case IGES_Def::Inch: return 3.9370078740157475e-7;
    case IGES_Def::Millimetre: return 1e-5;
    case IGES_Def::Foot: return 3.280839895013123e-8;
    case IGES_Def::Mile: return 6.2137119223733406e-12;
    case IGES_Def::Kilometre: return 1e-11;
    case IGES_Def::Mil: return 0.00039370078740157485;
    case IGES_Def::Centimetre: return 1e-6;
    case IGES_Def::MicroInch: return 0.39370078740157477;
    default: return 1e-8;
  }
}

// The members whose curves a composite runs along, in order, nested composites opened: a point set is no curve.
void collect_leaves(const iges_compcur_102& composite, std::vector<iges_curveHandle>& leaves) {
  // Depth first, so the leaves of a nested composite take the place that it had among its
  // siblings.
  for (const iges_curveHandle& member : composite.members()) {
    if (member->entity_id() == type::composite_curve)
      collect_leaves(static_cast<const iges_compcur_102&>(*member), leaves);
    else if (member->entity_id() != type::copious_data || !kriges::is_point_set_form(member->form()))
      leaves.push_back(member);
  }
}

// `next` appended to `chain` at the end of its domain, which it must start from within the reader's tolerance. Both
// are clamped and of one degree; the joint has that multiplicity, and `next` keeps its weights in proportion.
bool append(KORMBSpline3D& chain, KORMBSpline3D next) {
  // Shifts `next` without stretching it: after a chain over [0, 2], a piece over [5, 8] moves by
  // -3 to [2, 5].
  next.apply(Gk_LinMap(1, chain.domain().high() - next.domain().low()));
  KORMPolygonWeight3D& points = chain.controlPoints();
  const KORMWeightPoint3D& joint = points.back();
  if (joint.GetCoords().DistanceTo(next.controlPoints().front().GetCoords()) > IGES_Def::tolerance) return false;
  // Scaling all weights of a rational spline by one factor leaves its shape alone. Weights of 2
  // and 0.5 at the joint give a factor of 4, after which both sides agree and the first point of
  // `next` can be left out. `joint` refers into the array that the loop extends, so it is read
  // only before the loop.
  const double factor = joint.GetWeight() / next.controlPoints().front().GetWeight();
  for (int i = 1; i < next.controlPoints().count(); ++i) points.add(next.controlPoints()[i] * factor);
  std::vector<double> knots(chain.knots().values().begin(), chain.knots().values().end());
  // The chain already holds the knots of the joint, so as many as the degree are skipped: 0 0 1 1
  // and 1 1 3 3 of degree 2 join as 0 0 1 1 3 3. The maximum keeps rounding in the shift from
  // making the knots decrease.
  for (const double knot : next.knots().values().subspan(chain.degree())) knots.push_back(std::max(knot, knots.back()));
  chain = KORMBSpline3D(Gk_Partition(chain.degree(), std::move(knots), /*drop_ends=*/false), std::move(points),
                        /*periodic=*/false);
  return true;
}

// A composite is one spline of its members, end to end, each over the length of its own domain, as the parameter
// of a composite runs. Not defined when a member has no curve or does not start where the one before ends.
KORMBSplineDef3D composite_spline(const iges_compcur_102& composite) {
  std::vector<iges_curveHandle> leaves;
  collect_leaves(composite, leaves);
  std::vector<KORMBSpline3D> pieces;
  int degree = 1;
  for (const iges_curveHandle& leaf : leaves) {
    // spline_of has already cut the piece to the domain of its member, so the composite takes in
    // just the part in use.
    KORMBSpline3D piece = IGES_CurveTag::spline_of(leaf);
    if (!piece.isDefined()) return {};
    degree = std::max(degree, piece.degree());
    pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) return {};
  for (KORMBSpline3D& piece : pieces) {
    // Both steps prepare for append, which needs open pieces of a common degree. A line followed
    // by a cubic makes the line a cubic too.
    piece.setPeriodicFlag(false);
    piece.elevateDegree(degree);
  }
  KORMBSpline3D chain = std::move(pieces.front());
  // One gap gives up the whole composite; no partial chain is returned.
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (!append(chain, std::move(pieces[i]))) return {};
  // The composite's own placement comes last, over members that are already joined.
  return kriges::placed(std::move(chain), composite);
}

}  // namespace

// The entity has to be stored first, since the build reads it. A failed build does not throw here,
// so callers test isCrvValid before they use the curve.
IGES_CurveTag::IGES_CurveTag(iges_curveHandle curve, bool, bool makeG1) : entity_(std::move(curve)) {
  makeGkCurve(makeG1);
}

// With no entity, the type can come only from the curve. The domain is taken as given.
IGES_CurveTag::IGES_CurveTag(KORMCurve3DHandle curve, const Gk_Domain& domain)
    : curve_(std::move(curve)), domain_(domain) {
  SetGkCurveType();
}

KORMBSplineDef3D IGES_CurveTag::spline_of(iges_curveHandle curve) {
  IGES_CurveTag tag;
  tag.entity_ = std::move(curve);
  // Kinds other than a B-spline are built as curves and converted by the framework. An empty
  // handle also goes this way and comes out as an undefined spline, because makeGkCurve does
  // nothing without an entity.
  if (tag.igesTypeId() != BSpline) {
    tag.makeGkCurve();
    return tag.bspline(tag.domain_);
  }
  KORMBSplineDef3D spline = tag.getBSpline();
  if (!spline.isDefined() || !is_finite(spline)) return {};
  // The entity may use less than the full range of its knots, so the spline is cut to the range in
  // use.
  if (!tag.domain_.isSame(spline.domain())) spline = IGES_BSplineSplitUtil3D(std::move(spline)).subset(tag.domain_);
  return spline;
}

iges_entityHandle IGES_CurveTag::getIGESEntity() const { return entity_; }

// UnknownCurve stands for a missing entity as well as for a composite, which build recognises by
// its entity id instead.
IGES_CurveTag::CurveType IGES_CurveTag::igesTypeId() const {
  switch (entity_ ? entity_->entity_id() : 0) {
    case type::line: return Line;
    case type::circular_arc: return CircularArc;
    case type::conic_arc: return is_elliptic(static_cast<iges_conicarc_104&>(*entity_)) ? EllipticArc : GeneralConic;
    case type::parametric_spline_curve: return ParametricSpline;
    case type::bspline_curve: return BSpline;
    case type::offset_curve: return OffsetCurve;
    case type::copious_data: return CopiousData;
    default: return UnknownCurve;
  }
}

void IGES_CurveTag::SetGkCurveType() {
  // The type is settled once, and only when there is a curve. Other methods depend on this: a
  // known type_ implies that curve_ can be dereferenced.
  if (type_ != KORMCurveType::Unknown || !curve_) return;
  switch (igesTypeId()) {
    // Reached for a curve given without an entity and for a composite.
    case UnknownCurve: type_ = curve_->GetKORMCurveType(); break;
    case Line: type_ = KORMCurveType::Line; break;
    case CircularArc:
    // A true ellipse built from a conic is marked Circle too, so type_ alone does not prove a
    // constant radius.
    case EllipticArc: type_ = KORMCurveType::Circle; break;
    case OffsetCurve: type_ = offset_type(*entity_); break;
    default: type_ = KORMCurveType::BSpline;
  }
}

KORMCurve3DHandle IGES_CurveTag::makeGkCurve(bool makeG1) {
  // Once a curve exists, later calls return it and ignore makeG1.
  if (entity_ && !curve_) {
    curve_ = KORMCurve3D::Create(build(makeG1));
    SetGkCurveType();
  }
  return curve_;
}

KORMBaseCurve3DHandle IGES_CurveTag::build(bool makeG1) {
  switch (igesTypeId()) {
    case Line: return make_curve<KORMLine3D>(getLine());
    case CircularArc: return make_curve<KORMEllipse3D>(getEllipse());
    case EllipticArc: return make_curve<KORMEllipse3D>(getConicEllipse());
    case GeneralConic: return make_curve<KORMBSCurve3D>(getConicGeneral());
    // The only kind on which makeG1 has an effect.
    case ParametricSpline: return make_curve<KORMBSCurve3D>(getParSpline(makeG1));
    case BSpline: return make_curve<KORMBSCurve3D>(getBSpline());
    case OffsetCurve: return build_offset();
    case CopiousData: return build_polyline();
    case UnknownCurve: break;
  }
  if (entity_->entity_id() == type::composite_curve) return build_composite();
  kriges::report_assertion(kriges::Check::curve_kind_unknown);
  return {};
}

KORMBaseCurve3DHandle IGES_CurveTag::build_offset() {
  // SetGkCurveType uses the same function for type_. The two must keep agreeing, because
  // spline_curve casts without a check on the strength of that type.
  switch (offset_type(*entity_)) {
    case KORMCurveType::Line: return make_curve<KORMLine3D>(getOffsetLine());
    case KORMCurveType::Circle: return make_curve<KORMEllipse3D>(getOffsetArc());
    default: return make_curve<KORMBSCurve3D>(getOffsetSpline());
  }
}

KORMBaseCurve3DHandle IGES_CurveTag::build_composite() {
  KORMBaseCurve3DHandle curve =
      make_curve<KORMBSCurve3D>(composite_spline(static_cast<const iges_compcur_102&>(*entity_)));
  // The parameter runs on through the members: domains [0, 1] and [2, 5] give a composite over [0,
  // 4].
  if (curve) domain_ = static_cast<const KORMBSCurve3D&>(*curve).getData().domain();
  return curve;
}

KORMBaseCurve3DHandle IGES_CurveTag::build_polyline() {
  // The polyline is converted to a B-spline entity and built by a temporary tag, whose domain and
  // geometry are then taken over. Point i lies at parameter i, so four points give [0, 3]. An
  // unsupported form or a polyline without length ends as an empty handle.
  const IGES_CurveTag polyline(convertCopiousData(entity_));
  if (!polyline.isCrvValid()) return {};
  domain_ = polyline.domain_;
  return polyline.curve_->getBase();
}

KORMPoint* IGES_CurveTag::evaluate(double t) const {
  // The point is new, for the caller to delete, and null when there is no curve.
  if (!kriges::verify(curve_, kriges::Check::curve_tag_evaluate)) return nullptr;
  return new KORMPoint(curve_->eval(t));
}

double IGES_CurveTag::invert(const KORMPoint3D& point, KORMCurveDerivatives3D* derivatives) const {
  // The 0 returned without a curve is also an ordinary parameter, so only the assertion tells the
  // two apart.
  return kriges::verify(curve_, kriges::Check::curve_tag_invert) ? curve_->invert(point, derivatives) : 0.0;
}

Gk_Domain IGES_CurveTag::principalRange() const { return curve_ ? curve_->principalRange() : Gk_Domain(); }

KORIResult IGES_CurveTag::GetBoundingBox(Gk_Domain range, KORMBox3D& box) const {
  return curve_ ? curve_->GetBoundingBox(range, box) : KORIResult(KORIResult::Failure);
}

KORMBSplineDef3D IGES_CurveTag::bspline(const Gk_Domain& range) const {
  return curve_ ? curve_->bspline(range) : KORMBSplineDef3D();
}

void IGES_CurveTag::traverse(KORMCurveCallback3D* visitor) const {
  if (curve_) curve_->traverse(visitor);
}

void IGES_CurveTag::dump(KORMStreamFormatter& out) const {
  if (curve_) curve_->dump(out);
}

double IGES_CurveTag::length(Gk_Domain range) const {
  return curve_ && range.isContained(domain_) ? eval(range.low()).DistanceTo(eval(range.high())) : -1.0;
}

bool IGES_CurveTag::isClosed() const {
  const KORMBSCurve3D* spline = spline_curve();
  // For a spline this reads the periodic flag and does not compare the end points; ensureClosed is
  // what sets that flag.
  return spline ? spline->getData().isPeriodic() : is_arc();
}

bool IGES_CurveTag::GetParamScale(double& scale) const {
  return type_ == KORMCurveType::Line && curve_->getBase()->GetParamScale(scale);
}

void IGES_CurveTag::apply(const KORMMorph3D& morph) {
  if (curve_) curve_->apply(morph);
  // While writing, the entity has to follow the curve, or the two would describe different places.
  // At other times the entity stays as it is.
  if (entity_ && IGES_Def::current_status == IGES_Def::Writing) entity_->apply(*makeTransformFromMorph(morph));
}

void IGES_CurveTag::reverse() {
  if (!curve_) return;
  curve_->negate();
  // Negating the curve moves the point at t to -t, so the domain must be mirrored with it: [1, 3]
  // becomes [-3, -1]. The entity keeps its direction.
  domain_.apply(Gk_LinMap::negation());
}

bool IGES_CurveTag::ensureClosed(double, double& gap) {
  // Stays -1 when nothing is measured, as for a line, and when a spline is refused below.
  gap = -1;
  if (is_arc()) {
    gap = start_point().DistanceTo(end_point());
    // A half circle over [0, π] is widened to [0, 2π], while `gap` still reports how far apart its
    // ends were.
    if (!Gk_Func::equal(gap, 0)) domain_ = {domain_.low(), domain_.low() + korm::two_pi};
  } else if (KORMBSCurve3D* curve = spline_curve()) {
    KORMBSplineDef3D& spline = curve->getData();
    const KORMWeightPoint3D& start = spline.controlPoints().front();
    KORMWeightPoint3D& end = spline.controlPoints().back();
    const double distance = start.GetCoords().DistanceTo(end.GetCoords());
    // Refused before any change, so the spline is still as it was.
    if (distance > Gk_Def::FuzzPos && !spline.isClampedEnds()) return false;
    gap = distance;
    // The flag is set however wide the gap is, so the caller has to judge by `gap`. With a
    // tolerance of 0.001, the end point moves only for gaps up to 0.00019.
    spline.setPeriodicFlag(true);
    // The end becomes the start, weight and all, so that the two ends of the period are one point.
    if (gap <= closable_gap * IGES_Def::tolerance) end = start;
  }
  return true;
}

void IGES_CurveTag::fixCurvedegeneracy() {
  if (!spline_curve()) return;
  KORMBSplineDef3D& spline = kriges::unshared_spline(curve_);
  // The spacing follows the host's unit, so the same physical distance counts as coincident in
  // each listed unit. domain_ is left as it is.
  spline = Gk_SplineUtil::correctCrvCoincidentVertices(std::move(spline), control_point_spacing());
}

KORMSequenceBaseCurveHandle IGES_CurveTag::copy() const {
  kriges::report_assertion(kriges::Check::curve_tag_copy);
  return {};
}

double IGES_CurveTag::period() const {
  kriges::report_assertion(kriges::Check::curve_tag_period);
  return 0;
}

KORMBSCurve3D* IGES_CurveTag::spline_curve() const {
  if (type_ != KORMCurveType::BSpline) return nullptr;
  // A curve that was given to the tag may be a wrapper or a view, where one that it built is the spline itself.
  KORMBaseCurve3D* base = curve_->getBase();
  // The cast is unchecked and holds only while each builder's curve class matches the type that
  // SetGkCurveType gives its entity.
  if (entity_) return static_cast<KORMBSCurve3D*>(base);
  KORMBSCurve3D* spline = dynamic_cast<KORMBSCurve3D*>(base);
  return spline && spline->isDefined() ? spline : nullptr;
}

// A curve given to the tag may report Ellipse itself, so both types have to be accepted.
bool IGES_CurveTag::is_arc() const { return type_ == KORMCurveType::Circle || type_ == KORMCurveType::Ellipse; }

double kriges::get_curve_length(const iges_curveHandle& curve) {
  const IGES_CurveTag tag(curve);
  // Measured by the framework's curve over the entity's own domain; a curve that cannot be built
  // counts as 0.
  return tag.isCrvValid() ? tag.getGkCurve()->length(tag.getDomain()) : 0.0;
}

void kriges::get_curve_domain(const iges_curveHandle& curve, double& start, double& end) {
  const IGES_CurveTag tag(curve);
  // `start` and `end` keep their former values here, so callers should set them beforehand.
  if (!tag.isCrvValid()) return;
  start = tag.getDomain().low();
  end = tag.getDomain().high();
}
