#pragma once

#include "core/export.h"

class kriges_Mesg_Mngr;

// A host's own record of how far a translation has come; the library neither reads nor writes it.
enum class kriges_ProgressEnm : int { Idle = 3 };

// What a host shares with the plug-in. The callback and the table stay the host's.
class KRIGES_API kriges_Shared {
 public:
  kriges_Shared() = delete;

  // Throws `kriges_Exception` when the abort callback asks to stop; otherwise answers false.
  static bool IsAborted();

  static bool (*_abortCallback)();
  static kriges_Mesg_Mngr* _pMesgMngr;
  static kriges_ProgressEnm _progressStatus;
};
