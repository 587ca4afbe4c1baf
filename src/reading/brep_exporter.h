#pragma once

#include <memory>

#include "core/export.h"
#include "korm/geometry/handles.h"
#include "korm/kernel/brep_exporter.h"

class IGES_DocumentTag;
class KORMGkGeometryExporter;
class KORMIgesAttributeExporter;

// The reading side's B-rep representation: the host walks a read file's bodies through it. It owns no topology.
// An item is the plain pointer of its tag, and is good until its body is post-processed. A wire and an acorn are the
// body itself. An index outside its list yields a null item, not a failure.
class KRIGES_API KORMIgesBRepExporter : public KORMDefaultBRepExporter {
 public:
  explicit KORMIgesBRepExporter(IGES_DocumentTag* document);
  ~KORMIgesBRepExporter() override;

  KORMRepType GetType() const override;
  KORIResult ProcessUserOptions() override;
  KORIResult GetRequiredOptions(KORMOptions& options) override;
  KORIResult GetAttributeExporter(KORMAttributeExporter*& exporter) override;
  // Has the document load its file, and declares the members of its groups to the linker.
  KORIResult DoPreProcess() override;

  KORIResult GetGeometryExporter(KORMGeometryExporter*& exporter) override;

  KORIResult GetNumberOfBodies(int& count) override;
  KORIResult GetBody(int index, Id& body) override;
  KORIResult PreprocessBody(const Id& body) override;
  KORIResult PostprocessBody(const Id& body) override;

  KORIResult GetNumberOfLumpsFromBody(const Id& body, int& count) override;
  KORIResult GetLumpFromBody(const Id& body, int index, Id& lump) override;
  KORIResult GetNumberOfShellsFromBody(const Id& body, int& count) override;
  KORIResult GetShellFromBody(const Id& body, int index, Id& shell) override;
  KORIResult GetNumberOfWiresFromBody(const Id& body, int& count) override;
  KORIResult GetWireFromBody(const Id& body, int index, Id& wire) override;
  KORIResult GetNumberOfAcornsFromBody(const Id& body, int& count) override;
  KORIResult GetAcornFromBody(const Id& body, int index, Id& acorn) override;

  KORIResult GetNumberOf2DShellsFromLump(const Id& lump, int& count) override;
  KORIResult Get2DShellFromLump(const Id& lump, int index, Id& shell) override;
  KORIResult GetNumberOf3DLumpsFromLump(const Id& lump, int& count) override;
  KORIResult Get3DLumpFromLump(const Id& lump, int index, Id& volume) override;
  KORIResult GetNumberOfShellsFromLump(const Id& volume, int& count) override;
  KORIResult GetShellFromLump(const Id& volume, int index, Id& shell) override;
  KORIResult GetNumberOfFacesFromShell(const Id& shell, int& count) override;
  KORIResult GetFaceFromShell(const Id& shell, int index, Id& face) override;

  KORIResult GetNumberOfEdgesFromWire(const Id& wire, int& count) override;
  KORIResult GetEdgeFromWire(const Id& wire, int index, Id& edge) override;
  KORIResult GetNumberOfVerticesFromAcorn(const Id& acorn, int& count) override;
  KORIResult GetVertexFromAcorn(const Id& acorn, int index, Id& vertex) override;

  KORIResult IsFaceForward(const Id& face, bool& forward) override;
  KORIResult GetSurfaceFromFace(const Id& face, Id& surface) override;
  KORIResult GetParameterRangeFromFace(const Id& face, double u_range[2], double v_range[2]) override;
  KORIResult GetNumberOfLoopsFromFace(const Id& face, int& count) override;
  KORIResult GetLoopFromFace(const Id& face, int index, Id& loop) override;
  KORIResult GetTrimCurvePreferenceFromFace(const Id& face, int& preference) override;

  KORIResult GetNumberOfCoedgesFromLoop(const Id& loop, int& count) override;
  KORIResult GetCoedgeFromLoop(const Id& loop, int index, Id& coedge) override;
  KORIResult IsLoopDegenerate(const Id& loop, bool& degenerate) override;
  KORIResult IsLoopOuter(const Id& loop, bool& outer) override;
  KORIResult GetFaceFromLoop(const Id& loop, Id& face) override;
  KORIResult GetVertexFromLoop(const Id& loop, Id& vertex) override;

  KORIResult IsCoedgeForward(const Id& coedge, bool& forward) override;
  KORIResult GetEdgeFromCoedge(const Id& coedge, Id& edge) override;
  KORIResult GetLoopFromCoedge(const Id& coedge, Id& loop) override;
  KORIResult GetPCurveFromCoedge(const Id& coedge, Id& pcurve) override;
  KORIResult GetDomainFromCoedge(const Id& coedge, double domain[2]) override;
  KORIResult GetPartnerFromCoedge(const Id& coedge, Id& partner) override;

  KORIResult GetNumberOfCoedgesFromEdge(const Id& edge, int& count) override;
  KORIResult GetCoedgeFromEdge(const Id& edge, int index, Id& coedge) override;
  KORIResult GetStartVertexFromEdge(const Id& edge, Id& vertex) override;
  KORIResult GetEndVertexFromEdge(const Id& edge, Id& vertex) override;
  KORIResult GetDomainFromEdge(const Id& edge, double domain[2]) override;
  KORIResult GetCurveFromEdge(const Id& edge, Id& curve) override;
  KORIResult IsEdgeForward(const Id& edge, bool& forward) override;

  KORIResult GetPointFromVertex(const Id& vertex, Id& point) override;
  KORIResult GetNumberOfEdgesFromVertex(const Id& vertex, int& count) override;
  KORIResult GetEdgeFromVertex(const Id& vertex, int index, Id& edge) override;

  KORIResult ReleaseGeometry(const Id& item, int kind) override;

  // The queries on the tags' plain pointers. A null pointer has nothing: no items, no geometry and no kind.
  virtual int GetNumberOfBodies();
  virtual void* GetBody(int index);
  virtual void PreprocessBody(void* body);
  virtual void PostprocessBody(void* body);
  virtual KORIResult ReleaseGeometry(void* item, int kind);

  virtual bool IsTopologyBody(void* body);
  virtual bool IsSheetBody(void* body);
  virtual bool IsWireBody(void* body);
  virtual bool IsVertexBody(void* body);
  virtual int GetNumberOfLumpsFromBody(void* body);
  virtual void* GetLumpFromBody(void* body, int index);
  virtual int GetNumberOfFacesFromBody(void* body);
  virtual void* GetFaceFromBody(void* body, int index);
  virtual int GetNumberOfTrimFacesFromBody(void* body);
  virtual void* GetTrimFaceFromBody(void* body, int index);
  virtual int GetNumberOfEdgesFromBody(void* body);
  virtual void* GetEdgeFromBody(void* body, int index);
  virtual int GetNumberOfEdgesFromWire(void* body);
  virtual void* GetEdgeFromWire(void* body, int index);
  int GetNumberOfVerticesFromWire(void* body);
  void* GetVertexFromWire(void* body, unsigned index);

  virtual bool IsLumpValid(void* lump);
  virtual int GetNumberOfShellsFromLump(void* lump);
  virtual void* GetShellFromLump(void* lump, int index);
  virtual int GetNumberOfFacesFromShell(void* shell);
  virtual void* GetFaceFromShell(void* shell, int index);

  // True for a null face.
  virtual bool IsFaceForward(void* face);
  // Carries the face's sense, which the surface of the identifier form does not.
  virtual Gk_Surface3Handle GetSurfaceFromFace(void* face);
  virtual KORIResult GetParameterRangeFromFace(void* face, double u_range[2], double v_range[2]);
  // These two answer a KORMCurvePreference, not the TrimCurvePreference of the identifier form.
  virtual KORIResult GetTrimCurvePreferenceFromFace(void* face, int& preference);
  virtual int GetTrimCurvePreferenceFromFace(void* face);

  virtual int GetNumberOfCoedgesFromLoop(void* loop);
  virtual void* GetCoedgeFromLoop(void* loop, int index);
  virtual void* GetFaceFromLoop(void* loop);
  virtual void* GetVertexFromLoop(void* loop);

  virtual bool IsCoedgeForward(void* coedge);
  virtual void* GetPartnerFromCoedge(void* coedge);
  virtual KORMCurve2DHandle GetPCurveFromCoedge(void* coedge);

  virtual int GetNumberOfCoedgesFromEdge(void* edge);
  virtual void* GetCoedgeFromEdge(void* edge, int index);
  virtual void* GetStartVertexFromEdge(void* edge);
  virtual void* GetEndVertexFromEdge(void* edge);
  virtual KORIResult GetDomainFromEdge(void* edge, double domain[2]);
  virtual KORMCurve3DHandle GetCurveFromEdge(void* edge);

  virtual KORIResult GetPointFromVertex(void* vertex, double xyz[3]);
  virtual int GetNumberOfEdgesFromVertex(void* vertex);
  virtual void* GetEdgeFromVertex(void* vertex, int index);

 private:
  // Whether the host wants memory saved, as it says now: on unless it switched it off. Asked at each release, since a
  // host may set it at any time, and may drive the exporter without a pre-process.
  bool asks_to_save_memory();

  IGES_DocumentTag* document_;
  std::unique_ptr<KORMIgesAttributeExporter> attribute_exporter_;
  std::unique_ptr<KORMGkGeometryExporter> geometry_exporter_;  // made when first asked for
};
