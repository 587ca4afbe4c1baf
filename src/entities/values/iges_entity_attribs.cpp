/*
 * Keeps an entity's colour as an index and as red, green and blue, deriving one from the other
 * through a palette of eight. Setting a line weight also touches the global header, which all
 * entities share.
 */
#include "entities/values/iges_entity_attribs.h"

#include <algorithm>
#include <string_view>

#include "file/header_info.h"

namespace {

using Rgb = std::array<double, 3>;

constexpr Rgb no_rgb = {-1, -1, -1};
// From IGES_BLACK to IGES_WHITE.
constexpr std::array<Rgb, 8> palette = {
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}};

Rgb rgb_of(int color) { return color >= IGES_BLACK && color <= IGES_WHITE ? palette[color - IGES_BLACK] : no_rgb; }

// The palette is matched exactly: (1, 0, 0) gives the colour after black, (0.5, 0, 0) a custom
// one, and (2, 0, 0) or no_rgb none.
IGES_COLOR color_of(const Rgb& rgb) {
  if (const auto found = std::find(palette.begin(), palette.end(), rgb); found != palette.end())
    return static_cast<IGES_COLOR>(IGES_BLACK + (found - palette.begin()));
  const bool is_in_range = std::all_of(rgb.begin(), rgb.end(), [](double part) { return part >= 0 && part <= 1; });
  return is_in_range ? IGES_CUSTOM_COLOR : IGES_NO_COLOR;
}

}  // namespace

void iges_entity_attribs::setLineWeight(int weight) {
  line_weight_ = weight;
  // The header's value is only raised here, never lowered.
  if (weight > kriges::global_header.GetLineWeight()) kriges::global_header.SetLineWeight(weight);
}

void iges_entity_attribs::setLabel(const char* label) {
  // The array starts zeroed and is one longer than the longest label, so the text stays terminated
  // although copy adds no zero. A null label clears it.
  decltype(label_) kept{};
  if (label) std::string_view(label).copy(kept.data(), kriges::label_length);
  label_ = kept;
}

void iges_entity_attribs::setColor(int color) {
  color_ = static_cast<IGES_COLOR>(color);
  rgb_ = rgb_of(color);
}

void iges_entity_attribs::getColorAsRGB(double& red, double& green, double& blue) const {
  const Rgb rgb = color_ == IGES_CUSTOM_COLOR ? rgb_ : rgb_of(color_);
  red = rgb[0];
  green = rgb[1];
  blue = rgb[2];
}

void iges_entity_attribs::setColorAsRGB(double red, double green, double blue) {
  rgb_ = {red, green, blue};
  color_ = color_of(rgb_);
}
