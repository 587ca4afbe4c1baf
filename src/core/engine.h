#pragma once

#include "core/export.h"
#include "korm/base/stream.h"
#include "korm/kernel/engine.h"

// The translator's engine. It counts the host's starts and stops and holds the library's one diagnostic log.
class KRIGES_API IGES_System : public Gk_Engine {
 public:
  static IGES_System Instance;

  IGES_System();

  void setAmbient(bool on) override { ambient = on; }
  // Every start, a nested one too, gives the options their defaults again.
  void startEngine() override;
  void stopEngine() override;

  KORMStreamFormatter& getSink() { return sink; }

 protected:
  int startCount = 0;
  bool ambient = false;
  KORMStreamFormatter sink;
  // Deleted by the last stop and never by the destructor: at unload, the module that holds its code may be gone.
  KORMOutputStream* ownedStream = nullptr;
};
