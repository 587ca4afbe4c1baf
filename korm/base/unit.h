#pragma once

#include <string>
#include <utility>

#include "korm/base/export.h"
#include "korm/base/result.h"
#include "korm/base/text.h"

// The unit of length of a document.
enum class KORMUnit : int {
  Unknown = 0,
  Unitless = 1,
  Micrometer = 3,
  Millimeter = 4,
  Centimeter = 5,
  Decimeter = 6,
  Meter = 7,
  Inch = 8,
  Foot = 9,
  Mile = 10,
  Kilometer = 11,
  Mil = 12,
  Microinch = 13,
};

// The kernel's unit: a name and a length in millimetres. The default is the millimetre.
class KORM_API Gk_Unit {
 public:
  Gk_Unit() = default;
  Gk_Unit(std::string name, double length) : name_(std::move(name)), length_(length) {}

  const std::string& getName() const noexcept { return name_; }
  double length() const noexcept { return length_; }
  // The factor that turns a number of these units into a number of `other`.
  double mapTo(const Gk_Unit& other) const noexcept { return length_ / other.length_; }

  static const Gk_Unit micr, mm, cm, meter, km, uinch, mils, inch, foot, mile;

 private:
  std::string name_ = "mm";
  double length_ = 1.0;
};

// These conversions leave their out argument alone when they fail.
KORM_API KORIResult GetGkUnitFromKORMUnit(KORMUnit unit, Gk_Unit& kernel_unit);
// Goes by the length, not by the name.
KORM_API KORIResult GetKORMUnitFromGkUnit(const Gk_Unit& kernel_unit, KORMUnit& unit);
KORM_API KORIResult GetUnitScaleFactor(KORMUnit unit, double& metres);

struct KORM_API KORMUnitValue {
  // Takes a unit's abbreviation or its English name, in either case.
  static KORIResult GetUnitFromString(const KORMString& name, KORMUnit& unit);
};
