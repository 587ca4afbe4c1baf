/*
 * Reads the file that a reference names as a part of the current read, and keeps its roots. The
 * name is tried as written, then beside the referring file.
 */
#include "entities/structure/iges_externalref_416.h"

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/structure/nested_read.h"

namespace {

bool names_file(const KORMString& name, const KORMFilePath& file) {
  // Either form is enough, whatever the case: "PART.IGS" names the file "Part.igs" in any
  // directory.
  return name.compareToIgnoreCase(file.GetPath()) == 0 || name.compareToIgnoreCase(file.GetFileName().GetPath()) == 0;
}

}  // namespace

// The entry's matrix and colour are not read: the other file's entities stay as they are.
iges_externalref_416::iges_externalref_416(int de, iges_scan& scan) : iges_entity(de, scan) {
  const bool has_record = read_record(scan, [&](const iges_pd_record& record) {
    file_name_ = record.get_string(1);
    storage_path_ = file_name_;
    // A file that names itself would be read within its own read. Its name is cleared instead,
    // which leaves no roots and an invalid entity.
    if (names_file(file_name_, scan.GetPath()))
      file_name_.clear();
    else
      read_roots(scan);
  });
  // This does not depend on the roots; validity alone tells whether there are any.
  if (has_record) scan.mark_read(de);
  setValidity(!roots_.empty());
}

void iges_externalref_416::read_roots(iges_scan& scan) {
  roots_ = kriges::read_nested(file_name_, scan);
  const KORMFilePath directory = scan.GetPath().GetDirectory();
  if (!roots_.empty() || !directory.IsValid()) return;

  const KORMFilePath beside = directory / file_name_;
  storage_path_ = beside.GetPath();
  roots_ = kriges::read_nested(beside, scan);
}

int iges_externalref_416::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) { out.string(file_name_); });
}
