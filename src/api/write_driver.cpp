/*
 * Writes a whole IGES file from an array of entities, section by section, to a stream that the
 * caller has opened. Both public writers go through `write_sections` and differ only in the Start
 * text they fall back on and in their answer to an empty array. Top level entities are formatted
 * in one pass that fills two streams, and the closing step gets both. The global header, the
 * options and `write_state` are shared state that has to be set before the call.
 */
#include "api/write_driver.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/message_catalogue.h"
#include "core/option_doc.h"
#include "entities/iges_entity.h"
#include "entities/structure/iges_associate_402.h"
#include "entities/type_sets.h"
#include "file/global_writer.h"
#include "file/header_info.h"
#include "file/last_error.h"
#include "file/line_writer.h"
#include "file/stream_buffer.h"
#include "file/write_state.h"
#include "korm/base/errors.h"
#include "korm/base/file.h"

using namespace kriges;

namespace {

using Entities = KORMDynamicArray<iges_entityHandle>;

constexpr int write_failed = 0;
constexpr int nothing_to_write = 2;

int write_top_level_entities(const Entities& entities, std::FILE* de_stream, std::FILE* pd_stream) {
  RecordGathering gathering(de_stream, pd_stream);
  int written = 0;
  // The tick comes before the filter, so skipped entities advance the progress too. Only an answer
  // of 1 counts as written, and once `write_state` reports a failure the rest is given up, though
  // the gathered records are still handed over.
  for (const iges_entityHandle& entity : entities) {
    IGES_OptionDoc::tickWritePhase();
    if (!iw_is_top_level_entity(entity)) continue;
    written += entity->write_to_iges_file(de_stream, pd_stream) == 1;
    KORMCallbackShared::IsAborted();
    if (write_state.has_failed) break;
  }
  gathering.hand_over();
  return written;
}

// A group without members writes no entity by design: a file of such groups alone is whole without one. Any other
// entity, also one that is not top level and so is never written, was given to be written.
bool is_expected_to_write(const iges_entityHandle& entity) {
  const iges_associate_402* group = as_group(entity);
  return !group || group->count() > 0;
}

int fail(const char* reason) {
  set_file_error(reason);
  return write_failed;
}

// The Directory Entries go straight to the output while the Parameter Data wait in a temporary file, so that each
// entity is formatted once.
int write_sections(std::FILE* output, const char* file_name, const Entities& entities, int& written,
                   const char* fallback_start_text, int answer_when_empty) {
  // Named, so that it lasts until the function returns; an unnamed object would end on this line.
  const WriteScope write;
  written = 0;
  if (entities.empty()) {
    igmorv_MesgMgr::PrintMesg(mesg::NothingToWrite);
    set_file_error("there is nothing to write");
    return answer_when_empty;
  }
  // The header's own text comes first, then the caller's. Having neither fails here, before
  // anything has gone to the output.
  const char* start_text = global_header.GetStartSectionString();
  if (!start_text) start_text = fallback_start_text;
  if (!start_text) return fail("there is no Start text");

  // Declared ahead of the temporary file and so destroyed after it: the buffer is still there
  // while the file goes away.
  StreamBuffer buffer;
  const KORMFilePath chosen_place = iges_options::get_iw_temp_path();
  // A chosen place that does not exist is replaced by an empty path.
  KORMTemporaryFile temporary(chosen_place.DoesFileExist() ? chosen_place : KORMFilePath());
  if (!temporary.GetPath().IsValid()) return fail("no temporary file can be made");
  // Opened for update, since what is written here has to be read back.
  std::FILE* parameters = temporary.Open("wb+");
  if (!parameters) {
    igmorv_MesgMgr::PrintMesg(mesg::TemporaryFileFailed);
    return fail("the temporary file cannot be opened");
  }
  buffer.serve(parameters);

  if (iges_options::get_iw_write_for_JAMA()) iw_write_start_section("JAMA-IS VERSION  1.0", output);
  iw_write_start_section(*start_text ? start_text : " ", output);  // A file must have a Start line.
  iw_write_global_section(output, file_name);
  iges_options::ir_total_entcount = written = write_top_level_entities(entities, output, parameters);
  // Entities that are not top level count as missing here: five given, one of them not top level,
  // reports 5 and 4 without any failure.
  if (written != entities.count()) igmorv_MesgMgr::PrintMesg(mesg::PartlyWritten, entities.count(), written);
  const int result = iw_write_terminate_section(file_name, output, parameters);
  // Checked after the closing section, so the output is finished even when the answer is 0. Two
  // empty groups alone give the result of that section instead.
  if (written == 0 && std::ranges::any_of(entities, is_expected_to_write))
    return fail("none of the entities could be written");
  return result;
}

}  // namespace

int iw_write_file(std::FILE* output, const char* file_name, const Entities& entities, int& written) {
  return write_sections(output, file_name, entities, written, default_start_text, nothing_to_write);
}

int iw_dump_file(std::FILE* output, const char* file_name, const Entities& entities, int& written) {
  const std::optional<std::string>& scanned = iges_options::ir_start_section_str;
  // The pointer belongs to the option's string, which must not change during the call.
  return write_sections(output, file_name, entities, written, scanned ? scanned->c_str() : nullptr, write_failed);
}

// A null handle is never top level. The listed types are written even when `isa_root` denies them.
bool iw_is_top_level_entity(const iges_entityHandle& entity) {
  using namespace entity_type;
  return entity &&
         (entity->isa_root() || is_one_of(entity->entity_id(), bounded_surface, trimmed_surface, solid, associativity,
                                          subfigure_instance, rectangular_array, circular_array));
}
