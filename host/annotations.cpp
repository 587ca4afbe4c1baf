#include "host/annotations.h"

#include "annotations/dimension_records.h"
#include "core/callbacks.h"

namespace host {
namespace {

std::vector<Annotation>* listening = nullptr;

template <class... Dimension>
const KORMIGES_GeneralNoteEnt* note_among(const KORMIGES_EntInfo& record) {
  const auto* note = dynamic_cast<const KORMIGES_GeneralNoteEnt*>(&record);
  const auto take_note = [&](const auto* dimension) {
    if (dimension) note = dimension->getGenNote();
  };
  (take_note(dynamic_cast<const Dimension*>(&record)), ...);
  return note;
}

// The record itself when it is a note, a dimension's note, or null.
const KORMIGES_GeneralNoteEnt* note_of(const KORMIGES_EntInfo& record) {
  return note_among<KORMIGES_AngularDimensionEnt, KORMIGES_CurveDimensionEnt, KORMIGES_DiameterDimensionEnt,
                    KORMIGES_LinearDimensionEnt, KORMIGES_OrdinateDimensionEnt, KORMIGES_PointDimensionEnt,
                    KORMIGES_RadiusDimensionEnt>(record);
}

std::string text_of(const KORMIGES_GeneralNoteEnt* note) {
  std::string text;
  for (int i = 0; note && i < note->getArraySize(); ++i) {
    if (i > 0) text += '\n';
    text += KORMString(note->getText(i).getText()).utf8();
  }
  return text;
}

void keep(const KORMIGES_EntInfo* record) {
  listening->push_back({record->getEntityId(), record->getDirectoryEntry(), text_of(note_of(*record))});
}

}  // namespace

AnnotationLog::AnnotationLog() {
  listening = &records_;
  KORMIgesAnnotationCB_fct = keep;
}

AnnotationLog::~AnnotationLog() {
  KORMIgesAnnotationCB_fct = nullptr;
  listening = nullptr;
}

}  // namespace host
