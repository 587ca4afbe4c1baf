/*
 * Turns the linked census records into rows of text for the message catalogue, a stream or a
 * caller. The lists walk the same chain through next_info() and take their support column from one
 * helper, which also counts the unsupported types as it goes. The read options are printed apart
 * from this, straight from the static switches.
 */
#include "file/scan_report.h"

#include <algorithm>
#include <utility>

#include "core/message_catalogue.h"
#include "core/options.h"

namespace {

std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::string left(std::string text, std::size_t width) {
  // Pads but never cuts: "108" at width 5 gains two blanks, while a longer name pushes the later
  // columns to the right.
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

std::string right(int number, std::size_t width) {
  const std::string text = std::to_string(number);
  // The minimum keeps the unsigned subtraction from wrapping when the number is wider than its
  // column: at width 5, 12 gets three blanks and 123456 none.
  return blanks(width - std::min(width, text.size())) + text;
}

// Counts as a side effect, so it must run just once for each row. Both texts are 13 characters
// wide, which keeps the columns after them aligned.
const char* count_support(const iges_scan_info& record) {
  if (!record.supported()) ++iges_options::ir_unsupported_entcount;
  return record.supported() ? "    Supported" : "Not Supported";
}

}  // namespace

std::vector<std::string> kriges::census_table(const iges_scan_infoHandle& list, std::string_view lead) {
  // A null list yields this heading alone, hence the callers' own tests for null.
  std::vector<std::string> lines = {'\n' + std::string(lead) +
                                    "Entity Type        Count    Support    Roots    Hidden    " +
                                    (iges_options::get_ir_mask_inclusive() ? "Mask-In\n" : "Mask-Ex\n")};
  for (iges_scan_infoHandle record = list; record; record = record->next_info())
    lines.push_back(left(std::to_string(record->iges_id()), 5) + left(record->name(), 30) +
                    left(std::to_string(record->count()), 5) + count_support(*record) + right(record->roots(), 5) +
                    right(record->hidden(), 10) + right(record->masked(), 8));
  return lines;
}

void print_scan_list(const iges_scan_infoHandle& list) {
  if (!list) return;
  igmorv_MesgMgr::PrintMesg(kriges::mesg::EntitySummaryTitle);
  for (const std::string& line : kriges::census_table(list, "Entity No.    "))
    igmorv_MesgMgr::PrintMesg(kriges::mesg::HeaderText, line.c_str());
}

void print_entity_table(const iges_scan_infoHandle& list, std::FILE* stream) {
  if (!list || !stream) return;
  // An empty string printed with a width gives that many blanks.
  std::fprintf(stream, "Entity No.%12sEntity Type%20sCount%6sSupport\n\n", "", "", "");
  for (iges_scan_infoHandle record = list; record; record = record->next_info())
    std::fprintf(stream, "    %d%10s%-30s%11d%6s%s\n", record->iges_id(), "", record->name(), record->count(), "",
                 count_support(*record));
}

void print_read_options() {
  using options = iges_options;
  const std::pair<const char*, int> switches[] = {
      {"Read Free Curves       :", options::ir_read_FreeCrv},
      {"Read Free Surfs        :", options::ir_read_FreeSurf},
      {"Read MSBOs             :", options::ir_read_MSBO},
      {"Read Trim Surfs        :", options::ir_read_TrimSurf},
      {"Read Free Points       :", options::ir_read_FreePoint},
      {"Read Groups Ents       :", options::ir_read_GroupEnt},
      {"Read GroupsAsSubfig     ", options::ir_treat_GroupEntAsSubfig},
      {"Read Subfigures        :", options::ir_read_Subfig},
      {"Read Hidden Ents       :", options::ir_read_HiddenEnt},
      {"Masking Flag           :", options::ir_mask_inclusive},
      {"Transfer Attributes    :", options::ir_attrib_transfer},
      {"User Trim Curve Pref   :", options::ir_TrimCrv_Pref},
      {"Copious Data To Many   :", options::ir_copious_to_many},
      {"Copious Data To Lines  :", options::ir_copious_to_str},
      {"Autocad Read Flavor    :", options::ir_read_for_AutoCAD},
  };
  igmorv_MesgMgr::PrintMesg(kriges::mesg::Text,
                            "\n----------------------------IGES READ OPTIONS-------------------------------\n");
  for (const auto& [label, value] : switches)
    igmorv_MesgMgr::PrintMesg(kriges::mesg::Text, (label + std::to_string(value)).c_str());
}
