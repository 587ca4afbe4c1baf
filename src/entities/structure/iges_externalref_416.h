#pragma once

#include "entities/iges_entity.h"
#include "korm/base/array.h"
#include "korm/base/file.h"

// A reference to a whole other file, whose roots it reads and holds. It is valid when there are any.
class KRIGES_API iges_externalref_416 final : public iges_entity {
 public:
  iges_externalref_416() = default;
  // The file is looked for under its name as written, then beside the file that names it.
  iges_externalref_416(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::external_reference; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;

  const char* getFilename() const { return file_name_.c_str(); }
  void setFileName(const char* name) { file_name_ = name ? name : ""; }
  // Where the file was last looked for.
  KORMString GetActualStoragePath() const { return storage_path_; }
  KORMDynamicArray<iges_entityHandle> getEntitylist() const { return roots_; }
  // Counts from 0; empty outside the list.
  iges_entityHandle getEntity(int index) const { return roots_.valueAt(index); }

 private:
  void read_roots(iges_scan& scan);

  Gk_String file_name_;
  KORMString storage_path_;
  KORMDynamicArray<iges_entityHandle> roots_;
};
