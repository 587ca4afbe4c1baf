#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "korm/base/options.h"
#include "korm/exchange/attribute_exporter.h"
#include "korm/exchange/document.h"
#include "korm/geometry/surfaces.h"
#include "korm/kernel/brep_exporter.h"

// A source document that is built by hand. It owes nothing to the IGES reader, so a fault that the reader and the
// writer share cannot cancel out.
namespace kriges::test {

// An item of any kind; it uses the fields that its type has.
struct Item {
  std::vector<Item*> below(const char* wanted_type) const;

  const char* type = nullptr;  // one of the exporter's type names; a lump's volumes are lumps too
  Item* parent = nullptr;
  std::vector<Item*> children;  // of an edge: its coedges

  bool forward = true;  // face, coedge, edge
  Gk_BaseSurface3Handle surface;
  Gk_Span range;
  bool outer = false;  // loop
  Item* edge = nullptr;
  KORMBaseCurve2DHandle pcurve;
  KORMBaseCurve3DHandle curve;
  Gk_Domain domain;
  Item *start = nullptr, *end = nullptr;
  KORMPoint3D point;

  std::optional<KORMAttributeExporter::Color> color;
  std::optional<int> layer, line_type;
  std::optional<double> line_weight;
  std::optional<bool> visible;
  std::optional<KORMString> name;
};

// A curve, taken from one parameter to another, which may be the lower.
struct Stretch {
  KORMPoint3D at(double fraction) const { return curve->eval(from + (to - from) * fraction); }

  KORMBaseCurve3DHandle curve;
  double from = 0, to = 1;
};
using Path = std::vector<Stretch>;

class Model final : public KORMDocument {
 public:
  struct Use {
    Item* edge;
    bool forward = true;
  };

  Item* add_body();
  Item* add(const char* type, Item* parent);
  // The outer shell of a new lump.
  Item* add_lump(Item* body);
  Item* add_vertex(const KORMPoint3D& point, Item* acorn = nullptr);
  // An edge that is taken downwards is not forward. Its vertices may be null.
  Item* add_edge(const Stretch& stretch, Item* start, Item* end, Item* wire = nullptr);
  Item* add_face(Item* shell, Gk_BaseSurface3Handle surface, bool forward, const Gk_Span& range = {});
  Item* add_loop(Item* face, const std::vector<Use>& uses, bool outer);

  // What the plug-in answers for the model, and the file that it writes.
  struct Written {
    KORIResult result;
    std::string text;
    std::vector<std::pair<std::string, int>> summary;  // the importer's items, in order
  };
  using Options = std::vector<std::pair<std::string, KORMValue>>;
  // The engine must have been started.
  Written write(const Options& options = {});

  KORMBRepExporter& exporter();
  const std::vector<Item*>& bodies() const { return bodies_; }

  KORIResult GetType(KORMString& type) const override;
  KORIResult GetSupportedExportRepTypes(KORMRepTypes& types) override { return types.Add(korm::rep_type::brep); }
  KORIResult GetSupportedImportRepTypes(const KORMRepTypes&, KORMRepTypes&) override { return KORIResult::Ok; }
  KORIResult GetTarvexExportRep(const KORMRepType& type, KORMExportRepresentationHandle& representation) override;
  KORIResult GetTarvexImportRep(const KORMRepType&, KORMImportRepresentationHandle&) override {
    return KORIResult::NotSupported;
  }

 private:
  std::deque<Item> items_;
  std::vector<Item*> bodies_;
};

}  // namespace kriges::test
