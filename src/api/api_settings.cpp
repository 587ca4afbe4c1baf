// The part of the procedural interface that sets what later reads and writes use.

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "api/api_iges.h"
#include "core/options.h"
#include "core/texts.h"
#include "file/masks.h"

using namespace kriges;

namespace {

// Only null selects the default; an empty text is kept as it is.
const char* or_default_text(const char* text) { return text ? text : "QOMS data in IGES format"; }

// Gives the caller a copy of the mask's numbers. For an empty mask `list` is not touched and only
// `count` tells, so a caller must look at `count` before it reads or frees `list`.
int hand_out(const Mask& mask, int& count, int*& list) {
  if (mask.count() >= 1) {
    auto copy = std::make_unique<int[]>(mask.numbers().size());
    std::copy(mask.numbers().begin(), mask.numbers().end(), copy.get());
    list = copy.release();
  }
  count = mask.count();
  return 1;
}

}  // namespace

int api_iges_initialize() { return 1; }

// Leaves the global header alone: an author or line width defined earlier still applies to later
// writes.
int api_iges_close() {
  masks() = {};
  iges_options::ir_start_section_str.reset();
  return api_refresh_log_data();
}

int api_refresh_log_data() {
  iges_options::reset_counters();
  return 1;
}

int api_define_iges_start_section(const char* text) {
  global_header.SetStartSectionString(or_default_text(text));
  return 0;
}

// When no Start text is set, `text` keeps the value that it came with.
int api_get_iges_start_section(const char*& text) {
  if (global_header.GetStartSectionString()) text = global_header.GetStartSectionString();
  return 0;
}

void iges_copy_string(const char* text, char*& buffer) {
  text = or_default_text(text);
  // Compares with the length of the text that the buffer holds now, not with its size. A buffer
  // made for "abcd" that has since taken "ab" is replaced for "abc", though that would fit. The
  // move allows for a `text` that points into `buffer` itself.
  if (buffer && std::strlen(text) <= std::strlen(buffer))
    std::memmove(buffer, text, std::strlen(text) + 1);
  else
    delete[] std::exchange(buffer, copy_for_caller(text));
}

int api_iges_mask_entities(int count, const int* types) {
  masks().types.assign(count, types);
  return 1;
}

// The numbers are directory entry pointers, which are odd: the entry at index 3 has pointer 7. The
// reader leaves an entry out if either its type or its pointer is masked.
int api_iges_mask_entities_with_DE(int count, const int* pointers) {
  masks().pointers.assign(count, pointers);
  return 1;
}

int api_iges_get_mask_entities(int& count, int*& list) { return hand_out(masks().types, count, list); }

int api_iges_get_mask_entities_with_DE(int& count, int*& list) { return hand_out(masks().pointers, count, list); }

// Line weight and line width keep their values.
int api_iges_define_header(const char* author, const char* organisation, const char* product_id,
                           const char* receiving_system) {
  api_iges_define_author(author);
  api_iges_define_orgn(organisation);
  api_iges_define_sentsysid(product_id);
  return api_iges_define_recvsysid(receiving_system);
}

int api_iges_define_header(const char* author, const char* organisation, const char* product_id,
                           const char* receiving_system, int line_weight, double line_width) {
  api_iges_define_line_weight(line_weight);
  api_iges_define_line_width(line_width);
  return api_iges_define_header(author, organisation, product_id, receiving_system);
}

// Replaces the header as a whole, so single fields must be defined after this call, not before it.
int api_iges_define_header(const KORMIgesHeaderInfo& header) {
  global_header = header;
  return 1;
}

int api_iges_define_author(const char* author) {
  global_header.SetAuthor(author);
  return 1;
}

int api_iges_define_orgn(const char* organisation) {
  global_header.SetAuthorOrganisation(organisation);
  return 1;
}

int api_iges_define_sentsysid(const char* product_id) {
  global_header.SetProductId(product_id);
  return 1;
}

int api_iges_define_recvsysid(const char* receiving_system) {
  global_header.SetReceivingSystem(receiving_system);
  return 1;
}

// Works together with the line width: in IGES, weight number n stands for n * width / gradations.
// With 8 gradations and a width of 0.8, weight 2 is 0.2 wide.
int api_iges_define_line_weight(int gradations) {
  global_header.SetLineWeight(gradations);
  return 1;
}

int api_iges_define_line_width(double width) {
  global_header.SetLineWidth(width);
  return 1;
}
