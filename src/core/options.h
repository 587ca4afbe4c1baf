#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "core/export.h"

// The process-wide switches of the reader (ir_) and the writer (iw_), and the counters they fill. A switch is 1 for
// on and 0 for off, and keeps its value from one translation to the next.
class KRIGES_API iges_options {
 public:
  using ProcessorName = std::array<char, 32>;  // always terminated

  iges_options() = delete;

  // Reads "iges_opt.opt" of the working directory, or resets the switches when there is none.
  static void initialize_all_options();
  static void reset_all_options();
  // Zeroes the statistics: every counter but `ir_unsupported_entcount` and `ir_eol_char_length`.
  static void reset_counters();

  // The option file gives its values by position, not by name.
  static void read_default_from_file(std::FILE* file);
  static void write_default_to_file(std::FILE* file);

  static const char* get_ir_processor() { return ir_processor.data(); }
  static void set_ir_processor(const char* name);
  static const char* get_iw_processor() { return iw_processor.data(); }
  static void set_iw_processor(const char* name);
  static const char* get_iw_temp_path();  // null when there is none
  static void set_iw_temp_path(const char* path);
  static const char* get_iw_write_unitName();  // null for a flag without a name
  static void set_iw_write_unit_str(const char* name);

  static int get_ir_read_FreeCrv() { return ir_read_FreeCrv; }
  static void set_ir_read_FreeCrv(int value) { ir_read_FreeCrv = value; }
  static int get_ir_read_FreePoint() { return ir_read_FreePoint; }
  static void set_ir_read_FreePoint(int value) { ir_read_FreePoint = value; }
  static int get_ir_read_FreeSurf() { return ir_read_FreeSurf; }
  static void set_ir_read_FreeSurf(int value) { ir_read_FreeSurf = value; }
  static int get_ir_read_FreeText() { return ir_read_FreeText; }
  static void set_ir_read_FreeText(int value) { ir_read_FreeText = value; }
  static int get_ir_read_TrimSurf() { return ir_read_TrimSurf; }
  static void set_ir_read_TrimSurf(int value) { ir_read_TrimSurf = value; }
  static int get_ir_read_MSBO() { return ir_read_MSBO; }
  // A face (510) that no shell holds, alone or in a group, is read as a sheet of the boundary representation.
  static bool reads_faces_that_stand_alone() { return ir_read_MSBO && ir_read_TrimSurf; }
  static void set_ir_read_MSBO(int value) { ir_read_MSBO = value; }
  static int get_ir_read_Wires() { return ir_read_Wires; }
  static void set_ir_read_Wires(int value) { ir_read_Wires = value; }
  static int get_ir_read_GroupEnt() { return ir_read_GroupEnt; }
  static void set_ir_read_GroupEnt(int value) { ir_read_GroupEnt = value; }
  static int get_ir_read_Subfig() { return ir_read_Subfig; }
  static void set_ir_read_Subfig(int value) { ir_read_Subfig = value; }
  static int get_ir_read_Dimension() { return ir_read_Dimension; }
  static void set_ir_read_Dimension(int value) { ir_read_Dimension = value; }
  static int get_ir_read_HiddenEnt() { return ir_read_HiddenEnt; }
  static void set_ir_read_HiddenEnt(int value) { ir_read_HiddenEnt = value; }
  static int get_ir_mask_inclusive() { return ir_mask_inclusive; }
  static void set_ir_mask_inclusive(int value) { ir_mask_inclusive = value; }

  static int get_ir_copious_to_many() { return ir_copious_to_many; }
  static void set_ir_copious_to_many(int value) { ir_copious_to_many = value; }
  static int get_ir_copious_to_str() { return ir_copious_to_str; }
  static void set_ir_copious_to_str(int value) { ir_copious_to_str = value; }
  static int get_ir_treat_GroupEntAsSubfig() { return ir_treat_GroupEntAsSubfig; }
  static void set_ir_treat_GroupEntAsSubfig(int value) { ir_treat_GroupEntAsSubfig = value; }
  static int get_ir_Trimcrv_preference() { return ir_TrimCrv_Pref; }
  static void set_ir_Trimcrv_preference(int value) { ir_TrimCrv_Pref = value; }
  static int get_ir_read_for_AutoCAD() { return ir_read_for_AutoCAD; }
  static void set_ir_read_for_AutoCAD(int value) { ir_read_for_AutoCAD = value; }
  static int get_ir_attrib_transfer() { return ir_attrib_transfer; }
  static void set_ir_attrib_transfer(int value) { ir_attrib_transfer = value; }
  static int get_ir_heal_option() { return ir_heal; }
  static int get_ir_scale_to_mm() { return ir_scale_to_mm; }
  static void set_ir_scale_to_mm(int value) { ir_scale_to_mm = value; }
  static int get_ir_unit_id() { return ir_unit_id; }
  static void set_ir_unit_id(int value) { ir_unit_id = value; }
  static double get_ir_user_scale() { return ir_user_scale; }
  static void set_ir_user_scale(double value) { ir_user_scale = value; }
  static double get_ir_read_UnboundPlnBnd() { return ir_read_UnboundPlnBnd; }
  static void set_ir_read_UnboundPlnBnd(double value) { ir_read_UnboundPlnBnd = value; }

  static int get_iw_write_unit() { return iw_write_unit; }
  static void set_iw_write_unit(int value) { iw_write_unit = value; }
  static int get_iw_EndLineChar_Len() { return iw_EndLineChar_Len; }
  static void set_iw_EndLineChar_Len(int value) { iw_EndLineChar_Len = value; }
  static double get_iw_tol_in_mm() { return iw_tol_in_mm; }
  static void set_iw_tol_in_mm(double value) { iw_tol_in_mm = value; }
  static int get_iw_write_for_AutoCAD() { return iw_write_for_AutoCAD; }
  static void set_iw_write_for_AutoCAD(int value) { iw_write_for_AutoCAD = value; }
  static int get_iw_write_for_JAMA() { return iw_write_for_JAMA; }
  static void set_iw_write_for_JAMA(int value) { iw_write_for_JAMA = value; }
  static int get_iw_write_for_Quenholt() { return iw_write_for_Quenholt; }
  static void set_iw_write_for_Quenholt(int value) { iw_write_for_Quenholt = value; }
  static int get_iw_write_global_section() { return iw_write_GlobalSection; }
  static void set_iw_write_global_section(int value) { iw_write_GlobalSection = value; }

  static int get_iw_Solid_as_Solid() { return iw_Solid_as_Solid; }
  static void set_iw_Solid_as_Solid(int value) { iw_Solid_as_Solid = value; }
  static int get_iw_Solid_as_Faces() { return iw_Solid_as_Faces; }
  static void set_iw_Solid_as_Faces(int value) { iw_Solid_as_Faces = value; }
  static int get_iw_Solid_as_Wires() { return iw_Solid_as_Wires; }
  static void set_iw_Solid_as_Wires(int value) { iw_Solid_as_Wires = value; }
  static int get_iw_Sheet_as_144() { return iw_Sheet_as_144; }
  static void set_iw_Sheet_as_144(int value) { iw_Sheet_as_144 = value; }
  static int get_iw_Sheet_as_143() { return iw_Sheet_as_143; }
  static void set_iw_Sheet_as_143(int value) { iw_Sheet_as_143 = value; }
  static int get_iw_MSBO_param() { return iw_MSBO_param; }
  static void set_iw_MSBO_param(int value) { iw_MSBO_param = value; }
  static int get_iw_Surf_as_NURBs() { return iw_Surf_as_NURBs; }
  static void set_iw_Surf_as_NURBs(int value) { iw_Surf_as_NURBs = value; }
  static int get_iw_Curve_as_NURBs() { return iw_Curve_as_NURBs; }
  static void set_iw_Curve_as_NURBs(int value) { iw_Curve_as_NURBs = value; }
  static int get_iw_wire_as_copious() { return iw_wire_as_copious; }
  static void set_iw_wire_as_copious(int value) { iw_wire_as_copious = value; }
  static int get_iw_write_FreePoint() { return iw_write_FreePoint; }
  static void set_iw_write_FreePoint(int value) { iw_write_FreePoint = value; }
  static int get_iw_attrib_transfer() { return iw_attrib_transfer; }
  static void set_iw_attrib_transfer(int value) { iw_attrib_transfer = value; }
  static int get_iw_TrimCrv_Pref() { return iw_TrimCrv_Pref; }
  static void set_iw_TrimCrv_Pref(int value) { iw_TrimCrv_Pref = value; }
  static int get_iw_TrimSurf_as_NURBs() { return iw_TrimSurf_as_NURBs; }
  static void set_iw_TrimSurf_as_NURBs(int value) { iw_TrimSurf_as_NURBs = value; }
  static int get_iw_write_MSBOs() { return iw_write_MSBOs; }
  static void set_iw_write_MSBOs(int value) { iw_write_MSBOs = value; }

  static int get_ir_total_entcount() { return ir_total_entcount; }
  static void set_ir_total_entcount(int value) { ir_total_entcount = value; }
  static int get_n_entities_unsupported() { return ir_unsupported_entcount; }
  static long get_n_lines_file() { return ir_no_lines; }
  static long get_n_lines_scanned() { return ir_no_lines_scanned; }
  static long get_n_entities_processed() { return n_entities_processed; }
  static long get_n_entities_hidden() { return n_root_entities_hidden; }
  static long get_n_entities_nongeom() { return n_root_entities_nongeom; }

  // Reader: which entities are read.
  static int ir_read_FreeCrv;
  static int ir_read_FreePoint;
  static int ir_read_FreeSurf;  // untrimmed surfaces
  static int ir_read_FreeText;  // kept for the host
  static int ir_read_TrimSurf;  // 143 and 144
  static int ir_read_MSBO;      // 186
  static int ir_read_Wires;
  static int ir_read_GroupEnt;   // 402
  static int ir_read_Subfig;     // 308 and 408
  static int ir_read_Dimension;  // annotations
  static int ir_read_HiddenEnt;  // blanked entities
  static int ir_mask_inclusive;  // the masks name what to keep, not what to drop

  // Reader: how they are read.
  static int ir_copious_to_many;         // copious data becomes a composite curve
  static int ir_copious_to_str;          // made of lines, not of linear B-splines
  static int ir_treat_GroupEntAsSubfig;  // groups become assemblies
  static int ir_TrimCrv_Pref;            // an IGES_OptionDoc::eReadTrimCurvePref
  static int ir_read_for_AutoCAD;        // cone angles are in radians
  static int ir_attrib_transfer;
  static int ir_heal;                   // kept for the host
  static int ir_scale_to_mm;            // kept for the host
  static int ir_unit_id;                // unit flag of the file being read
  static double ir_user_scale;          // multiplies the factor of a change of unit
  static double ir_read_UnboundPlnBnd;  // size given to an unbounded plane; none is read unless positive

  // Writer: the file.
  static int iw_write_unit;       // unit flag
  static int iw_EndLineChar_Len;  // bytes
  static double iw_tol_in_mm;
  static int iw_write_for_AutoCAD;
  static int iw_write_for_JAMA;
  static int iw_write_for_Quenholt;   // kept for the host
  static int iw_write_GlobalSection;  // kept for the host

  // Writer: the entities.
  static int iw_Solid_as_Solid;
  static int iw_Solid_as_Faces;
  static int iw_Solid_as_Wires;
  static int iw_Sheet_as_144;
  static int iw_Sheet_as_143;
  static int iw_MSBO_param;  // the surfaces of solids are parameterised
  static int iw_Surf_as_NURBs;
  static int iw_Curve_as_NURBs;
  static int iw_wire_as_copious;
  static int iw_write_FreePoint;
  static int iw_attrib_transfer;
  static int iw_TrimCrv_Pref;       // kept for the host
  static int iw_TrimSurf_as_NURBs;  // kept for the host
  static int iw_write_MSBOs;        // kept for the host

  // Texts.
  static ProcessorName ir_processor;
  static ProcessorName iw_processor;
  static std::optional<std::string> temp_path_name;
  static std::optional<std::string> ir_start_section_str;  // of the last file scanned

  // Counters.
  static int ir_total_entcount;  // Directory Entries of the last file scanned or written
  static int ir_unsupported_entcount;
  static long ir_no_lines;
  static long ir_no_lines_scanned;
  static long n_entities_processed;  // Directory Entries read or written
  static long n_root_entities_hidden;
  static long n_root_entities_nongeom;
  static int iw_nface, iw_cface;  // offered to the writer, and converted
  static int iw_nmsbo, iw_cmsbo;
  static int iw_ncurve, iw_ccurve;
  static int iw_npt, iw_cpt;
  static int ir_eol_char_length;  // bytes, as the scanner found them
};

// The IGES unit flag of a unit name in any case; 0 for null and for an unknown name.
KRIGES_API int iges_unit_code_from_name(const char* name);
// Null for flag 3, whose name only the file knows, and for an unknown flag.
KRIGES_API const char* iges_unit_name_from_code(int code);
