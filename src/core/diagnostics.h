#pragma once

#include "core/engine.h"
#include "core/exceptions.h"
#include "core/export.h"
#include "korm/base/errors.h"

namespace kriges {

// Writes one line to the engine's log: `log_line("Edge creation failed. DE: ", de)`.
template <class... Parts>
void log_line(const Parts&... parts) {
  (IGES_System::Instance.getSink() << ... << parts) << KORMStreamFormatter::endl;
}

// Tells the framework that an internal check has failed at the caller's line. Returns, unless the host has asked to
// abort: the caller goes on with a neutral answer.
KRIGES_API void report_assertion(const char* source = __builtin_FILE(), int line = __builtin_LINE());

// Reports an assertion unless the condition holds, and answers the condition: `if (!verify(curve)) return {};`.
template <class Condition>
bool verify(const Condition& condition, const char* source = __builtin_FILE(), int line = __builtin_LINE()) {
  if (condition) [[likely]]
    return true;
  report_assertion(source, line);
  return false;
}

// The checks whose reports hosts know by a source and a line of their own, which `diagnostics.cpp` tables: a host
// that counts them must hear the same names whatever file the check lives in here.
enum class Check {
  curve_tag_copy,
  curve_tag_period,
  curve_kind_unknown,
  curve_tag_evaluate,
  curve_tag_invert,
  surface_tag_evaluate,
  surface_tag_plane,
  surface_tag_sphere,
  surface_tag_ruled,
  base_curve_apply,
  base_pcurve_apply,
  loop_without_coedges,
  coedge_without_edge,
  free_surface_sides,
  unit_flag_unknown,
  arc_start_point,
  arc_end_point,
  spline_start_point,
  spline_end_point,
  pcurve_translator_line,
  pcurve_translator_ellipse,
  spline_open_without_seam,
  net_open_without_seam,
  spline_subset_unbounded,
  net_subset_unbounded,
  spline_subset_outside,
  net_subset_outside,
  repair_chain_closed,
};

// Tells the framework that the check has failed, under its name; polls for an abort first where the check does.
void report_assertion(Check check);

template <class Condition>
bool verify(const Condition& condition, Check check) {
  if (condition) [[likely]]
    return true;
  report_assertion(check);
  return false;
}

// Does the work on one item of many. When it throws, reports the item and answers false, so that the caller goes on
// with the next. An abort or a failed allocation concerns the whole translation, and passes.
template <class Work, class Report>
bool try_item(Work&& work, Report&& report) {
  try {
    work();
    return true;
  } catch (const KORMAbortException&) {
    throw;
  } catch (const KORMAllocException&) {
    throw;
  } catch (...) {
    report();
    return false;
  }
}

// As `try_item`, but only the library's own exception, which has already logged itself, gives the item up.
template <class Work>
bool try_dropping(Work&& work) {
  try {
    work();
    return true;
  } catch (const kriges_Exception&) {
    return false;
  }
}

}  // namespace kriges
