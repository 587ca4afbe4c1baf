#include "writing/creator.h"

#include "korm/exchange/document.h"
#include "korm/kernel/brep_importer.h"
#include "korm/kernel/brep_walk.h"
#include "topology/bodies/body_tag.h"
#include "writing/curves/curve_importer.h"

namespace kriges {

Formats::Formats(const Gk_ImportContext* context) {
  if (!context) return;
  target = KORMDocumentUtils::GetXType(context->target());
  source = KORMDocumentUtils::GetXType(context->source());
}

Gk_ObsWraper Formats::observer_of(std::string_view kind) const {
  return Gk_ImportMachine::fetchCallbackForEntity(kind, target, source, false);
}

Creator::Creator(KORMBRepExporter* source, const Gk_ImportContext* context)
    : body_(make_handle<IGES_BodyTag>()), source_(source), context_(context), attributes_(source) {}

void Creator::adopt(const KORMIdentifier& source_body, std::string_view kind) const {
  Formats(context_).observer_of(kind).setEntityCallback(source_body.GetNativeObject(), body_.get());
  attributes_.with_layer(body_.get(), source_body);
}

iges_curveHandle write_edge_curve(KORMBRepExporter& source, const KORMIdentifier& edge) {
  const korm::BRepWalk walk(source);
  const KORMIdentifier curve = walk.curve(edge);
  if (!curve.IsValid()) return {};
  KORMIgesCurveImporter writer(walk.geometry(), curve, walk.edge_domain(edge), walk.is_edge_forward(edge));
  writer.createCurve();
  return writer.getCurve();
}

}  // namespace kriges
