/*
 * Turns each annotation record that the plug-in reports into an Annotation that stands on its own,
 * with plain text for people and JSON for everything else. The callback is handed nothing but the
 * record, so a pointer shared by the whole file tells it which log to fill; the log's constructor
 * sets that pointer and the callback, and its destructor clears both. For each record, one path
 * finds the note and joins its text, and the other builds the JSON from the common values and then
 * the parts of that kind. A log has to exist before the reading starts.
 */
#include "host/annotations.h"

#include "annotations/dimension_records.h"
#include "core/callbacks.h"

namespace host {
namespace {

// The records of the living log, null when there is none. The callback uses it unchecked, so it
// must be set for as long as the callback is installed.
std::vector<Annotation>* listening = nullptr;

// Tries the record as a note first and then as each Dimension in turn, by a fold over the types.
template <class... Dimension>
const KORMIGES_GeneralNoteEnt* note_among(const KORMIGES_EntInfo& record) {
  const auto* note = dynamic_cast<const KORMIGES_GeneralNoteEnt*>(&record);
  // A failed cast arrives here as null and leaves the note as it was, so a record that is itself a
  // note keeps that result.
  const auto take_note = [&](const auto* dimension) {
    if (dimension) note = dimension->getGenNote();
  };
  (take_note(dynamic_cast<const Dimension*>(&record)), ...);
  return note;
}

// The record itself when it is a note, a dimension's note, or null.
const KORMIGES_GeneralNoteEnt* note_of(const KORMIGES_EntInfo& record) {
  // A new kind of dimension has to be added here for its text and in record_json for its parts.
  return note_among<KORMIGES_AngularDimensionEnt, KORMIGES_CurveDimensionEnt, KORMIGES_DiameterDimensionEnt,
                    KORMIGES_LinearDimensionEnt, KORMIGES_OrdinateDimensionEnt, KORMIGES_PointDimensionEnt,
                    KORMIGES_RadiusDimensionEnt>(record);
}

// The separator goes between blocks, not after the last: blocks "A" and "B" give "A\nB". A null
// note gives an empty string.
std::string text_of(const KORMIGES_GeneralNoteEnt* note) {
  std::string text;
  for (int i = 0; note && i < note->getArraySize(); ++i) {
    if (i > 0) text += '\n';
    text += KORMString(note->getText(i).getText()).utf8();
  }
  return text;
}

using Json = nlohmann::ordered_json;

// A missing text becomes a JSON null, which keeps it apart from an empty one.
Json text_json(const char16_t* text) { return text ? Json(KORMString(text).utf8()) : Json(); }

// The values that every kind of record has. The transform and rgb keys are entered as null first,
// so they are present, and in the same place, in a record that has neither.
Json base_json(const KORMIGES_EntInfo& record) {
  Json json = {{"type", record.getEntityId()},
               {"de", record.getDirectoryEntry()},
               {"form", record.getFormId()},
               {"level", record.getLevel()},
               {"blank", record.getBlankStatus()},
               {"subordinate", record.getSubordEntStatus()},
               {"use", record.getEntityUseFlag()},
               {"label", text_json(record.getEntityLabel())},
               {"color", static_cast<int>(record.getColorNumber())},
               {"line_font", record.getLineFont()},
               {"line_weight", record.getLineWeight()},
               {"transform", nullptr},
               {"rgb", nullptr}};
  if (const KORMIGES_TransformEnt* transform = record.getTransform()) {
    Json rows = Json::array();
    for (int row = 0; row < 4; ++row)
      rows.push_back({transform->getElement(row, 0), transform->getElement(row, 1), transform->getElement(row, 2),
                      transform->getElement(row, 3)});
    json["transform"] = {{"form", transform->getFormId()}, {"rows", rows}};
  }
  if (const KORMIGES_ColorInfo* rgb = record.getRGBColor())
    json["rgb"] = {rgb->GetRedComponent(), rgb->GetGreenComponent(), rgb->GetBlueComponent()};
  return json;
}

// The size counts single numbers, not points: a size of 4 copies four doubles. A null list or a
// size of zero or less gives an empty array.
Json list_json(const double* values, int size) {
  return values && size > 0 ? Json(std::vector<double>(values, values + size)) : Json::array();
}

Json note_json(const KORMIGES_GeneralNoteEnt* note) {
  if (!note) return nullptr;
  Json json = base_json(*note);
  // This is the count that the note states; the number of blocks below comes from getArraySize.
  json["strings"] = note->getNumTextStrings();
  Json& blocks = json["blocks"] = Json::array();
  for (int i = 0; i < note->getArraySize(); ++i) {
    const KORMIGES_GeneralText block = note->getText(i);
    blocks.push_back({{"chars", block.getNumChar()},
                      {"box", {block.getBoxWidth(), block.getBoxHeight()}},
                      {"font", block.getFontCode()},
                      {"slant", block.getSlantAngle()},
                      {"rotation", block.getRotAngle()},
                      {"mirror", block.getMirrorFlag()},
                      {"vertical", block.getIntTextFlag()},
                      {"start", {block.getStartX(), block.getStartY(), block.getZdepth()}},
                      {"text", text_json(block.getText())}});
  }
  return json;
}

Json leader_json(const KORMIGES_LeaderEnt* leader) {
  if (!leader) return nullptr;
  Json json = base_json(*leader);
  json["segments"] = leader->getNumSeg();
  json["arrow"] = {leader->getArrowHeight(), leader->getArrowWidth()};
  json["z"] = leader->getZdepth();
  json["head"] = {leader->getArrowHdXcoord(), leader->getArrowHdYcoord()};
  // The coordinates stay one flat list, not grouped by point.
  json["tail"] = list_json(leader->getTailCoordinatePairList(), leader->getArraySize());
  return json;
}

Json witness_json(const KORMIGES_WitnessLineEnt* witness) {
  if (!witness) return nullptr;
  Json json = base_json(*witness);
  json["interpretation"] = witness->getIntepretationFlag();
  json["z"] = witness->getZdisplacement();
  json["points"] = list_json(witness->getcoordList(), witness->getArraySize());
  return json;
}

template <class Record>
const Record* as(const KORMIGES_EntInfo& record) {
  return dynamic_cast<const Record*>(&record);
}

// The parts that a kind of dimension has, under the names of the kinds of part.
Json record_json(const KORMIGES_EntInfo& record) {
  // Notes and leaders also arrive as records of their own. Their functions add the common values
  // themselves, hence the early return.
  if (const auto* note = as<KORMIGES_GeneralNoteEnt>(record)) return note_json(note);
  if (const auto* leader = as<KORMIGES_LeaderEnt>(record)) return leader_json(leader);
  Json json = base_json(record);
  // Fills in what dimensions share. It is generic because getGenNote is called on the concrete
  // type, while the caller lists the leaders and witness lines that its kind has. A null one stays
  // in the list as a JSON null, so the position still tells first from second: with the first
  // leader missing, the list is null and then the second.
  const auto parts = [&](const auto& dimension, std::initializer_list<const KORMIGES_LeaderEnt*> leaders,
                         std::initializer_list<const KORMIGES_WitnessLineEnt*> witnesses) {
    json["note"] = note_json(dimension.getGenNote());
    Json& leader_list = json["leaders"] = Json::array();
    for (const auto* leader : leaders) leader_list.push_back(leader_json(leader));
    // The leaders are complete before this key is added: an ordered_json object keeps its members
    // in a vector, so a new key can move them and leave leader_list dangling.
    Json& witness_list = json["witnesses"] = Json::array();
    for (const auto* witness : witnesses) witness_list.push_back(witness_json(witness));
  };
  if (const auto* d = as<KORMIGES_AngularDimensionEnt>(record)) {
    json["vertex"] = {d->getVertexXcoord(), d->getVertexYcoord()};
    json["radius"] = d->getRadius();
    parts(*d, {d->getFirstLeader(), d->getSecondLeader()}, {d->getFirstWitness(), d->getSecondWitness()});
  } else if (const auto* d = as<KORMIGES_CurveDimensionEnt>(record)) {
    parts(*d, {d->getFirstLeader(), d->getSecondLeader()}, {d->getFirstWitness(), d->getSecondWitness()});
    json["curves"] = {text_json(d->getFirstCurve()), text_json(d->getSecondCurve())};
  } else if (const auto* d = as<KORMIGES_DiameterDimensionEnt>(record)) {
    json["center"] = {d->getArcCenterX(), d->getArcCenterY()};
    // An empty list still gives the record a "witnesses" key, with an empty array.
    parts(*d, {d->getFirstLeader(), d->getSecondLeader()}, {});
  } else if (const auto* d = as<KORMIGES_LinearDimensionEnt>(record)) {
    parts(*d, {d->getFirstLeader(), d->getSecondLeader()}, {d->getFirstWitness(), d->getSecondWitness()});
  } else if (const auto* d = as<KORMIGES_OrdinateDimensionEnt>(record)) {
    parts(*d, {d->getLeader()}, {d->getWitness()});
  } else if (const auto* d = as<KORMIGES_PointDimensionEnt>(record)) {
    parts(*d, {d->getLeader()}, {});
    json["curves"] = {text_json(d->getCurve())};
  } else if (const auto* d = as<KORMIGES_RadiusDimensionEnt>(record)) {
    json["center"] = {d->getArcCenterX(), d->getArcCenterY()};
    parts(*d, {d->getFirstLeader(), d->getSecondLeader()}, {});
  }
  // A record of no kind named above keeps just the common values.
  return json;
}

// Copies everything out during the callback, so the log holds no pointer into the record.
void keep(const KORMIGES_EntInfo* record) {
  listening->push_back(
      {record->getEntityId(), record->getDirectoryEntry(), text_of(note_of(*record)), record_json(*record)});
}

}  // namespace

AnnotationLog::AnnotationLog() {
  // Set before the callback is installed, so that keep never meets a null pointer.
  listening = &records_;
  KORMIgesAnnotationCB_fct = keep;
}

AnnotationLog::~AnnotationLog() {
  // The reverse order of the constructor, for the same reason.
  KORMIgesAnnotationCB_fct = nullptr;
  listening = nullptr;
}

}  // namespace host
