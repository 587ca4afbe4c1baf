#pragma once

#include <cstdio>

#include "core/export.h"
#include "entities/handles.h"
#include "file/abort_callback.h"
#include "file/header_info.h"
#include "file/iges_scan.h"
#include "file/last_error.h"
#include "korm/base/array.h"
#include "korm/base/file.h"

// The procedural interface: files to and from arrays of entities. A function answers 1 for success and 0 for failure
// unless it says otherwise; one that scans or reads answers a kriges::ScanStatus. After a failure,
// kriges::last_file_error() tells what was wrong. A stream that the caller gives stays open.

KRIGES_API int api_iges_initialize();
// Frees the masks and the scanned Start text, and zeroes the statistics.
KRIGES_API int api_iges_close();
KRIGES_API int api_refresh_log_data();

KRIGES_API int api_iges_scan_file(const char* file_name, iges_scan_infoHandle& list, int& root_count);
KRIGES_API int api_iges_scan_file(std::FILE* stream, iges_scan_infoHandle& list, int& root_count);
KRIGES_API int api_iges_scan_file_with_scanner(const char* file_name, const iges_scanHandle& scan, int& root_count);

// Only the form that takes a name classifies the sending system.
KRIGES_API int api_iges_read_header(const char* file_name, KORMIgesHeaderInfo* header);
KRIGES_API int api_iges_read_header(std::FILE* stream, KORMIgesHeaderInfo* header);
KRIGES_API int api_iges_read_header_quiet(std::FILE* stream, KORMIgesHeaderInfo* header);
// Also sets the header's document type from the census.
KRIGES_API int api_iges_read_header_doc_type(const KORMFilePath& path, KORMIgesHeaderInfo* header);

// Appends the file's root entities. Without a header the unit, sender and tolerances of the last read stay in force.
KRIGES_API int api_iges_read(std::FILE* stream, KORMDynamicArray<iges_entityHandle>& roots,
                             KORMIgesHeaderInfo* header = nullptr);
KRIGES_API int api_iges_read(const KORMFilePath& path, KORMDynamicArray<iges_entityHandle>& roots,
                             KORMIgesHeaderInfo* header = nullptr);

// Answer 2 for an empty array. The last argument is not used.
KRIGES_API int api_iges_write(const char* file_name, const KORMDynamicArray<iges_entityHandle>& entities, int& written,
                              int = 0);
KRIGES_API int api_iges_write(std::FILE* stream, const char* file_name,
                              const KORMDynamicArray<iges_entityHandle>& entities, int& written, int = 0);
KRIGES_API int api_iges_dump_entity(const char* file_name, const KORMDynamicArray<iges_entityHandle>& entities,
                                    int& written, int = 0);
// Copies the roots of part.igs from `first_de` to `last_de` (0: the first alone) to part_DE<first_de>.igs.
KRIGES_API bool api_iges_dump(const char* file_name, int first_de, int last_de);

KRIGES_API void iges_classify_sending_system(const KORMIgesHeaderInfo* header);
// Sets the reader tolerances for the classified sender, in the unit of `unit_flag`.
KRIGES_API void iges_set_read_tolerances(int unit_flag);
KRIGES_API void iges_print_write_options();

// These two answer 0.
KRIGES_API int api_define_iges_start_section(const char* text);
KRIGES_API int api_get_iges_start_section(const char*& text);
// `buffer` is null or from new[], and is replaced when it is too short. A null text copies the default Start text.
KRIGES_API void iges_copy_string(const char* text, char*& buffer);

KRIGES_API int api_iges_mask_entities(int count, const int* types);
KRIGES_API int api_iges_mask_entities_with_DE(int count, const int* pointers);
// With a count of at least 1, `list` becomes an array that the caller frees with delete[].
KRIGES_API int api_iges_get_mask_entities(int& count, int*& list);
KRIGES_API int api_iges_get_mask_entities_with_DE(int& count, int*& list);

KRIGES_API int api_iges_define_header(const char* author, const char* organisation, const char* product_id,
                                      const char* receiving_system);
KRIGES_API int api_iges_define_header(const char* author, const char* organisation, const char* product_id,
                                      const char* receiving_system, int line_weight, double line_width);
KRIGES_API int api_iges_define_header(const KORMIgesHeaderInfo& header);
KRIGES_API int api_iges_define_author(const char* author);
KRIGES_API int api_iges_define_orgn(const char* organisation);
KRIGES_API int api_iges_define_sentsysid(const char* product_id);
KRIGES_API int api_iges_define_recvsysid(const char* receiving_system);
KRIGES_API int api_iges_define_line_weight(int gradations);
KRIGES_API int api_iges_define_line_width(double width);
