/*
 * Making either exception prints its message through a table, which also hands it to the host's
 * callback, then keeps the finished message and logs its text.
 */
#include "core/exceptions.h"

#include "core/diagnostics.h"
#include "core/message_catalogue.h"
#include "core/message_manager.h"
#include "core/message_table.h"
#include "core/shared.h"

kriges_Exception::kriges_Exception(int id, const void* has_arguments, ...) : message_(kriges_Mesg_Mngr::DefaultMesg()) {
  // Without a table the message stays the default one, whose id is 0 whatever `id` was.
  if (kriges_Mesg_Mngr* table = kriges_Shared::_pMesgMngr) {
    kriges::ArgumentList arguments;
    // `has_arguments` only says whether arguments follow; its value is not printed.
    va_start(arguments.list, has_arguments);
    has_arguments ? table->PrintMesg(arguments.list, id) : table->PrintMesgWithoutArguments(id);
    message_ = table->GetLastMesg();
  }
  kriges::log_line(message_.text);
}

iges_morvException::iges_morvException(int id, const void* has_arguments, ...) {
  kriges::ArgumentList arguments;
  va_start(arguments.list, has_arguments);
  has_arguments ? igmorv_MesgMgr::PrintMesg(arguments.list, id) : igmorv_MesgMgr::PrintMesgWithoutArguments(id);
  message_ = igmorv_MesgMgr::GetLastMesg();
  kriges::log_line(message_.text);
}

iges_morvException::~iges_morvException() = default;
