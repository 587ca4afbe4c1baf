#pragma once

#include "entities/iges_entity.h"
#include "korm/base/array.h"

class iges_generalnote_212;
using iges_generalnote_212Handle = Handle<iges_generalnote_212>;

namespace kriges {

// What all annotation entities share: they are never written, and a matrix is kept beside their data, not applied to
// it. A copy starts from a default entity.
class KRIGES_API Annotation : public iges_entity {
 public:
  int write_to_iges_file(std::FILE*, std::FILE*) override { return 1; }
  using iges_entity::apply;
  void apply(const iges_xform_124& m) override;

 protected:
  Annotation() = default;
  Annotation(const Annotation&) : iges_entity() {}
  // Pointers to annotations come from the file untested. For an entry that is not of `type` this reads nothing, and
  // neither does `read_annotation`, so that the entry is not marked as read and what it really holds is not lost.
  Annotation(int type, int de, iges_scan& scan);

  enum class Root { IfIndependent, Always };
  void read_annotation(iges_scan& scan, Root root, Step<const iges_pd_record> read);

  // Takes the validity, and a matrix and a colour definition of its own.
  void copy_appearance_from(const Annotation& source);
};

// An annotation whose first parameter points at its general note. Copies share the note and all other parts.
class KRIGES_API NotedAnnotation : public Annotation {
 public:
  int DeNote() const { return note_pointer_; }
  // Present once the annotation is read, but not valid when its pointer names no note.
  iges_generalnote_212Handle getGenNote() const { return note_; }

 protected:
  using Annotation::Annotation;

  // Reads the note, then the other parameters through `read`.
  void read_with_note(iges_scan& scan, Step<const iges_pd_record> read);

 private:
  int note_pointer_ = 0;
  iges_generalnote_212Handle note_;
};

// A new leader, valid or not. An optional one is left out for a pointer of 0.
iges_entityHandle read_leader(int de, iges_scan& scan);
iges_entityHandle read_optional_leader(int de, iges_scan& scan);
// The leaders whose pointers follow their count in parameter `n`.
KORMDynamicArray<iges_entityHandle> read_counted_leaders(const iges_pd_record& record, int n, iges_scan& scan);

// The curve that a dimension points at. Unless it is a witness line it belongs to the model as well, so the passes
// that follow still find it unread.
iges_curveHandle fetch_dimensioned_curve(int de, iges_scan& scan);

}  // namespace kriges
