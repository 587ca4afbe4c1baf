#pragma once

#include "core/export.h"
#include "core/message.h"

// The library's own exception, which gives up the item at hand. Making one prints its message through the table in
// `kriges_Shared::_pMesgMngr`, if there is one, and writes its text to the engine's log.
class KRIGES_API kriges_Exception {
 public:
  explicit kriges_Exception(int id) : kriges_Exception(id, nullptr) {}
  // The message's arguments follow `has_arguments` unless that is null.
  kriges_Exception(int id, const void* has_arguments, ...);

  const char* text() const { return message_.text.c_str(); }
  int id() const { return message_.id; }
  const igmorvMesg& message() const { return message_; }

 private:
  igmorvMesg message_;
};

// The same for a message of the process-wide catalogue.
class KRIGES_API iges_morvException {
 public:
  explicit iges_morvException(int id) : iges_morvException(id, nullptr) {}
  iges_morvException(int id, const void* has_arguments, ...);
  virtual ~iges_morvException();

  const char* text() const { return message_.text.c_str(); }

 private:
  igmorvMesg message_;
};
