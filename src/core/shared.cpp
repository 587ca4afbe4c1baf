#include "core/shared.h"

#include "core/exceptions.h"
#include "core/message_manager.h"

bool (*kriges_Shared::_abortCallback)() = nullptr;
kriges_Mesg_Mngr* kriges_Shared::_pMesgMngr = nullptr;
kriges_ProgressEnm kriges_Shared::_progressStatus = kriges_ProgressEnm::Idle;

bool kriges_Shared::IsAborted() {
  if (_abortCallback && _abortCallback()) throw kriges_Exception(kriges_Mesg_Mngr::abort_id);
  return false;
}
