#pragma once

#include <optional>
#include <string>

#include "core/export.h"

// The Start text and the Global parameters of one file. A text that was never set is null.
class KRIGES_API KORMIgesHeaderInfo {
 public:
  KORMIgesHeaderInfo() = default;
  // The Start text stays with its record: neither a copy nor an assignment carries it.
  KORMIgesHeaderInfo(const KORMIgesHeaderInfo& other) : global_(other.global_) {}
  KORMIgesHeaderInfo& operator=(const KORMIgesHeaderInfo& other) {
    global_ = other.global_;
    return *this;
  }

  int GetSpecVersion() const { return global_.spec_version; }
  void SetSpecVersion(int value) { global_.spec_version = value; }
  int GetUnitId() const { return global_.unit_id; }
  void SetUnitId(int value) { global_.unit_id = value; }
  int GetLineWeight() const { return global_.line_weight; }
  void SetLineWeight(int value) { global_.line_weight = value; }
  double GetModelScale() const { return global_.model_scale; }
  void SetModelScale(double value) { global_.model_scale = value; }
  double GetLineWidth() const { return global_.line_width; }
  void SetLineWidth(double value) { global_.line_width = value; }
  double GetMaxCoord() const { return global_.max_coord; }
  void SetMaxCoord(double value) { global_.max_coord = value; }
  double GetResolution() const { return global_.resolution; }
  void SetResolution(double value) { global_.resolution = value; }

  const char* GetUnitString() const { return text_of(global_.unit_name); }
  void SetUnitString(const char* text) { SetStringData(global_.unit_name, text); }
  const char* GetProductId() const { return text_of(global_.product_id); }
  void SetProductId(const char* text) { SetStringData(global_.product_id, text); }
  const char* GetFileName() const { return text_of(global_.file_name); }
  void SetFileName(const char* text) { SetStringData(global_.file_name, text); }
  const char* GetSendingSystem() const { return text_of(global_.sending_system); }
  void SetSendingSystem(const char* text) { SetStringData(global_.sending_system, text); }
  const char* GetPreprocessorVersion() const { return text_of(global_.preprocessor_version); }
  void SetPreprocessorVersion(const char* text) { SetStringData(global_.preprocessor_version, text); }
  const char* GetAuthor() const { return text_of(global_.author); }
  void SetAuthor(const char* text) { SetStringData(global_.author, text); }
  const char* GetAuthorOrganisation() const { return text_of(global_.organisation); }
  void SetAuthorOrganisation(const char* text) { SetStringData(global_.organisation, text); }
  const char* GetCreateTime() const { return text_of(global_.create_time); }
  void SetCreateTime(const char* text) { SetStringData(global_.create_time, text); }
  const char* GetReceivingSystem() const { return text_of(global_.receiving_system); }
  void SetReceivingSystem(const char* text) { SetStringData(global_.receiving_system, text); }
  const char* GetDocumentType() const { return text_of(global_.document_type); }
  void SetDocumentType(const char* text) { SetStringData(global_.document_type, text); }
  const char* GetStartSectionString() const { return text_of(start_text_); }
  void SetStartSectionString(const char* text) { SetStringData(start_text_, text); }

 private:
  using Text = std::optional<std::string>;

  struct GlobalValues {
    int spec_version = 0;
    int unit_id = 0;
    int line_weight = 0;
    double model_scale = 0.0;
    double line_width = 0.0;
    double max_coord = 0.0;
    double resolution = 0.0;
    Text unit_name;
    Text product_id;
    Text file_name;
    Text sending_system;
    Text preprocessor_version;
    Text author;
    Text organisation;
    Text create_time;
    Text receiving_system;
    Text document_type;
  };

  static const char* text_of(const Text& field) { return field ? field->c_str() : nullptr; }
  static void SetStringData(Text& field, const char* text) { field = text ? Text(text) : Text(); }

  GlobalValues global_;
  Text start_text_;
};

namespace kriges {

// What the writer puts into the Start and Global sections of every file.
KRIGES_API extern KORMIgesHeaderInfo global_header;

}  // namespace kriges

// Millimetres per unit of a Global unit flag.
KRIGES_API double get_ScaleFactor_From_IGESUnit(int unit_flag);

namespace kriges {

// Millimetres per unit of the file that the header describes: the unit that the name gives where the flag says that
// the name gives it and names one, else the flag's. Nothing for a flag that is no unit, which the reader takes as
// millimetres.
std::optional<double> known_millimetres_per_unit(const KORMIgesHeaderInfo& header);

}  // namespace kriges
// The IGES name of a unit that is named in any case, or "Unspecified".
KRIGES_API const char* getIgesUnitId(const char* unit_name);
// The components are in percent.
KRIGES_API const char* getColorNameFromRGB(double red, double green, double blue);
