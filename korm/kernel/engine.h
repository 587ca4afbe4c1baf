#pragma once

#include <string>

#include "korm/base/export.h"

// How a translator is known to the kernel: its name and the extension of the files it writes. Both are literals.
struct Gk_Marker {
  const char* name = "";
  const char* extension = "";
};

// A translator as the kernel sees it: something to start before use and to stop afterwards.
class KORM_API Gk_Engine {
 public:
  explicit Gk_Engine(const Gk_Marker& marker) : marker_(marker) {}
  Gk_Engine(const Gk_Engine&) = delete;
  Gk_Engine& operator=(const Gk_Engine&) = delete;
  virtual ~Gk_Engine() = default;

  virtual void setAmbient(bool ambient) = 0;
  virtual void startEngine() = 0;
  virtual void stopEngine() = 0;
  virtual const char* shortName() const { return marker_.name; }
  virtual const char* exportExtn() const { return marker_.extension; }
  // The pattern that picks the translator's files in a file dialog.
  virtual std::string fileSelector() { return std::string("*.") + exportExtn(); }

 private:
  Gk_Marker marker_;
};
