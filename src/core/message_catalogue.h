#pragma once

#include <cstdarg>
#include <cstdio>

#include "core/export.h"
#include "core/message.h"
#include "core/message_ids.h"
#include "korm/base/array.h"

// The process-wide catalogue of messages: `igmorv_MesgMgr::PrintMesg(mesg::NotACurve, type, de)`. Printing does
// nothing until a host has initialised it.
class KRIGES_API igmorv_MesgMgr {
 public:
  explicit igmorv_MesgMgr(IGMORV_Callback callback);
  igmorv_MesgMgr(const igmorv_MesgMgr&) = delete;
  igmorv_MesgMgr& operator=(const igmorv_MesgMgr&) = delete;
  // Empties the catalogue for the rest of the process.
  virtual ~igmorv_MesgMgr();

  // Only the first call of the process has an effect. Answers 0.
  static int InitMorvMesg(IGMORV_Callback callback);

  // These answer what the callback answers, and 1 without one. The first answers 0 before initialisation.
  static int PrintMesg(int id, ...);
  static int PrintMesg(std::va_list arguments, int id);
  static int PrintMesg(const igmorvMesg& message);
  // As the first, but the conversions of the text stay as they stand.
  static int PrintMesgWithoutArguments(int id);

  // For an unknown id, prints and answers the message that says so.
  static igmorvMesg GetMesg(int id);
  static igmorvMesg GetLastMesg() { return last_mesg; }
  static int GetLastMesgId() { return last_mesg.id; }

  // These answer 0, or `mesg::LogFileFailed` when the file cannot be used. A text read from the file is taken only
  // if it asks for the arguments of the built-in one, or for the first few of them.
  static int ReadMorvMesgFromFile(const Gk_String& path);
  static int WriteMorvMesgToFile(const Gk_String& path);

  static IGMORV_Callback _mesgCallback;
  static bool isInitialized;
  static igmorvMesg last_mesg;
  static KORMDynamicArray<igmorvMesg> vec_mesg;
  static Gk_String _mesgFileName;
  static std::FILE* _pMesgFile;  // the last message file read, open until the next is

 private:
  static int deliver(igmorvMesg finished);
};
