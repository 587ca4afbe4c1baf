#pragma once

#include "topology/face_tag.h"
#include "topology/registries.h"

// The faces of a shell 514, which share their edges and vertices; or the faces that a sheet body puts together.
class KRIGES_API IGES_ShellTag : public IGES_EntityTag {
 public:
  using Faces = KORMDynamicArray<IGES_FaceTagHandle>;

  IGES_ShellTag() = default;
  // Resets the registries and builds the faces. One that cannot be built, or throws the library's own exception, is
  // left out; any other exception passes.
  IGES_ShellTag(const iges_shell_514Handle& entity, IGES_LumpTag* lump);
  IGES_ShellTag(const IGES_ShellTag&) = default;
  // Resets the registries.
  ~IGES_ShellTag() override;

  IGES_LumpTagHandle getLump() const;
  IGES_ShellTagHandle getNext() const { return {}; }

  const Faces& faces() const { return faces_; }
  Faces getFaces() const { return faces_; }
  int getNumberOfFaces() const { return faces_.count(); }
  IGES_FaceTagHandle getFaceAt(int index) const { return faces_.valueAt(index); }
  IGES_FaceTagHandle getFace() const { return getFaceAt(0); }
  void addFace(IGES_FaceTagHandle face) { faces_.add(std::move(face)); }
  // Each edge once, in the order of first use.
  KORMDynamicArray<IGES_EdgeTagHandle> getEdges() const;

  // Turns the shell inside out: every face changes its sense and the direction of its loops.
  void reverse();
  void unHook();

  static IGES_edgelist_map edgeListMap;
  static IGES_VertexRefMap vertMap;

 protected:
  void setFaceTagVector();
  iges_shell_514Handle getEnt() const { return entity_; }

 private:
  iges_shell_514Handle entity_;
  kriges::Link<IGES_LumpTag> lump_;
  Faces faces_;
};
