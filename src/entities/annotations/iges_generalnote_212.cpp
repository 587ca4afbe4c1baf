#include "entities/annotations/iges_generalnote_212.h"

#include <cstring>
#include <memory>

#include "core/texts.h"
#include "entities/fetch.h"
#include "korm/base/tolerance.h"

namespace {

// The parameters of one block. The sender's own character count is not trusted.
enum BlockParameter { NC, WT, HT, FC, SL, A, M, VH, XS, YS, ZS, TEXT, parameters_per_block };

// An empty field means upright characters; a slant of 0 would lay them flat.
double slant_at(const iges_pd_record& record, int n) {
  double slant = 0;
  const bool is_empty = !record.get_double_checked(n, slant) && record.get_double_or_default(n, slant);
  return is_empty ? korm::half_pi : slant;
}

}  // namespace

iges_generalnote_212::iges_generalnote_212(int de, iges_scan& scan)
    : Annotation(kriges::entity_type::general_note, de, scan) {
  read_annotation(scan, Root::IfIndependent, [&](const iges_pd_record& record) {
    const int count = record.count_at(1, parameters_per_block);
    blocks_.reserve(count);
    for (int i = 0; i < count; ++i) read_block(record, 2 + i * parameters_per_block);
  });
}

iges_generalnote_212::iges_generalnote_212(const iges_generalnote_212& other)
    : Annotation(other), blocks_(other.blocks_) {
  copy_appearance_from(other);
}

void iges_generalnote_212::read_block(const iges_pd_record& record, int first) {
  const auto real = [&](BlockParameter n) { return record.get_double(first + n); };
  const auto integer = [&](BlockParameter n) { return record.get_int(first + n); };
  std::unique_ptr<char[]> text(kriges::copy_for_caller(record.get_string(first + TEXT).c_str()));
  const auto length = static_cast<int>(std::strlen(text.get()));
  const double slant = slant_at(record, first + SL);
  const iges_genpoint3 start = kriges::point3_at(record, first + XS);
  // The list has room, so nothing can fail once the text has left its holder.
  blocks_.emplace_back(length, real(WT), real(HT), integer(FC), slant, real(A), integer(M), integer(VH), start,
                       text.release());
}
