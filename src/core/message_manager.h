#pragma once

#include <cstdarg>

#include "core/export.h"
#include "core/message.h"
#include "korm/base/array.h"
#include "korm/base/file.h"

// A host's own table of the translator's messages. It works like `igmorv_MesgMgr`, but always prints.
class KRIGES_API kriges_Mesg_Mngr {
 public:
  static constexpr int abort_id = -1;

  // Prints the banner of the log.
  explicit kriges_Mesg_Mngr(IGMORV_Callback callback);
  virtual ~kriges_Mesg_Mngr();

  // The last message before any has been printed.
  static igmorvMesg DefaultMesg();

  int PrintMesg(int id, ...);
  int PrintMesg(std::va_list arguments, int id);
  int PrintMesg(const igmorvMesg& message);
  int PrintMesgWithoutArguments(int id);

  igmorvMesg GetMesg(int id);
  igmorvMesg GetLastMesg() const { return last_; }
  int GetLastMesgId() const { return last_.id; }

  // These answer 0, or `mesg::MessageFileFailed` when the file cannot be used. Writing appends.
  int ReadMesgFromFile(const Gk_String& path);
  int WriteMesgToFile(const Gk_String& path);

 private:
  IGMORV_Callback callback_;
  korm::OwnedStream stream_;  // the last message file read
  Gk_String file_name_;
  igmorvMesg last_ = DefaultMesg();
  KORMDynamicArray<igmorvMesg> messages_;
};
