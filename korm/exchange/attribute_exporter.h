#pragma once

#include <array>

#include "korm/base/export.h"
#include "korm/base/result.h"
#include "korm/base/text.h"
#include "korm/exchange/identifier.h"

// A colour as fractions of full intensity.
class KORMRGBColor {
 public:
  KORMRGBColor(float red, float green, float blue) noexcept : red_(red), green_(green), blue_(blue) {}

  void GetRGB(float& red, float& green, float& blue) const noexcept {
    red = red_;
    green = green_;
    blue = blue_;
  }

 private:
  float red_, green_, blue_;
};

// The framework's line types.
enum KORMLineType : int {
  KORMLineTypeNone = 0,
  KORMLineTypeSolid = 1,
  KORMLineTypeDashed = 2,
  KORMLineTypeDotted = 3,
  KORMLineTypeCenter = 14,
  KORMLineTypePhantom = 15,
};

// The display attributes of a representation's items. Only Ok is an answer; the defaults have none.
class KORM_API KORMAttributeExporter {
 public:
  // Red, green, blue and transparency, each from 0 to 1.
  using Color = std::array<double, 4>;
  // The lengths and scale of a custom dash pattern, for a line type that has one.
  using DashPattern = std::array<double, 5>;

  virtual ~KORMAttributeExporter();

  virtual KORIResult GetColor(const KORMIdentifier&, Color&) { return KORIResult::Unexpected; }
  virtual KORIResult GetLayer(const KORMIdentifier&, int&) { return KORIResult::Unexpected; }
  virtual KORIResult GetName(const KORMIdentifier&, KORMString&) { return KORIResult::Unexpected; }
  virtual KORIResult GetLineWeight(const KORMIdentifier&, double&) { return KORIResult::Unexpected; }
  virtual KORIResult GetLineWeightNumber(const KORMIdentifier&, int&) { return KORIResult::Unexpected; }
  virtual KORIResult GetVisibility(const KORMIdentifier&, bool&) { return KORIResult::Unexpected; }
  virtual KORIResult GetStringId(const KORMIdentifier&, KORMString&) { return KORIResult::Unexpected; }
  // The int is a KORMLineType.
  virtual KORIResult GetLineStyle(const KORMIdentifier&, int&, DashPattern&) { return KORIResult::Unexpected; }
  // Whether a face is a whole B-spline surface, without trimming. Ask it only where IsTarvexExporter holds.
  virtual KORIResult GetIsBSplineSurface(const KORMIdentifier&, bool&) { return KORIResult::Unexpected; }
  virtual bool IsTarvexExporter() const { return false; }
};

// The base for the attribute exporters of the framework's own plug-ins.
class KORM_API KORMOVLAttributeExporter : public KORMAttributeExporter {
 public:
  bool IsTarvexExporter() const override { return true; }
};
