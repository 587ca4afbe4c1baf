#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "core/export.h"
#include "entities/handles.h"
#include "entities/iges_color.h"
#include "entities/step.h"
#include "file/directory_entry.h"
#include "file/entity_types.h"

enum Entity_Use_Status : std::int16_t {
  IGES_USE_GEOMETRY,
  IGES_USE_ANNOTATION,
  IGES_USE_DEFINITION,
  IGES_USE_OTHER,
  IGES_USE_LOGICAL,
  IGES_USE_PARAMETRIC,
  IGES_USE_CONSTRUCTION,
};

enum Subordinate_Switch : std::int16_t {
  IGES_INDEPENDENT,
  IGES_PHYSICALLY_DEPENDENT,
  IGES_LOGICALLY_DEPENDENT,
  IGES_FULLY_DEPENDENT,
};

enum Conversion_Status : std::int16_t {
  IGES_CONVERSION_NOT_SET,
  IGES_CONVERTED,
  IGES_PARTLY_CONVERTED,
  IGES_CONVERSION_FAILED,
};

namespace kriges {
class ParameterWriter;
}

// What an entity's Directory Entry says about it.
class KRIGES_API iges_ent_info : public KORMReferenceCount {
 public:
  // The entity's pointer in the file it was last read from or written to; 0 before either.
  int DE_line() const { return de_; }
  void set_DE(int de) { de_ = de; }
  short form() const { return form_; }
  void set_form(int form) { form_ = static_cast<std::int16_t>(form); }
  int level() const { return level_; }
  void set_level(int level) { level_ = level; }
  int hidden() const { return blank_status_; }
  void set_blank_status(int status) { blank_status_ = status; }
  int line_font() const { return line_font_; }
  void set_line_font(int font) { line_font_ = font; }
  int line_weight() const { return line_weight_; }
  void set_line_weight(int weight) { line_weight_ = weight; }
  IGES_COLOR color() const { return color_; }
  void set_color(int color) { color_ = static_cast<IGES_COLOR>(color); }
  Entity_Use_Status entity_use() const { return entity_use_; }
  void set_entity_use(int use) { entity_use_ = static_cast<Entity_Use_Status>(use); }

  short getIgesStatus() const { return subordinate_switch_; }
  void set_iges_status(int status) { subordinate_switch_ = static_cast<Subordinate_Switch>(status); }
  bool independent() const { return subordinate_switch_ == IGES_INDEPENDENT; }
  bool physically_dependent() const { return subordinate_switch_ == IGES_PHYSICALLY_DEPENDENT; }
  bool logically_dependent() const { return subordinate_switch_ == IGES_LOGICALLY_DEPENDENT; }
  bool logic_and_phy_dependent() const { return subordinate_switch_ == IGES_FULLY_DEPENDENT; }
  // Physically dependent, whether logically too or not: a part of whatever entity names it.
  bool is_part_by_status() const { return physically_dependent() || logic_and_phy_dependent(); }

  const char* name() const { return label_.data(); }
  // Keeps the last eight characters; null changes nothing.
  void set_label(const char* label);

 private:
  friend class iges_base_entity;

  int de_ = 0;
  int level_ = 0;
  int blank_status_ = 0;
  int line_font_ = 0;
  int line_weight_ = 0;
  IGES_COLOR color_ = IGES_NO_COLOR;
  std::int16_t form_ = 0;
  Subordinate_Switch subordinate_switch_ = IGES_INDEPENDENT;
  Entity_Use_Status entity_use_ = IGES_USE_GEOMETRY;
  std::array<char, kriges::label_length + 1> label_{};
};

// An entity that can be read and written. Each type reads itself in its constructor from a DE pointer and a scanner.
class KRIGES_API iges_base_entity : public iges_ent_info {
 public:
  // Physically dependent, a root, and not valid.
  iges_base_entity() { set_iges_status(IGES_PHYSICALLY_DEPENDENT); }
  iges_base_entity(int de, iges_scan& scan);

  virtual int entity_id() const = 0;
  // Reading happens on construction and needs no conversion after it, so these two only report success.
  virtual int read_from_iges_file(std::FILE*) { return 1; }
  virtual int convert() { return 1; }
  // 1 when the entity is in the file now being written, else 0.
  virtual int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) = 0;

  // The entity's pointer in the file now being written; 0 while it is not in there.
  int written_pointer() const { return is_written() ? DE_line() : 0; }

  short isa_root() const { return is_root_; }
  void set_root(int root) { is_root_ = root != 0; }
  bool is_Valid() const { return is_valid_; }
  bool checkValidity() const { return is_valid_; }
  void setValidity(bool valid) { is_valid_ = valid; }
  bool isInList() const { return is_in_list_; }
  void setInlist(bool in_list = true) { is_in_list_ = in_list; }
  bool isAttribSet() const { return has_attributes_; }
  void setAttribflag(bool set = true) { has_attributes_ = set; }
  // An entity's type is fixed by its class, so there is nothing to store.
  void set_id(int) {}

  void set_status(int status) { conversion_ = static_cast<Conversion_Status>(status); }
  bool conv_ok() const { return conversion_ == IGES_CONVERTED; }
  bool conv_partial() const { return conversion_ == IGES_PARTLY_CONVERTED; }
  bool conv_failed() const { return conversion_ == IGES_CONVERSION_FAILED; }

  int getStartpardata() const { return parameter_line_; }
  int getNumparlines() const { return parameter_line_count_; }
  int get_xformPtr() const { return xform_pointer_; }
  // Negated, as in the Directory Entry.
  int get_colorEntityPtr() const { return color_pointer_; }
  iges_ent_infoHandle getIGESInfo() { return this; }

  // Takes every field and flag of this class from `source`, for a copy that stands in for it.
  void copy_entry_from(const iges_base_entity& source) { iges_base_entity::operator=(source); }

  // Copies field 1 to 20 of an entry's two lines, terminated, to `text`, which needs room for nine characters.
  static void ir_get_DE_parameter(int field, const char* lines, char* text, const iges_scan& scan);
  void write_DE_section(std::FILE* de_stream, int type);

 protected:
  iges_base_entity(const iges_base_entity&) = default;
  iges_base_entity& operator=(const iges_base_entity&) = default;

  // Opens the entity's Parameter Data and hands it to `read`. False when it cannot be opened or `read` refuses.
  bool read_record(iges_scan& scan, kriges::Step<const iges_pd_record> read);
  // Marks the entry as read and the entity as valid.
  void finish_reading(iges_scan& scan);

  // Whether the write now running has taken the entity.
  bool is_written() const;
  // Writes the type number and what `fill` adds to it, then the Directory Entry. Answers as write_to_iges_file does.
  int write_record(std::FILE* de_stream, std::FILE* pd_stream, kriges::Step<kriges::ParameterWriter> fill);

  void set_xformPtr(int de) { xform_pointer_ = de; }
  void set_colorEntityPtr(int negated_de) { color_pointer_ = negated_de; }

 private:
  // The number of the write that took an entity. A copy is another entity, which no write has taken.
  struct WriteMark {
    WriteMark() = default;
    WriteMark(const WriteMark&) {}
    WriteMark& operator=(const WriteMark&) { return *this; }

    std::uint32_t write = 0;
  };

  bool is_root_ : 1 = true;
  bool is_valid_ : 1 = false;
  bool is_in_list_ : 1 = false;
  bool has_attributes_ : 1 = false;
  Conversion_Status conversion_ = IGES_CONVERSION_NOT_SET;
  int parameter_line_ = 0;
  int parameter_line_count_ = 0;
  int xform_pointer_ = 0;
  int color_pointer_ = 0;
  WriteMark written_;
};
