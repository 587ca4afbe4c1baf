#pragma once

#include <cstdio>

#include "core/export.h"
#include "core/message.h"

// The file to which the default message callback writes: opened by name, or a stream that stays the caller's.
KRIGES_API void init_igmorv_mesg_file(const char* path);
KRIGES_API void init_igmorv_mesg_file(std::FILE* stream);
// A file opened by name is always closed; the caller's stream unless it is to be kept.
KRIGES_API void close_igmorv_mesg_file(bool keep_stream);
// Null unless the file was opened by name.
KRIGES_API const char* getLogFileName();

// Writes the message after the prefix of its type. Answers 0, or 1 when no file is open.
KRIGES_API int igmorv_mesg_callback(const igmorvMesg& message);

// Gives the file's base name with "log" for its last three characters, which the caller `delete[]`s. Answers 1 when
// a file of that name can be written in the working directory, else 0.
KRIGES_API int make_iges_logfile_name(const char* iges_path, char*& log_name);
