#pragma once

#include <functional>
#include <vector>

#include "core/export.h"
#include "core/option_doc.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/handles.h"
#include "korm/base/box.h"
#include "korm/base/interval.h"
#include "korm/exchange/identifier.h"
#include "korm/kernel/region.h"
#include "writing/attribute_importer.h"
#include "writing/write_settings.h"

class KORMBRepExporter;
class KORMGeometryExporter;

// Writes one face of a source, or one region of the kernel, as a trimmed surface 144 or a bounded surface 143, and
// holds the result. Every loop becomes a composite curve in model space, in parameter space, or one in each.
class KRIGES_API IGES_SheetBody : public KORMReferenceCount {
 public:
  // Out of line: callers outside the library see none of the members' types. The interface fixes the first, which
  // leaves no room for the settings of a translation: it takes the options as they stand.
  IGES_SheetBody();
  explicit IGES_SheetBody(const kriges::WriteSettings& settings);

  // The first of each three goes by the sheet type option. After false the holder is of no use.
  bool writeFaceAsTrimmedSurface(KORMBRepExporter* source, const KORMIdentifier& face);
  bool writeFaceAsTrimSurf144(KORMBRepExporter* source, const KORMIdentifier& face);
  bool writeFaceAsBoundedSurf143(KORMBRepExporter* source, const KORMIdentifier& face);
  bool writeRegionAsTrimmedSurface(const Gk_RegionHandle& region);
  bool writeRegionAsTrimSurf144(const Gk_RegionHandle& region);
  bool writeRegionAsBoundedSurf143(const Gk_RegionHandle& region);

  iges_entityHandle getEntity() const;
  iges_entityHandle getEntityBoundedFirst() const;

  // Both grow `box` by nine points of each edge.
  static void computeFaceEdgeBox(KORMBRepExporter& source, KORMGeometryExporter* geometry, const KORMIdentifier& face,
                                 KORMBox3D& box);
  static void computeRegionEdgeBox(const Gk_RegionHandle& region, KORMBox3D& box);

 private:
  using Composite = iges_compcur_102Handle;
  enum class Form { Trimmed, Bounded };

  static constexpr double spline_tolerance = 0.001;

  struct Boundary {
    Composite model, parameter;  // empty where there is no curve
    bool outer = false;
    bool along_seam = false;
    KORMIdentifier loop;  // whose attributes it takes

    // Whether its curves in parameter space are the ones to prefer whatever the options say: where the loop runs
    // along a seam, its model-space curves leave the seam's side open.
    bool parameters_decide() const { return along_seam && parameter; }
  };
  using Boundaries = std::vector<Boundary>;
  // Appends a loop's curves to those of the two composites that are not empty handles. Answers whether every coedge
  // gave the parameter-space curve that was asked for.
  using WriteCurves = std::function<bool(const Composite& model, const Composite& parameter)>;

  // What faces and regions share: boundaries.cpp.
  Form chosen_form() const;
  // `along_seam`: model-space curves alone do not define the loop, so it has curves in parameter space whatever the
  // options say.
  Boundary make_boundary(Form form, const iges_surface& surface, bool along_seam,
                         const WriteCurves& write_curves) const;
  bool assemble(Form form, const iges_surfaceHandle& surface, const Boundaries& boundaries);
  bool assemble_144(const iges_surfaceHandle& surface, const Boundaries& boundaries);
  bool assemble_143(const iges_surfaceHandle& surface, const Boundaries& boundaries);
  iges_crvparsurf_142Handle make_142(const Boundary& boundary) const;
  // Adds the curve, and under the option for it the segments that close the gaps before and after it.
  void append_parameter_curve(const Composite& composite, const iges_curveHandle& curve, bool is_last) const;
  // Appends a loop's traced curves; answers whether there were any.
  bool append_traces(const Composite& composite, const std::vector<iges_curveHandle>& traces) const;
  static bool appendClosingSegment(const Composite& composite, const iges_genpoint3& from, const iges_genpoint3& to);
  static void setParametricUseFlag(const Composite& composite);
  static void add_samples(const KORMBaseCurve3D& curve, const Gk_Domain& domain, KORMBox3D& box);

  // Faces: face_writer.cpp. `map` leads to the written surface's parameters.
  bool write_face(Form form, KORMBRepExporter* source, const KORMIdentifier& face);
  bool writeLoopCurves(KORMBRepExporter& source, const KORMIdentifier& loop, const Composite& model,
                       const Composite& parameter, const Gk_BiLinMap& map) const;
  bool writeCoedgeCurves(KORMBRepExporter& source, const KORMIdentifier& coedge, const Composite& model,
                         const Composite& parameter, const Gk_BiLinMap& map, bool is_last) const;

  // Regions: region_writer.cpp.
  bool write_region(Form form, const Gk_RegionHandle& region);
  bool writeContourCurves(const Gk_ContourHandle& contour, const Composite& model, const Composite& parameter,
                          const Gk_BiLinMap& map) const;
  bool writeJordonCurves(const Gk_JordonHandle& piece, const Composite& model, const Composite& parameter,
                         const Gk_BiLinMap& map, bool is_last) const;

  iges_trimsurf_144Handle trimmed_;
  iges_bddsurf_143Handle bounded_;
  kriges::WriteSettings translation_settings_;  // those it was made with
  kriges::WriteSettings settings_;              // as they stand for the face or region being written
  bool model_curves_as_splines_ = false;
  kriges::AttributeTransfer attributes_;  // of the face's source
};

using IGES_SheetBodyHandle = Handle<IGES_SheetBody>;
