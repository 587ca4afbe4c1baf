#pragma once

#include <optional>

#include "topology/bodies/body_part.h"

// The surfaces and loose faces of a body and the shells that carry their face tags.
class KRIGES_API Iges_SheetBody : public kriges::BodyPart {
 public:
  void addFace(const iges_entityHandle& entity);
  void addBaseElement(const iges_entityHandle& entity);
  // Adds a finished face in a shell of its own.
  void addFreeSurfaceFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity);
  // Shares the shells of another body's solid part.
  void addMSBOFace(const IGES_BodyTagHandle& body);
  // Takes the faces of an unstitched solid, all in one shell.
  void ProcessBadTopol(const KORMDynamicArray<IGES_FaceTagHandle>& faces);

  // Builds one face over the entity, in a shell of its own; a face that fails is reported and left out.
  void createFace(const iges_entityHandle& entity);
  // Builds the faces of every element that has none yet, splitting the surfaces that no single face can present.
  void build();

  void setFreeSurfId(bool free_surface) { free_surface_ = free_surface; }
  bool IsFreeSrf() const { return free_surface_; }

  int GetNumberOfShellsFromBody() const { return shells_.count(); }
  IGES_ShellTagHandle GetShellFromBodyAt(int index) const;

  // The list holds each face once; the count and the index see a face once per shell that holds it.
  KORMDynamicArray<IGES_FaceTagHandle> getTrimFaces() const;
  int getNumberOfTrimFaces() const;
  IGES_FaceTagHandle getTrimFaceAt(int index) const;

  KORMDynamicArray<IGES_EdgeTagHandle> getEdges() const;
  int getNumberOfEdges() const;
  IGES_EdgeTagHandle getEdgeAt(int index) const;

  void unHook();

 private:
  bool move_tags(kriges::TopologyMover& mover) override;
  void build_element(const iges_entityHandle& entity);
  void add_shell(const IGES_ShellTagHandle& shell);
  void add_shell_of(const IGES_FaceTagHandle& face);
  const KORMDynamicArray<IGES_FaceTagHandle>& shell_faces() const;
  const KORMDynamicArray<IGES_EdgeTagHandle>& distinct_edges() const;

  KORMDynamicArray<IGES_ShellTagHandle> shells_;
  mutable std::optional<KORMDynamicArray<IGES_FaceTagHandle>> shell_faces_;
  mutable std::optional<KORMDynamicArray<IGES_EdgeTagHandle>> distinct_edges_;
  bool free_surface_ = false;
};
