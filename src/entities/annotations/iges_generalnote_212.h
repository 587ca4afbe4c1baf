#pragma once

#include "entities/annotations/annotation.h"
#include "entities/annotations/iges_generaltext.h"
#include "korm/base/array.h"

// A general note: a list of strings, each in a box of its own.
class KRIGES_API iges_generalnote_212 final : public kriges::Annotation {
 public:
  iges_generalnote_212() = default;
  iges_generalnote_212(int de, iges_scan& scan);
  iges_generalnote_212(const iges_generalnote_212& other);

  int entity_id() const override { return kriges::entity_type::general_note; }

  int getNumTextStr() const { return blocks_.count(); }
  // A default block outside the list.
  iges_generaltext getTextString(int index) const { return blocks_.valueAt(index); }
  iges_generaltext operator[](int index) const { return getTextString(index); }
  const KORMDynamicArray<iges_generaltext>& blocks() const { return blocks_; }

 private:
  void read_block(const iges_pd_record& record, int first);

  KORMDynamicArray<iges_generaltext> blocks_;
};
