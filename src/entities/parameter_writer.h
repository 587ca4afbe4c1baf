#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "entities/iges_base_entity.h"
#include "entities/values/iges_genpoint.h"
#include "file/parameter_buffer.h"

namespace kriges {

// 0 for no entity too.
inline int written_pointer(const iges_base_entity* entity) { return entity ? entity->written_pointer() : 0; }

// Collects the parameters of the entity being written, after its type number. An entity that a parameter points at
// writes itself on the spot, and so comes earlier in the file than the one that refers to it.
class KRIGES_API ParameterWriter {
 public:
  ParameterWriter(ParameterBuffer& buffer, std::FILE* de_stream, std::FILE* pd_stream)
      : buffer_(buffer), de_stream_(de_stream), pd_stream_(pd_stream) {}

  // Inline, as most parameters are numbers.
  ParameterWriter& integer(int value) {
    buffer_.add_integer(value);
    return *this;
  }
  ParameterWriter& real(double value) {
    buffer_.add_real(value);
    return *this;
  }
  ParameterWriter& reals(std::span<const double> values);
  // With 15 significant digits however small the value is, where real() keeps 14 decimals.
  ParameterWriter& real_in_exponent_form(double value);
  // With exactly that many decimals, trailing zeros included.
  ParameterWriter& real_with_decimals(double value, int decimals);
  ParameterWriter& point(const iges_genpoint2& p) { return real(p.x()).real(p.y()); }
  ParameterWriter& point(const iges_genpoint3& p) { return real(p.x()).real(p.y()).real(p.z()); }
  ParameterWriter& string(std::string_view text);

  // Has `entity` write itself, adding no parameter. Answers its pointer; 0 when it is null or writes nothing.
  int write(iges_base_entity* entity) {
    return entity && entity->write_to_iges_file(de_stream_, pd_stream_) ? entity->written_pointer() : 0;
  }
  // The same for a range of handles. Those that write nothing are left out.
  template <class Handles>
  std::vector<int> write_all(const Handles& entities) {
    std::vector<int> pointers;
    pointers.reserve(entities.size());
    for (const auto& entity : entities)
      if (const int de = write(entity)) pointers.push_back(de);
    return pointers;
  }

  ParameterWriter& pointer(iges_base_entity* entity) { return integer(write(entity)); }
  // For an entity that the record cannot do without: false when it writes nothing.
  [[nodiscard]] bool required_pointer(iges_base_entity* entity) {
    const int de = write(entity);
    integer(de);
    return de != 0;
  }
  ParameterWriter& integers(std::span<const int> values);
  // The number of `entities` that could be written, then their pointers.
  template <class Handles>
  ParameterWriter& counted_pointers(const Handles& entities) {
    const std::vector<int> pointers = write_all(entities);
    return integer(static_cast<int>(pointers.size())).integers(pointers);
  }

  std::FILE* de_stream() const { return de_stream_; }
  std::FILE* pd_stream() const { return pd_stream_; }

 private:
  ParameterBuffer& buffer_;
  std::FILE* de_stream_;
  std::FILE* pd_stream_;
};

}  // namespace kriges
