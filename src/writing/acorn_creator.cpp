#include "writing/acorn_creator.h"

#include "core/options.h"
#include "entities/curves/points.h"
#include "entities/values/iges_point_116.h"
#include "korm/kernel/brep_walk.h"
#include "topology/bodies/body_tag.h"

KORIResult KORMIgesAcornCreator::createPoints(const KORMIdentifier& body) {
  if (!source_ || !context_ || settings_.free_points == 0) return KORIResult::Failure;
  int acorns = 0;
  const KORIResult result = source_->GetNumberOfAcornsFromBody(body, acorns);
  if (acorns < 1) return result;

  // The free vertices are asked of the body, which answers those of all its acorns; asked once for each acorn, they
  // would be written as often.
  const korm::BRepWalk walk(*source_);
  for (const KORMIdentifier& vertex : walk.vertices(body)) {
    const KORMPoint3D* position = walk.point(vertex);
    if (!position) continue;
    const iges_entityHandle point = make_handle<iges_point_116>(kriges::genpoint(*position), nullptr);
    // The source is asked for the attributes of a free vertex as for those of a body.
    attributes_.with_layer(point, KORMIdentifier(vertex.GetNativeObject(), KORMBRepExporter::KORMBRepTypeBody,
                                                 vertex.GetRepresentation(), vertex.GetNativeType()));
    body_->addEnt(point);
    ++iges_options::iw_cpt;
  }
  if (!body_->isEmpty()) adopt(body, "WireBody");
  return result;
}
