/*
 * Answers an exporter's questions about a B-rep from a tree of items built by hand. The add
 * functions grow the tree and link each item to its parent, and the exporter wraps item pointers
 * in identifiers that it later unwraps to answer the next question. Geometry is passed on as the
 * identifier of the stored surface or curve. A write runs the converter with the model as source
 * and a temporary IGES file as target, then gathers the result, the text and the summary.
 */
#include "tests/support/model_source.h"

#include <algorithm>
#include <iterator>

#include "korm/exchange/converter.h"
#include "korm/geometry/geometry_exporter.h"
#include "plugin/entry_points.h"
#include "tests/support/iges_fixture.h"

namespace kriges::test {
namespace {

using Types = KORMBRepExporter;

// The identifier must carry an item, as those that name() makes from a non-null pointer do. The
// identifiers of points and geometry do not belong here.
Item& item_of(const KORMIdentifier& id) { return *id.As<Item>(); }

// Callers that pass a container's size name Value as int, so that the size converts to the type of
// the out parameter.
template <class Value>
KORIResult answer(Value& out, const Value& value) {
  out = value;
  return KORIResult::Ok;
}

class ModelAttributes final : public KORMAttributeExporter {
 public:
  using Id = KORMIdentifier;

  KORIResult GetColor(const Id& id, Color& out) override { return optional(item_of(id).color, out); }
  KORIResult GetLayer(const Id& id, int& out) override { return optional(item_of(id).layer, out); }
  KORIResult GetName(const Id& id, KORMString& out) override { return optional(item_of(id).name, out); }
  KORIResult GetLineWeight(const Id& id, double& out) override { return optional(item_of(id).line_weight, out); }
  KORIResult GetVisibility(const Id& id, bool& out) override { return optional(item_of(id).visible, out); }
  KORIResult GetLineStyle(const Id& id, int& out, DashPattern&) override {
    return optional(item_of(id).line_type, out);
  }

 private:
  // An attribute that was never set answers Unexpected and leaves `out` as it was, so unset
  // differs from a zero or an empty name.
  template <class Value>
  static KORIResult optional(const std::optional<Value>& value, Value& out) {
    return value ? answer(out, *value) : KORIResult(KORIResult::Unexpected);
  }
};

// Holds the model by reference, so the model must outlive it. Each answer is read from the items
// at the time of the call, so changes made to the tree between calls show.
class ModelExporter final : public KORMDefaultBRepExporter {
 public:
  explicit ModelExporter(Model& model) : KORMDefaultBRepExporter(&model), model_(model) {}

  KORIResult GetAttributeExporter(KORMAttributeExporter*& out) override {
    return answer<KORMAttributeExporter*>(out, &attributes_);
  }
  KORIResult GetGeometryExporter(KORMGeometryExporter*& out) override {
    return answer<KORMGeometryExporter*>(out, &geometry_);
  }

  KORIResult GetNumberOfBodies(int& n) override { return answer<int>(n, model_.bodies().size()); }
  // The index is not checked here, so it must lie below the number of bodies.
  KORIResult GetBody(int i, Id& out) override { return name(model_.bodies()[i], out); }
  KORIResult PreprocessBody(const Id&) override { return KORIResult::Ok; }
  KORIResult PostprocessBody(const Id&) override { return KORIResult::Ok; }

  // A body's children may be of several kinds, so they are counted and indexed within one type.
  // With the children lump, wire, lump, there are two lumps, and lump 1 is the third child.
  KORIResult GetNumberOfLumpsFromBody(const Id& id, int& n) override { return count(id, KORMBRepTypeLump, n); }
  KORIResult GetLumpFromBody(const Id& id, int i, Id& out) override { return child(id, KORMBRepTypeLump, i, out); }
  KORIResult GetNumberOfShellsFromBody(const Id& id, int& n) override { return count(id, KORMBRepTypeShell, n); }
  KORIResult GetShellFromBody(const Id& id, int i, Id& out) override { return child(id, KORMBRepTypeShell, i, out); }
  KORIResult GetNumberOfWiresFromBody(const Id& id, int& n) override { return count(id, KORMBRepTypeWire, n); }
  KORIResult GetWireFromBody(const Id& id, int i, Id& out) override { return child(id, KORMBRepTypeWire, i, out); }
  KORIResult GetNumberOfAcornsFromBody(const Id& id, int& n) override { return count(id, KORMBRepTypeAcorn, n); }
  KORIResult GetAcornFromBody(const Id& id, int i, Id& out) override { return child(id, KORMBRepTypeAcorn, i, out); }

  // Below the body the children are taken as they stand, without a look at their type. A lump's
  // list thus serves as lumps or as shells according to the question, and the caller must know
  // which level it has reached.
  KORIResult GetNumberOf3DLumpsFromLump(const Id& id, int& n) override { return count(id, n); }
  KORIResult Get3DLumpFromLump(const Id& id, int i, Id& out) override { return child(id, i, out); }
  KORIResult GetNumberOfShellsFromLump(const Id& id, int& n) override { return count(id, n); }
  KORIResult GetShellFromLump(const Id& id, int i, Id& out) override { return child(id, i, out); }
  KORIResult GetNumberOfFacesFromShell(const Id& id, int& n) override { return count(id, n); }
  KORIResult GetFaceFromShell(const Id& id, int i, Id& out) override { return child(id, i, out); }
  KORIResult GetNumberOfEdgesFromWire(const Id& id, int& n) override { return count(id, n); }
  KORIResult GetEdgeFromWire(const Id& id, int i, Id& out) override { return child(id, i, out); }
  // As the framework tables them, these are asked with the body and answer the vertices of all of its acorns.
  KORIResult GetNumberOfVerticesFromAcorn(const Id& id, int& n) override {
    return answer<int>(n, free_vertices(id).size());
  }
  KORIResult GetVertexFromAcorn(const Id& id, int i, Id& out) override { return name(free_vertices(id).at(i), out); }
  KORIResult GetNumberOfLoopsFromFace(const Id& id, int& n) override { return count(id, n); }
  KORIResult GetLoopFromFace(const Id& id, int i, Id& out) override { return child(id, i, out); }
  KORIResult GetNumberOfCoedgesFromLoop(const Id& id, int& n) override { return count(id, n); }
  KORIResult GetCoedgeFromLoop(const Id& id, int i, Id& out) override { return child(id, i, out); }
  // The coedges in an edge's child list have the loop as their parent; add_loop enters them in
  // both lists.
  KORIResult GetNumberOfCoedgesFromEdge(const Id& id, int& n) override { return count(id, n); }
  KORIResult GetCoedgeFromEdge(const Id& id, int i, Id& out) override { return child(id, i, out); }

  KORIResult IsFaceForward(const Id& id, bool& out) override { return answer(out, item_of(id).forward); }
  KORIResult IsCoedgeForward(const Id& id, bool& out) override { return answer(out, item_of(id).forward); }
  KORIResult IsEdgeForward(const Id& id, bool& out) override { return answer(out, item_of(id).forward); }
  KORIResult IsLoopOuter(const Id& id, bool& out) override { return answer(out, item_of(id).outer); }

  KORIResult GetFaceFromLoop(const Id& id, Id& out) override { return name(item_of(id).parent, out); }
  KORIResult GetLoopFromCoedge(const Id& id, Id& out) override { return name(item_of(id).parent, out); }
  KORIResult GetEdgeFromCoedge(const Id& id, Id& out) override { return name(item_of(id).edge, out); }
  KORIResult GetStartVertexFromEdge(const Id& id, Id& out) override { return name(item_of(id).start, out); }
  KORIResult GetEndVertexFromEdge(const Id& id, Id& out) override { return name(item_of(id).end, out); }
  // Only an edge with exactly two uses gives partners. With one use, or with three, the answer is
  // Ok with an empty identifier.
  KORIResult GetPartnerFromCoedge(const Id& id, Id& out) override {
    const std::vector<Item*>& uses = item_of(id).edge->children;
    // The comparison serves as the index: if the first use is the one asked about, it is true and
    // picks use 1, otherwise it picks use 0.
    return name(uses.size() != 2 ? nullptr : uses[uses[0] == &item_of(id)], out);
  }

  KORIResult GetSurfaceFromFace(const Id& id, Id& out) override { return name_geometry(item_of(id).surface, out); }
  KORIResult GetPCurveFromCoedge(const Id& id, Id& out) override { return name_geometry(item_of(id).pcurve, out); }
  KORIResult GetCurveFromEdge(const Id& id, Id& out) override { return name_geometry(item_of(id).curve, out); }
  // The identifier holds the address of the point inside the item, which stays put because the
  // model never moves its items.
  KORIResult GetPointFromVertex(const Id& id, Id& out) override { return answer(out, Id(&item_of(id).point)); }
  KORIResult GetParameterRangeFromFace(const Id& id, double u[2], double v[2]) override {
    item_of(id).range.GetDoubles(u, v);
    return KORIResult::Ok;
  }
  KORIResult GetDomainFromEdge(const Id& id, double ends[2]) override { return domain(item_of(id).domain, ends); }
  KORIResult GetDomainFromCoedge(const Id& id, double ends[2]) override { return domain(item_of(id).domain, ends); }

 private:
  // A null item is a valid answer: an empty identifier and Ok. An edge built without vertices
  // answers its start and end this way.
  KORIResult name(Item* item, Id& out) const { return answer(out, item ? Id(item, item->type, this) : Id()); }
  // Missing geometry is a Failure, unlike a missing item, so a coedge without a pcurve is told
  // apart by the result.
  static KORIResult name_geometry(const KORMPersistent* geometry, Id& out) {
    return geometry ? answer(out, Id(geometry->GetNativeIdentifier())) : KORIResult(KORIResult::Failure);
  }
  static KORIResult count(const Id& id, int& n) { return answer<int>(n, item_of(id).children.size()); }
  static KORIResult count(const Id& id, const char* type, int& n) {
    return answer<int>(n, item_of(id).below(type).size());
  }
  KORIResult child(const Id& id, int i, Id& out) const { return name(item_of(id).children.at(i), out); }
  KORIResult child(const Id& id, const char* type, int i, Id& out) const {
    return name(item_of(id).below(type).at(i), out);
  }
  // Joins the vertices of the body's acorns in the order of the acorns. The list is built anew for
  // each question, so an index stays meaningful only while the tree is unchanged.
  static std::vector<Item*> free_vertices(const Id& body) {
    std::vector<Item*> vertices;
    for (const Item* acorn : item_of(body).below(KORMBRepTypeAcorn))
      vertices.insert(vertices.end(), acorn->children.begin(), acorn->children.end());
    return vertices;
  }
  static KORIResult domain(const Gk_Domain& range, double ends[2]) {
    ends[0] = range.low();
    ends[1] = range.high();
    return KORIResult::Ok;
  }

  Model& model_;
  // Both helpers are handed out by address, so those pointers last only as long as this exporter.
  ModelAttributes attributes_;
  KORMGkGeometryExporter geometry_;
};

}  // namespace

// Looks at direct children only and compares the addresses of the type names, not their
// characters. Types must therefore come from the exporter's own constants; an equal string stored
// elsewhere need not match.
std::vector<Item*> Item::below(const char* wanted_type) const {
  std::vector<Item*> found;
  std::copy_if(children.begin(), children.end(), std::back_inserter(found),
               [&](const Item* item) { return item->type == wanted_type; });
  return found;
}

Item* Model::add(const char* type, Item* parent) {
  // A deque that grows at its end leaves its elements in place, so the raw pointers held by
  // parents, edges and callers stay valid.
  Item* item = &items_.emplace_back();
  item->type = type;
  item->parent = parent;
  if (parent) parent->children.push_back(item);
  return item;
}

Item* Model::add_body() { return bodies_.emplace_back(add(Types::KORMBRepTypeBody, nullptr)); }

// Builds body, lump, inner lump, shell, and returns the shell, ready for add_face. The extra level
// is there because the exporter is asked for a lump's 3D lumps before their shells.
Item* Model::add_lump(Item* body) {
  return add(Types::KORMBRepTypeShell, add(Types::KORMBRepTypeLump, add(Types::KORMBRepTypeLump, body)));
}

Item* Model::add_vertex(const KORMPoint3D& point, Item* acorn) {
  Item* vertex = add(Types::KORMBRepTypeVertex, acorn);
  vertex->point = point;
  return vertex;
}

Item* Model::add_edge(const Stretch& stretch, Item* start, Item* end, Item* wire) {
  Item* edge = add(Types::KORMBRepTypeEdge, wire);
  edge->curve = stretch.curve;
  edge->forward = stretch.from < stretch.to;
  // The domain always follows the edge's own direction, so a stretch taken downwards is negated to
  // run upwards. From 2 to 5 gives 2 to 5 and forward; from 5 to 2 gives -5 to -2 and not forward.
  // Equal ends count as not forward.
  edge->domain = edge->forward ? Gk_Domain(stretch.from, stretch.to) : Gk_Domain(-stretch.from, -stretch.to);
  edge->start = start;
  edge->end = end;
  return edge;
}

Item* Model::add_face(Item* shell, Gk_BaseSurface3Handle surface, bool forward, const Gk_Span& range) {
  Item* face = add(Types::KORMBRepTypeFace, shell);
  face->surface = std::move(surface);
  face->forward = forward;
  face->range = range;
  return face;
}

Item* Model::add_loop(Item* face, const std::vector<Use>& uses, bool outer) {
  Item* loop = add(Types::KORMBRepTypeLoop, face);
  loop->outer = outer;
  for (const auto& [edge, forward] : uses) {
    Item* coedge = add(Types::KORMBRepTypeCoedge, loop);
    coedge->edge = edge;
    coedge->forward = forward;
    // A coedge that runs against its edge has the edge's domain negated: 2 to 5 becomes the
    // interval between -5 and -2.
    coedge->domain = forward ? edge->domain : edge->domain.mapped(Gk_LinMap::negation());
    // Finding a partner depends on this entry. A seam, used twice by one loop, gets two coedges
    // here that are partners of each other.
    edge->children.push_back(coedge);
  }
  return loop;
}

KORIResult Model::GetType(KORMString& type) const { return answer(type, KORMString("Model")); }

// Only the brep type is served, and each request makes a new exporter over the same model.
KORIResult Model::GetTarvexExportRep(const KORMRepType& type, KORMExportRepresentationHandle& representation) {
  if (type != korm::rep_type::brep) return KORIResult::NotSupported;
  representation = make_handle<ModelExporter>(*this);
  return KORIResult::Ok;
}

KORMBRepExporter& Model::exporter() {
  KORMExportRepresentation* representation = nullptr;
  GetExportRep(korm::rep_type::brep, representation);
  return static_cast<KORMBRepExporter&>(*representation);
}

Model::Written Model::write(const Options& options) {
  KORMDocumentFactory factory;
  factory.RegisterFormat("IGES", KORMIgesCreateReaderDocument, KORMIgesCreateWriterDocument);
  const TempFile file;
  KORIDocument source(this), target;
  target.SetType("IGES");
  target.SetFileHandle(make_handle<KORMFile>(file.path()));
  // Options must be on the target before the conversion starts.
  for (const auto& [name, value] : options) target.GetOptions().AddOption(name, value);
  KORIConverter converter(make_handle<KORMConverter>(factory));
  // Braced initialisers are evaluated from left to right, so the file is read only after the
  // conversion has written it. The text is copied because the temporary file is local to this
  // call.
  Written written{converter.Convert(source, target), file.text(), {}};
  for (const auto& item : converter.GetSummary().GetItems()) written.summary.emplace_back(item.name, item.count);
  return written;
}

}  // namespace kriges::test
