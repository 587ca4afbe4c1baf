/*
 * Remembers what the import machine answers about a pair of formats while a translation runs, and
 * gives creators their common start: a new body tag, adopted on behalf of a source body.
 * KnownFormats objects form a stack linked through outer_, with innermost_known at its top; a
 * Formats made for the same context borrows the names held there and shares the answers. Without
 * such an entry, a Formats asks the two documents itself and keeps no answer. Edge curves are
 * written here too, through KORMIgesCurveImporter.
 */
#include "writing/creator.h"

#include <utility>

#include "korm/exchange/document.h"
#include "korm/kernel/brep_importer.h"
#include "korm/kernel/brep_walk.h"
#include "topology/bodies/body_tag.h"
#include "writing/curves/curve_importer.h"

namespace kriges {

namespace {

const KnownFormats* innermost_known = nullptr;

}  // namespace

Formats::Formats(const Gk_ImportContext* context) {
  for (const KnownFormats* known = innermost_known; known; known = known->outer_) {
    if (known->context_ == context) {
      // These are views into the entry's strings, so this object must not outlive the entry.
      target_ = known->formats_.target_;
      source_ = known->formats_.source_;
      known_ = known;
      return;
    }
  }
  if (!context) return;
  target_ = own_target_ = KORMDocumentUtils::GetXType(context->target());
  source_ = own_source_ = KORMDocumentUtils::GetXType(context->source());
}

// formats_ is built before this entry joins the list, so its search can find an outer entry but
// not this half-built one.
KnownFormats::KnownFormats(const Gk_ImportContext* context)
    : context_(context), formats_(context), outer_(std::exchange(innermost_known, this)) {}

// Puts the outer entry back, so entries must end in the reverse order of their making.
KnownFormats::~KnownFormats() { innermost_known = outer_; }

bool Formats::ask(Decision& decision) const {
  if (!known_) return decision(target_, source_);
  // Decisions are told apart by the address of their function.
  for (const auto& [asked, answer] : known_->answers_)
    if (asked == &decision) return answer;
  const bool answer = decision(target_, source_);
  known_->answers_.emplace_back(&decision, answer);
  return answer;
}

Gk_ObsWraper Formats::observer_of(std::string_view kind) const {
  if (known_)
    for (const auto& [known_kind, observer] : known_->observers_)
      if (known_kind == kind) return observer;
  const Gk_ObsWraper observer = Gk_ImportMachine::fetchCallbackForEntity(kind, target_, source_, false);
  // One not found may yet be made by someone else.
  if (known_ && !observer.name().empty()) known_->observers_.emplace_back(kind, observer);
  return observer;
}

Creator::Creator(KORMBRepExporter* source, const Gk_ImportContext* context, const WriteSettings& settings)
    : body_(make_handle<IGES_BodyTag>()),
      source_(source),
      context_(context),
      attributes_(source, settings),
      settings_(settings) {}

Creator::Creator(KORMBRepExporter* source, const Gk_ImportContext* context)
    : Creator(source, context, WriteSettings::read()) {}

Creator::Creator(IGES_BodyTagHandle body) : Creator(std::move(body), WriteSettings::read()) {}

void Creator::adopt(const KORMIdentifier& source_body, std::string_view kind) const {
  Formats(context_).observer_of(kind).setEntityCallback(source_body.GetNativeObject(), body_.get());
  attributes_.with_layer(body_.get(), source_body);
}

iges_curveHandle write_edge_curve(KORMBRepExporter& source, const KORMIdentifier& edge, const WriteSettings& settings) {
  const korm::BRepWalk walk(source);
  const KORMIdentifier curve = walk.curve(edge);
  if (!curve.IsValid()) return {};
  KORMIgesCurveImporter writer(walk.geometry(), curve, walk.edge_domain(edge), walk.is_edge_forward(edge), settings);
  writer.createCurve();
  return writer.getCurve();
}

}  // namespace kriges
