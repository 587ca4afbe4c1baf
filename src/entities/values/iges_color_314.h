#pragma once

#include <array>
#include <optional>
#include <string>

#include "entities/iges_base_entity.h"

// A colour definition: red, green and blue in percent of full intensity, and a name.
class KRIGES_API iges_color_314 final : public iges_base_entity {
 public:
  iges_color_314() = default;
  iges_color_314(double red, double green, double blue);
  iges_color_314(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::color; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;

  // -1 for an index other than 0, 1 and 2.
  double get_color_component(int index) const { return index >= 0 && index < 3 ? components_[index] : -1.0; }
  const char* get_color_name() const { return name_ ? name_->c_str() : nullptr; }

 private:
  std::array<double, 3> components_{};
  std::optional<std::string> name_;
};
